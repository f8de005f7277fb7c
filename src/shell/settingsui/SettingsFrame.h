#pragma once

#include <QFrame>
#include <QList>

class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

namespace Zentrova {
namespace mainframe {

class SettingsGeneralPage;
class SettingsNetworkPage;
class SettingsSaveFlow;

// The system settings: a list of two pages (general, network) and the buttons
// that save and close, save, or discard the edits.
class SettingsFrame : public QFrame
{
    Q_OBJECT

public:
    explicit SettingsFrame(QWidget *parent = nullptr);
    ~SettingsFrame() override;

public slots:
    void OnTabChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void OnOptionsEdited();
    void OnShowErrorMsg(const QString &text);
    void OnOK();
    void OnApply();
    void OnCancel();

protected:
    // Closing drops whatever was not saved.
    void closeEvent(QCloseEvent *event) override;

private:
    void SetupUi();
    void SetupBottom();
    void AddGeneralPage();
    void AddNetworkPage();
    void AddPage(QWidget *page);

    QVBoxLayout *m_pMainLayout = nullptr;
    QListWidget *m_pTabList = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QVBoxLayout *m_pPageLayout = nullptr;
    QWidget *m_pBottomWidget = nullptr;
    QHBoxLayout *m_pBottomLayout = nullptr;
    QPushButton *m_pOKBtn = nullptr;
    QPushButton *m_pApplyBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;

    QList<QWidget *> m_pages;
    SettingsGeneralPage *m_pGeneralPage = nullptr;
    SettingsNetworkPage *m_pNetworkPage = nullptr;
    SettingsSaveFlow *m_pSaveFlow = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
