#pragma once

#include "common/core/ui/VaProgressDialog.h"

#include <QFrame>
#include <QStringList>

class QLabel;
class QPushButton;
class QTabWidget;

namespace Zentrova {
namespace core {
namespace ui {
class CheckBoxGroup;
}
} // namespace core

namespace ware {

class WareExportItemCSVThread;

// The goods export's page inside BaseDialog<WareExcelExportDlg>: the merchant
// ticks the columns on the goods or the SKU tab and chooses the file; the
// export runs in WareExportItemCSVThread while a progress window shows it, and
// the host closes at its end. WareExportPlan decides the columns and texts.
class WareExcelExportDlg : public QFrame
{
    Q_OBJECT

public:
    explicit WareExcelExportDlg(QWidget *parent = nullptr);
    ~WareExcelExportDlg() override;

    // kind: 1 goods, 3 books, 4 audio-video goods; showSkuTab: offer the SKU tab's page.
    void SetExportWares(const QStringList &clientIds, int kind, bool showSkuTab);

    QStringList ExportClientIds() const { return m_clientIds; }
    int ExportKind() const { return m_kind; }
    bool IsOnline() const { return m_showSkuTab; }
    QStringList BuildColumnList(int kind) const;
    WareExportItemCSVThread *ExportThread() const { return m_thread; }

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnExportWareBtnClicked();
    void OnCloseBtnClicked();
    void OnExportCSVStop();
    void OnDotLog(const QString &message, int nCount);
    void OnOneWareExportFinished(int nValue);

private:
    void SetupUi();
    // The tab's select-all and inverse boxes join the group made here.
    QWidget *BuildTab(core::ui::CheckBoxGroup *&group, const QStringList &names, const QString &allName,
                      const QString &inverseName, QLabel *hint);
    void TakeOutQsfStock();
    bool EnsureExportThread();
    void StartExport(int kind);
    bool ChooseFileAndInit(int kind);
    void ShowProgress();
    bool IsExporting();
    void CloseHost();

    QTabWidget *m_tabs = nullptr;
    QLabel *m_bookHint = nullptr;
    QPushButton *m_exportButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    core::ui::CheckBoxGroup *m_goods = nullptr;
    core::ui::CheckBoxGroup *m_skus = nullptr;
    QStringList m_clientIds;
    int m_kind = 1;
    bool m_showSkuTab = false;
    QString m_fileName;
    QString m_logName;
    WareExportItemCSVThread *m_thread = nullptr;
    core::ui::VaProgressDialog m_progress;
    int m_total = 0;
    int m_done = 0;
};

} // namespace ware
} // namespace Zentrova
