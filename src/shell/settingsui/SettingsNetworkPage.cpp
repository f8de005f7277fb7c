/*
 * Edits the stored proxy: type, address, port, user name and password. Choosing a type refills the
 * fields from CAppSettings, and both that and typing mark the page dirty and emit OptionsEdited.
 * Apply checks the input and stores it; ApplyAndEffect then also copies it into the proxy given to
 * SetTargetProxy. OnTestProxy tries the typed values through m_probe without storing them, and the
 * answer comes back in TestRequestResult. m_proxyType follows the combo box and steers checking,
 * storing and testing. ErrorMsg carries the news of a successful test as well as errors.
 */
#include "shell/settingsui/SettingsNetworkPage.h"

#include "common/network/config/NetworkConfig.h"
#include "common/utils/ZLog.h"
#include "settings/CAppSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRegExpValidator>
#include <QUrl>

namespace Zentrova {
namespace mainframe {

namespace {

using network::http::HTTP_RETURN_RESULT;
using network::http::HTTP_RETURN_STATE;
using zentrova::settings::CAppSettings;

const int kTestTimeoutMs = 60000;
// The largest 16-bit number: _saveProxy2Mem narrows the port to quint16, where 65536 would turn
// into 0.
const int kHighestPort = 65535;

} // namespace

SettingsNetworkPage::SettingsNetworkPage(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_proxyType(QNetworkProxy::NoProxy)
{
    SetupUi();
    setMouseTracking(true);
    // Runs before the controls' signals are connected, so filling in the stored values does not
    // count as an edit.
    _initControl();
    Listen(true);
    // Slots run in the order of connection: type and fields are up to date before OnOptionChanged
    // reports the edit.
    connect(proxytype_ComBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsNetworkPage::OnProxyTypeChanged);
    connect(proxytype_ComBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsNetworkPage::OnOptionChanged);
    connect(testnetsetting_Btn, &QPushButton::clicked, this, &SettingsNetworkPage::OnTestProxy);
    m_probe = new ProxyProbe(this);
    connect(m_probe, &ProxyProbe::Finished, this, &SettingsNetworkPage::TestRequestResult);
    // textEdited fires for typing but not for setText, so refilling the fields does not mark the
    // page as edited.
    for (QLineEdit *edit : {address_lineEdit, port_lineEdit, username_lineEdit, password_lineEdit})
        connect(edit, &QLineEdit::textEdited, this, &SettingsNetworkPage::OnOptionChanged);
}

SettingsNetworkPage::~SettingsNetworkPage() = default;

void SettingsNetworkPage::SetupUi()
{
    setObjectName(QStringLiteral("SettingsNetworkPage"));
    setWindowTitle(tr("Frame"));
    gridLayout = new QGridLayout(this);
    networktype_Label = new QLabel(tr("类型"), this);
    proxytype_ComBox = new QComboBox(this);
    horizontalLayout = new QHBoxLayout;
    testnetsetting_Btn = new QPushButton(tr("测试"), this);
    horizontalLayout->addWidget(testnetsetting_Btn);
    address_Label = new QLabel(tr("地址"), this);
    port_Label = new QLabel(tr("端口"), this);
    address_lineEdit = new QLineEdit(this);
    port_lineEdit = new QLineEdit(this);
    port_lineEdit->setMaxLength(5);
    username_Label = new QLabel(tr("用户名"), this);
    password_Label = new QLabel(tr("密码"), this);
    username_lineEdit = new QLineEdit(this);
    password_lineEdit = new QLineEdit(this);
    password_lineEdit->setMaxLength(15);
    password_lineEdit->setInputMethodHints(Qt::ImhHiddenText);

    gridLayout->addWidget(networktype_Label, 0, 0);
    gridLayout->addWidget(proxytype_ComBox, 1, 0);
    gridLayout->addLayout(horizontalLayout, 1, 1);
    gridLayout->addWidget(address_Label, 2, 0);
    gridLayout->addWidget(port_Label, 2, 1);
    gridLayout->addWidget(address_lineEdit, 3, 0);
    gridLayout->addWidget(port_lineEdit, 3, 1);
    gridLayout->addWidget(username_Label, 4, 0);
    gridLayout->addWidget(password_Label, 4, 1);
    gridLayout->addWidget(username_lineEdit, 5, 0);
    gridLayout->addWidget(password_lineEdit, 5, 1);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    gridLayout->setColumnStretch(0, 3);
    gridLayout->setColumnStretch(1, 2);
    NameControls();
}

// Named as their members, for the skins' style sheets.
void SettingsNetworkPage::NameControls()
{
    networktype_Label->setObjectName(QStringLiteral("networktype_Label"));
    proxytype_ComBox->setObjectName(QStringLiteral("proxytype_ComBox"));
    testnetsetting_Btn->setObjectName(QStringLiteral("testnetsetting_Btn"));
    address_Label->setObjectName(QStringLiteral("address_Label"));
    port_Label->setObjectName(QStringLiteral("port_Label"));
    address_lineEdit->setObjectName(QStringLiteral("address_lineEdit"));
    port_lineEdit->setObjectName(QStringLiteral("port_lineEdit"));
    username_Label->setObjectName(QStringLiteral("username_Label"));
    password_Label->setObjectName(QStringLiteral("password_Label"));
    username_lineEdit->setObjectName(QStringLiteral("username_lineEdit"));
    password_lineEdit->setObjectName(QStringLiteral("password_lineEdit"));
}

void SettingsNetworkPage::_initControl()
{
    if (!_initComboBox()) {
        ZLOG_ERROR("trade", tr("初始化代理控件失败"));
        return;
    }
    // Limits typing to digits but still lets 0 or 99999 through; _judgeVaildMsg checks the range.
    // The line edit owns the validator.
    port_lineEdit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]{1,5}$")), port_lineEdit));
    password_lineEdit->setEchoMode(QLineEdit::Password);
    testnetsetting_Btn->setStyleSheet(QStringLiteral("font-size: 12px"));
}

bool SettingsNetworkPage::_initComboBox()
{
    // Noto's CJK face stands in for Microsoft YaHei.
    proxytype_ComBox->setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
    // The entries carry their proxy type as an int, which SelectStoredType searches for and
    // OnProxyTypeChanged reads back, so neither depends on the texts or their order.
    proxytype_ComBox->addItem(tr("不使用代理"), int(QNetworkProxy::NoProxy));
    proxytype_ComBox->addItem(tr("HTTP 代理"), int(QNetworkProxy::HttpProxy));
    proxytype_ComBox->addItem(tr("SOCK5 代理"), int(QNetworkProxy::Socks5Proxy));
    if (SelectStoredType())
        return true;
    ZLOG_ERROR("trade", tr("初始化代理控件有误！"));
    return false;
}

bool SettingsNetworkPage::SelectStoredType()
{
    // Gives -1 when the stored type is not among the three entries, as with DefaultProxy; box and
    // fields then stay as they are.
    const int index = proxytype_ComBox->findData(int(CAppSettings::Instance().GetNetworkProxyType()), Qt::UserRole,
                                                 Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    {
        // Silences the box, since its signal would also reach OnOptionChanged and mark a mere
        // reload as the user's edit.
        const QSignalBlocker blocker(proxytype_ComBox);
        proxytype_ComBox->setCurrentIndex(index);
    }
    // Called directly because the signal is blocked; this also reloads the fields when the index
    // has not changed.
    OnProxyTypeChanged(index);
    return true;
}

void SettingsNetworkPage::OnProxyTypeChanged(int index)
{
    m_proxyType = proxytype_ComBox->itemData(index).toInt();
    const bool useProxy = m_proxyType != QNetworkProxy::NoProxy;
    const CAppSettings &settings = CAppSettings::Instance();
    // The texts come from the settings, not from what was typed: switching from HTTP to SOCK5
    // brings back the stored address, and choosing no proxy blanks all four.
    address_lineEdit->setText(useProxy ? settings.GetProxyServerAddress() : QString());
    port_lineEdit->setText(useProxy ? settings.GetProxyServerPort() : QString());
    username_lineEdit->setText(useProxy ? settings.GetProxyUserName() : QString());
    password_lineEdit->setText(useProxy ? settings.GetProxyPassword() : QString());
    for (QWidget *control : ProxyControls())
        control->setEnabled(useProxy);
}

void SettingsNetworkPage::OnOptionChanged()
{
    m_dirty = true;
    emit OptionsEdited();
}

// Emits ErrorMsg with the first problem found, in the order address, port, user name; an unknown
// type is only logged. A password needs a user name, but a user name alone, or neither, is
// accepted. Without a proxy the fields are not looked at.
bool SettingsNetworkPage::_judgeVaildMsg()
{
    if (m_proxyType == QNetworkProxy::NoProxy)
        return true;
    if (m_proxyType != QNetworkProxy::Socks5Proxy && m_proxyType != QNetworkProxy::HttpProxy) {
        ZLOG_ERROR("trade", tr("未知的代理类型"));
        return false;
    }
    QString problem;
    // Empty text converts to 0, so a missing port fails the same range check as 70000.
    const int port = port_lineEdit->text().toInt();
    if (address_lineEdit->text().trimmed().isEmpty())
        problem = tr("服务器地址为空！");
    else if (port < 1 || port > kHighestPort)
        problem = tr("服务器端口号错误！");
    else if (!password_lineEdit->text().trimmed().isEmpty() && username_lineEdit->text().trimmed().isEmpty())
        problem = tr("用户名不能为空！");
    if (problem.isEmpty())
        return true;
    emit ErrorMsg(problem);
    return false;
}

// Builds five entries whichever type is chosen: the type name, then address, port, user name and
// password at 1 to 4. Apply and _saveProxy2Mem depend on these positions.
QStringList SettingsNetworkPage::_collectProxyParams() const
{
    QString typeName = QStringLiteral("NoProxy");
    if (m_proxyType == QNetworkProxy::Socks5Proxy)
        typeName = QStringLiteral("Socks5Proxy");
    else if (m_proxyType == QNetworkProxy::HttpProxy)
        typeName = QStringLiteral("HttpProxy");
    return {typeName, address_lineEdit->text(), port_lineEdit->text(), username_lineEdit->text(),
            password_lineEdit->text()};
}

void SettingsNetworkPage::_saveProxy2Mem(QNetworkProxy *proxy, const QStringList &params) const
{
    if (params.size() < 5) {
        ZLOG_DEBUG("contol", tr("代理设置：错误的参数！"));
        return;
    }
    proxy->setType(QNetworkProxy::ProxyType(m_proxyType));
    proxy->setHostName(params.at(1));
    proxy->setPort(quint16(params.at(2).toUInt()));
    proxy->setUser(params.at(3));
    proxy->setPassword(params.at(4));
}

// UniqueConnection keeps a repeated Listen(true) from connecting twice, which would reload the
// fields twice for one change.
void SettingsNetworkPage::Listen(bool listening)
{
    CAppSettings &settings = CAppSettings::Instance();
    if (listening)
        connect(&settings, &CAppSettings::signalSettingsChanged, this, &SettingsNetworkPage::OnSettingsChanged,
                Qt::UniqueConnection);
    else
        disconnect(&settings, &CAppSettings::signalSettingsChanged, this, &SettingsNetworkPage::OnSettingsChanged);
}

bool SettingsNetworkPage::Apply()
{
    // Nothing edited counts as success, so a save over several pages can go on.
    if (!m_dirty)
        return true;
    if (!_judgeVaildMsg()) {
        ZLOG_DEBUG("contol", tr("代理设置存在错误！"));
        return false;
    }
    // Keeps the page's own writes from coming back through OnSettingsChanged, which would refill
    // the fields from settings that are only partly stored.
    Listen(false);
    const QStringList params = _collectProxyParams();
    if (params.size() < 5) {
        ZLOG_DEBUG("contol", tr("代理设置：参数不全！"));
        return false;
    }
    CAppSettings &settings = CAppSettings::Instance();
    if (!settings.SetNetworkProxyType(QNetworkProxy::ProxyType(m_proxyType))) {
        emit ErrorMsg(tr("无法写入配置文件！"));
        return false;
    }
    settings.SetProxyServerAddress(params.at(1));
    settings.SetProxyServerPort(params.at(2));
    settings.SetProxyUserName(params.at(3));
    settings.SetProxyPassword(params.at(4));
    Listen(true);
    m_dirty = false;
    return true;
}

bool SettingsNetworkPage::ApplyAndEffect()
{
    if (!Apply())
        return false;
    if (!m_pTargetProxy) {
        ZLOG_DEBUG("contol", tr("存在异常：代理设置未保存至内存！"));
        return false;
    }
    // Reached even when nothing was edited, as Apply is true then, so the target still receives
    // the shown values.
    _saveProxy2Mem(m_pTargetProxy, _collectProxyParams());
    return true;
}

void SettingsNetworkPage::SetTargetProxy(QNetworkProxy *proxy)
{
    // Written to later by ApplyAndEffect, so the proxy must still exist at that time.
    m_pTargetProxy = proxy;
}

void SettingsNetworkPage::Reset()
{
    if (!m_dirty)
        return;
    SelectStoredType();
    m_dirty = false;
}

void SettingsNetworkPage::OnSettingsChanged(QString section, QString field)
{
    Q_UNUSED(field)
    if (section == QLatin1String("Proxy"))
        SelectStoredType();
}

QList<QWidget *> SettingsNetworkPage::ProxyControls() const
{
    // The type box is left out, because it must stay usable when no proxy is chosen;
    // SetControlsEnabled adds it for a test.
    return {address_lineEdit, port_lineEdit, username_lineEdit, password_lineEdit, testnetsetting_Btn};
}

void SettingsNetworkPage::SetControlsEnabled(bool enabled)
{
    for (QWidget *control : ProxyControls())
        control->setEnabled(enabled);
    proxytype_ComBox->setEnabled(enabled);
}

// The gateway's host, reached over plain HTTP without a path.
QString SettingsNetworkPage::TestAddress()
{
    const QUrl gateway(network::config::NetworkConfig::Instance()->GetApiServerUrl());
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setHost(gateway.host());
    // A gateway on https with port 8443 and a path gives http on 8443 without the path. Without an
    // explicit port, port() is -1, which leaves the port unset, so HTTP's usual 80 applies.
    address.setPort(gateway.port());
    return address.toString();
}

void SettingsNetworkPage::OnTestProxy()
{
    if (m_proxyType == QNetworkProxy::NoProxy)
        return;
    if (!_judgeVaildMsg()) {
        testnetsetting_Btn->setEnabled(true);
        return;
    }
    // Locks the controls so that what is shown stays what is being tested. It precedes Start so
    // that the unlocking in TestRequestResult comes later, however soon the result arrives.
    SetControlsEnabled(false);
    QNetworkProxy underTest;
    _saveProxy2Mem(&underTest, _collectProxyParams());
    m_probe->Start(underTest, TestAddress(), kTestTimeoutMs);
}

void SettingsNetworkPage::TestRequestResult(HTTP_RETURN_STATE state, const HTTP_RETURN_RESULT &result)
{
    switch (state) {
    case network::http::HTTP_STATE_FINISHED:
        // Finishing is not enough: the status must lie from 200 to 299, so a 407 or 404 reported
        // here counts as a failed test.
        if (result.statusCode >= 200 && result.statusCode <= 299) {
            emit ErrorMsg(tr("测试成功！"));
        } else {
            emit ErrorMsg(tr("代理不可用或网络异常！"));
            ZLOG_ERROR("trade", tr("代理不可用或网络异常: %1").arg(QString::fromUtf8(result.body)));
        }
        break;
    case network::http::HTTP_STATE_TIMEOUT:
        emit ErrorMsg(tr("连接超时！"));
        break;
    case network::http::HTTP_STATE_CANCELED:
        return;
    default:
        emit ErrorMsg(tr("代理不可用！"));
        break;
    }
    SetControlsEnabled(true);
}

} // namespace mainframe
} // namespace Zentrova
