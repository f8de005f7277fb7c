/*
 * Counts down the wait between two code requests; Start comes first, because the counter begins at
 * 0.
 */
#include "shell/login/ResendCountdown.h"

#include <QCoreApplication>

namespace Zentrova {
namespace shell {

void ResendCountdown::Start()
{
    m_seconds = StartSeconds;
}

bool ResendCountdown::Tick()
{
    // After Start, 60 ticks leave 59 down to 0 and return true; the 61st reaches -1 and ends the
    // wait.
    if (--m_seconds >= 0)
        return true;
    m_seconds = StartSeconds;
    return false;
}

int ResendCountdown::Seconds() const
{
    return m_seconds;
}

QString ResendCountdown::Text() const
{
    return QCoreApplication::translate("VerificationDialog", "%1秒之后可重新发送验证码").arg(m_seconds);
}

} // namespace shell
} // namespace Zentrova
