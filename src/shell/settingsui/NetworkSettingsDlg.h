#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Zentrova {
namespace mainframe {

class SettingsNetworkPage;

// The login dialog's proxy face: the network page and an apply button that
// saves the proxy and puts it into the page's target proxy at once.
class NetworkSettingsDlg : public QFrame
{
    Q_OBJECT

public:
    explicit NetworkSettingsDlg(QWidget *parent = nullptr);
    ~NetworkSettingsDlg() override;

    SettingsNetworkPage *NetworkPage() const;

public slots:
    void OnOptionsEdited();
    void OnShowErrorMsg(const QString &text);
    void OnOK();

private:
    void SetupUi();

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *m_infoLabel = nullptr;
    QPushButton *m_pOKBtn = nullptr;
    SettingsNetworkPage *m_pNetworkPage = nullptr;
    bool m_edited = false;
};

} // namespace mainframe
} // namespace Zentrova
