#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

namespace Zentrova {
namespace trade {

class SettingsDownloadPage;
class SettingsEasyProcessingPage;
class SettingsGuaranteeValuePage;

// The order plug-in's settings, one page at a time beside their list:
// "下载", "订单列表" (the shown columns, built here), "一键处理订单" and
// "订单保价". "保存" writes every edited page, stopping at the first that
// fails; every close drops what was not saved. Shown in BaseDialog<SettingsFrame>.
class SettingsFrame : public QFrame
{
    Q_OBJECT

public:
    explicit SettingsFrame(QWidget *parent = nullptr);

    void ShowPage(int n);

signals:
    // True while an order download runs: the download mode is locked then.
    void DownloadStateSignal(bool bStartDownload);
    void signalLogisticsGetFinished(const QString &strError);
    void signalSettingsChanged(const QString &strSection, const QString &strField);

private slots:
    void OnTabChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void OnOptionsEdited();
    void OnShowColumn(bool checked);
    void OnSelectedAll(bool checked);
    void OnOK();
    void OnApply();
    void OnCancel();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    QPushButton *AddButton(const QString &text, const char *name);
    void CreatePages();
    void AddPage(QWidget *page);
    void CreateColumnPage();
    void ShowOnly(int n);
    // True when every edited page was written.
    bool Save();
    bool SaveColumnSettings();
    void RevertColumnSettings();
    bool AllColumnsShown() const;

    QListWidget *m_pTabList = nullptr;
    QVBoxLayout *m_pPageLayout = nullptr;
    QList<QWidget *> m_pages;
    SettingsDownloadPage *m_downloadPage = nullptr;
    SettingsEasyProcessingPage *m_easyProcessingPage = nullptr;
    SettingsGuaranteeValuePage *m_guaranteeValuePage = nullptr;
    QList<QCheckBox *> m_columnBoxes;
    QCheckBox *m_selectAll = nullptr;
    QPushButton *m_pOKBtn = nullptr;
    QPushButton *m_pApplyBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;
    bool m_edited = false;
};

} // namespace trade
} // namespace Zentrova
