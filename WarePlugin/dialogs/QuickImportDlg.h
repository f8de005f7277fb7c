#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/dialogs/CSVImportPageBase.h"

namespace Zentrova {
namespace ware {

class WareImportItemCSVThread;

// The page of the imports into the local store (platform goods CSV, kind 1;
// the other marketplace assistant's, kind 3) inside
// BaseDialog<QuickImportDlg>: it takes the file, checks and counts it, runs
// the import thread with a progress bar and status texts, passes every
// stored item on, and offers the log of an import with failures.
class QuickImportDlg : public CSVImportPageBase
{
    Q_OBJECT

public:
    using WareDataEntity = entity::WareDataEntity;

    explicit QuickImportDlg(QWidget *parent = nullptr);

    void SetImportType(int kind);
    // An empty text hides the tip.
    void SetTipText(const QString &text);
    QString TipText() const;

signals:
    // Each goods item stored: the item (the receiver's from then on), its
    // status and seller categories before.
    void OneWareImportFinishedSignal(WareDataEntity *ware, WareDataEntity::ENUM_WARE_STATUS before,
                                     QString shopCategorysBefore);

public slots:
    void OnSelectFileClicked();
    void OnStartImportClicked();
    void OnNeedSaveImportLogFile(const QString &logfile);

protected:
    WareImportCSVThread *NewThread() override;

private:
    void BuildForm();
    QHBoxLayout *BottomRow();
    void FitHeight();

    QLabel *m_pContentLabel;
    QHBoxLayout *m_bottomRow = nullptr;
    QLabel *m_kindNotice = nullptr;
};

} // namespace ware
} // namespace Zentrova
