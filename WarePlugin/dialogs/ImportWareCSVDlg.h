#pragma once

#include "WarePlugin/dialogs/CSVImportPageBase.h"

class QGroupBox;
class QRadioButton;

namespace Zentrova {
namespace ware {

// The page of the imports that go to the open platform at once (kinds 4 to
// 10) inside BaseDialog<ImportWareCSVDlg>: the file, the listing choice of new
// goods, the kind's notice and template, the import's progress, cancelling it
// and saving its log. One WareImportBookCSVThread, made on first need, serves
// every import of the page.
class ImportWareCSVDlg : public CSVImportPageBase
{
    Q_OBJECT

public:
    explicit ImportWareCSVDlg(QWidget *parent = nullptr);

    void SetImportType(int kind);
    // The kind's word ("图书", "库存" ...) in the page's texts, set by the goods
    // window; empty after construction.
    void SetKindName(const QString &word);
    QString KindName() const { return m_kindName; }

public slots:
    void OnSelectFileClicked();
    void OnStartImportClicked();
    void OnNeedSaveImportLogFile(const QString &logfile);

protected:
    WareImportCSVThread *NewThread() override;
    void ShowImportEnded() override;

private:
    void SetupUi();
    QGroupBox *CreateListingGroup();
    QLayout *CreateButtonRow();
    void SetTabOrder();
    void AdaptToKind();
    void SetChoicesEnabled(bool enabled);

    QString m_kindName;
    QGroupBox *m_pListingGroup = nullptr;
    QRadioButton *m_pLocalStorage = nullptr;
    QRadioButton *m_pUploadListing = nullptr;
    QRadioButton *m_pUploadDelisting = nullptr;
    QLabel *m_NotifyLabel = nullptr;
};

} // namespace ware
} // namespace Zentrova
