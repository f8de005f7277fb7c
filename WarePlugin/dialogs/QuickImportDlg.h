#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"

#include <QFrame>

class QCloseEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace ware {

class WareImportItemCSVThread;

// The page of the imports into the local store (platform goods CSV, kind 1;
// the other marketplace assistant's, kind 3) inside
// BaseDialog<QuickImportDlg>: it takes the file, checks and counts it, runs
// the import thread with a progress bar and status texts, passes every
// stored item on, and offers the log of an import with failures.
class QuickImportDlg : public QFrame
{
    Q_OBJECT

public:
    using WareDataEntity = entity::WareDataEntity;

    explicit QuickImportDlg(QWidget *parent = nullptr);
    // A running import is asked to stop; the thread waits for it.
    ~QuickImportDlg() override;

    void SetImportType(int kind);
    int ImportType() const { return m_kind; }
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
    void OnCloseBtnClicked();
    void OnImportCSVStop();
    void OnNeedSaveImportLogFile(const QString &logfile);
    void OnShowLogFile(const QString &logfile);
    void OnDotLog(const QString &message, int nCount);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    QHBoxLayout *FileRow();
    QHBoxLayout *BottomRow();
    void InitThread();
    bool IsImporting();
    void FailStart(const QString &text);
    void FitHeight();

    int m_kind = 0;
    WareImportItemCSVThread *m_thread = nullptr;
    QLabel *m_pContentLabel;
    QLabel *m_pFileSelectLbl;
    QLineEdit *m_pFileSelectEdit;
    QPushButton *m_pFileSelectBtn;
    QLabel *m_propmtLabel;
    QProgressBar *m_progressBar;
    QLabel *m_LogFile;
    QPushButton *m_pImportBtn;
    QPushButton *m_pCloseBtn;
    QHBoxLayout *m_bottomRow = nullptr;
    QLabel *m_kindNotice = nullptr;
};

} // namespace ware
} // namespace Zentrova
