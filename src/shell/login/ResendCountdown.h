#pragma once

#include <QString>

namespace Zentrova {
namespace shell {

// The wait before another verification code may be requested: starts at 60
// and counts down once a second to 0; the tick after 0 ends it and puts it
// back to 60.
class ResendCountdown
{
public:
    static constexpr int StartSeconds = 60;

    void Start();
    // One second passed. False when the wait has just ended.
    bool Tick();
    int Seconds() const;
    // "<seconds>秒之后可重新发送验证码"
    QString Text() const;

private:
    int m_seconds = 0;
};

} // namespace shell
} // namespace Zentrova
