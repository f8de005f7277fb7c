/*
 * Hands the merchant over to the chat program or supplies what is needed to fall back. The methods
 * form a ladder: StartProgram first, WebChatAddress when it returns false, and UnreachableText
 * when that address is empty or no browser takes it.
 */
#include "shell/mainframe/InstantMessagingClient.h"

#include "common/network/http/WebAddress.h"
#include "common/utils/ZLog.h"
#include "shell/mainframe/HomePageSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace Zentrova {
namespace mainframe {

InstantMessagingClient::InstantMessagingClient(const HomePageSettings &settings)
    : m_programPath(settings.GetImProgramPath())
    , m_webChatUrl(settings.GetWebChatUrl())
{
}

QString InstantMessagingClient::LoginArgument(const QString &uid)
{
    return QStringLiteral("login?param=") + uid;
}

bool InstantMessagingClient::IsInstalled() const
{
    if (m_programPath.isEmpty())
        return false;
    const QFileInfo program(m_programPath);
    return program.isFile() && program.isExecutable();
}

bool InstantMessagingClient::StartProgram(const QString &uid) const
{
    // A missing program is an ordinary case and returns without a log line; the warning below is
    // kept for a start that failed.
    if (!IsInstalled())
        return false;
    const QFileInfo program(m_programPath);
    // Passed as a list, "login?param=shop1" reaches the program as one argument, even if the uid
    // holds spaces.
    if (QProcess::startDetached(program.absoluteFilePath(), {LoginArgument(uid)}, program.absolutePath()))
        return true;
    ZLOG_WARN("main", QStringLiteral("the instant-messaging client %1 did not start").arg(m_programPath));
    return false;
}

QUrl InstantMessagingClient::WebChatAddress() const
{
    const QUrl address(m_webChatUrl);
    return network::http::IsWebAddress(address) ? address : QUrl();
}

QString InstantMessagingClient::UnreachableText() const
{
    const QUrl address = WebChatAddress();
    // A page that is not set and one that is no web address both arrive here as an empty address.
    if (address.isEmpty())
        return QCoreApplication::translate("Zentrova::mainframe::HomePage", "未安装聊天客户端，也没有设置网页聊天的地址。");
    return QCoreApplication::translate("Zentrova::mainframe::HomePage",
                                       "未安装聊天客户端，也没有可以打开网页聊天的浏览器。请在浏览器中访问：%1")
        .arg(address.toString());
}

} // namespace mainframe
} // namespace Zentrova
