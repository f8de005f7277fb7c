#pragma once

#include "common/network/http/HTTP_RETURN_RESULT.h"
#include "common/network/http/HTTP_RETURN_STATE.h"
#include "shell/settings/ProxyProbe.h"

#include <QFrame>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QNetworkProxy;
class QPushButton;

namespace Zentrova {
namespace mainframe {

// The proxy settings: type, server, port, user and password, stored in the
// application settings, with a test exchange through the proxy being edited.
// Whoever embeds the page may give it a proxy object that ApplyAndEffect
// updates as well, so the new proxy takes effect without a restart.
class SettingsNetworkPage : public QFrame
{
    Q_OBJECT

public:
    explicit SettingsNetworkPage(QWidget *parent = nullptr);
    ~SettingsNetworkPage() override;

    // Saves the edited values; false keeps them unsaved (ErrorMsg told why).
    bool Apply();
    // Discards unsaved edits.
    void Reset();
    // Apply, then the saved values into the target proxy; false without one.
    bool ApplyAndEffect();
    // Owned by the caller; null for none.
    void SetTargetProxy(QNetworkProxy *proxy);

signals:
    void OptionsEdited();
    void ErrorMsg(const QString &text);

public slots:
    void OnProxyTypeChanged(int index);
    void OnTestProxy();
    void OnOptionChanged();
    void OnSettingsChanged(QString section, QString field);

private:
    void SetupUi();
    void NameControls();
    void _initControl();
    bool _initComboBox();
    // Selects the stored type without counting it as an edit and fills the fields for it.
    bool SelectStoredType();
    bool _judgeVaildMsg();
    QStringList _collectProxyParams() const;
    void _saveProxy2Mem(QNetworkProxy *proxy, const QStringList &params) const;
    // The four fields and the test button, which only a proxy type enables.
    QList<QWidget *> ProxyControls() const;
    void SetControlsEnabled(bool enabled);
    void Listen(bool listening);
    void TestRequestResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result);
    static QString TestAddress();

    QGridLayout *gridLayout = nullptr;
    QLabel *networktype_Label = nullptr;
    QComboBox *proxytype_ComBox = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *testnetsetting_Btn = nullptr;
    QLabel *address_Label = nullptr;
    QLabel *port_Label = nullptr;
    QLineEdit *address_lineEdit = nullptr;
    QLineEdit *port_lineEdit = nullptr;
    QLabel *username_Label = nullptr;
    QLabel *password_Label = nullptr;
    QLineEdit *username_lineEdit = nullptr;
    QLineEdit *password_lineEdit = nullptr;

    QNetworkProxy *m_pTargetProxy = nullptr;
    int m_proxyType;
    ProxyProbe *m_probe = nullptr;
    bool m_dirty = false;
};

} // namespace mainframe
} // namespace Zentrova
