#pragma once

#include <QFrame>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace Zentrova {
namespace ware {

class WareImportBookCSVThread;

// The page of the imports that go to the open platform at once (kinds 4 to
// 10) inside BaseDialog<ImportWareCSVDlg>: the file, the listing choice of new
// goods, the kind's notice and template, the import's progress, cancelling it
// and saving its log. One WareImportBookCSVThread, made on first need, serves
// every import of the page.
class ImportWareCSVDlg : public QFrame
{
    Q_OBJECT

public:
    explicit ImportWareCSVDlg(QWidget *parent = nullptr);
    // A running import is asked to stop; the thread's end is waited for.
    ~ImportWareCSVDlg() override;

    void SetImportType(int kind);
    int ImportType() const { return m_kind; }
    // The kind's word ("图书", "库存" ...) in the page's texts, set by the goods
    // window; empty after construction.
    void SetKindName(const QString &word) { m_kindName = word; }
    QString KindName() const { return m_kindName; }

public slots:
    void OnSelectFileClicked();
    void OnStartImportClicked();
    void OnCloseBtnClicked();
    void OnImportCSVStop();
    void OnNeedSaveImportLogFile(const QString &logfile);
    void OnShowLogFile(const QString &logfile);
    void OnDotLog(const QString &message, int nCount);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SetupUi();
    QLayout *CreateFileRow();
    QGroupBox *CreateListingGroup();
    QLayout *CreateButtonRow();
    void SetTabOrder();
    void EnsureThread();
    void AdaptToKind();
    void SetChoicesEnabled(bool enabled);
    void FailBeforeStart(const QString &error);
    bool IsImporting() const;
    void Tell(const QString &text) const;
    QString AskSavePath(const QString &proposedName, const QString &filter);

    int m_kind = 0;
    QString m_kindName;
    WareImportBookCSVThread *m_thread = nullptr;

    QLabel *m_pFileSelectLbl;
    QLineEdit *m_pFileSelectEdit;
    QPushButton *m_pFileSelectBtn;
    QLabel *m_propmtLabel;
    QProgressBar *m_progressBar;
    QGroupBox *m_pListingGroup = nullptr;
    QRadioButton *m_pLocalStorage = nullptr;
    QRadioButton *m_pUploadListing = nullptr;
    QRadioButton *m_pUploadDelisting = nullptr;
    QLabel *m_NotifyLabel = nullptr;
    QLabel *m_LogFile = nullptr;
    QPushButton *m_pImportBtn = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
};

} // namespace ware
} // namespace Zentrova
