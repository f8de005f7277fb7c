#pragma once

#include <QDateTime>
#include <QString>

namespace Zentrova {
namespace network {
namespace request {
class ZekServerTimeGet;
} // namespace request
} // namespace network

namespace mainframe {

// The login-day limit: a login made on one day ends at 04:00 server time on
// the next. The check asks the service server for its time, a few blocking
// attempts in a row, and says whether the merchant must log in again.
class LoginLimitCheck
{
public:
    enum Verdict { Fine, Expired, TimedOut };

    static constexpr int kPeriodMs = 600000;
    // A shorter cycle than this is refused: each check may block for 25 s.
    static constexpr int kShortestPeriodMs = 1000;
    static constexpr int kAttempts = 5;
    static constexpr int kAttemptMs = 5000;

    explicit LoginLimitCheck(int attemptMs = kAttemptMs);

    Verdict Run(network::request::ZekServerTimeGet &request, const QDateTime &loginTime) const;

    // Whether the verdict is shown: an expired login every time, a server
    // that cannot be reached once until a check gets its time again.
    bool Warns(Verdict verdict);

    static bool IsExpired(const QDateTime &loginTime, const QDateTime &serverTime);
    static QString WarningTitle(Verdict verdict);
    static QString WarningContent(Verdict verdict, const QString &supportMail);

private:
    bool FetchServerTime(network::request::ZekServerTimeGet &request) const;

    int m_attemptMs;
    bool m_timeOutWarned = false;
};

} // namespace mainframe
} // namespace Zentrova
