/*
 * Compares the login time with the server's clock and turns the result into a verdict and its
 * warning text. Run does the blocking fetch and keeps nothing; Warns holds the one piece of state,
 * whether a time-out was already reported, so the same object has to serve successive checks.
 */
#include "shell/mainframe/LoginLimitCheck.h"

#include "common/utils/ZLog.h"
#include "shell/request/ZekServerTimeGet.h"

#include <QCoreApplication>

namespace Zentrova {
namespace mainframe {

namespace {

// Used both to log the login time and to parse the server's; without an AM/PM part, hh reads as 0
// to 23, which the hour test in IsExpired needs.
const char kLimitTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// The hour of the day after the login from which the login counts as old.
const int kExpiryHour = 4;

QString LimitText(const char *text)
{
    return QCoreApplication::translate("Zentrova::mainframe::MainFrame", text);
}

} // namespace

LoginLimitCheck::LoginLimitCheck(int attemptMs)
    : m_attemptMs(attemptMs)
{
}

LoginLimitCheck::Verdict LoginLimitCheck::Run(network::request::ZekServerTimeGet &request,
                                              const QDateTime &loginTime) const
{
    const bool fetched = FetchServerTime(request);
    ZLOG_INFO("main", LimitText("登陆时间：%1").arg(loginTime.toString(QLatin1String(kLimitTimeFormat))));
    if (!fetched)
        return TimedOut;
    const QString text = request.GetServerTime();
    ZLOG_INFO("main", LimitText("服务器时间时间：%1").arg(text));
    const QDateTime serverTime = QDateTime::fromString(text, QLatin1String(kLimitTimeFormat));
    return IsExpired(loginTime, serverTime) ? Expired : Fine;
}

bool LoginLimitCheck::FetchServerTime(network::request::ZekServerTimeGet &request) const
{
    // The first success ends the loop; failed attempts follow one another without a pause, each
    // with its own log entry.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (request.StartSyncRequest(m_attemptMs))
            return true;
        ZLOG_ERROR("main", LimitText("获取服务器时间出错！"));
    }
    return false;
}

bool LoginLimitCheck::Warns(Verdict verdict)
{
    // Any answer from the server, expired or not, rearms the time-out warning: TimedOut, TimedOut,
    // Fine, TimedOut gives true, false, false, true.
    if (verdict != TimedOut) {
        m_timeOutWarned = false;
        return verdict == Expired;
    }
    const bool first = !m_timeOutWarned;
    m_timeOutWarned = true;
    return first;
}

bool LoginLimitCheck::IsExpired(const QDateTime &loginTime, const QDateTime &serverTime)
{
    // daysTo counts date changes, not 24-hour spans. A login on Monday at 23:00 is fine on Tuesday
    // at 03:59 (1 day, hour 3) and expired at 04:00. On Wednesday at 00:10 the hour is 0 again, so
    // the test for more than one day has to catch it.
    const qint64 days = loginTime.daysTo(serverTime);
    return (days > 0 && serverTime.time().hour() >= kExpiryHour) || days > 1;
}

QString LoginLimitCheck::WarningTitle(Verdict verdict)
{
    return verdict == TimedOut ? LimitText("网络连接超时") : LimitText("账号保护");
}

// Fine has no text of its own and would get the expired one, so Warns is to be asked first.
QString LoginLimitCheck::WarningContent(Verdict verdict, const QString &supportMail)
{
    if (verdict == TimedOut)
        return LimitText("服务器响应超时，请稍后重试，或联系") + supportMail + LimitText("。");
    return LimitText("工作这么长时间了，休息一下吧，为保证账号安全，请您重新登录。");
}

} // namespace mainframe
} // namespace Zentrova
