#include "TradePlugin/core/AwbNumberSeries.h"

#include <QtGlobal>

namespace Zentrova {
namespace trade {

bool AwbNumberSeries::TakeMade(ScriptHostClient &host, const QString &number, ScriptHostClient::Answer &answer)
{
    if (m_left == 0 || m_number != number)
        return false;
    if (m_checkNext)
        Read(host);
    if (m_left == 0)
        return false;
    answer = Read(host);
    return true;
}

bool AwbNumberSeries::TakeCheck(ScriptHostClient &host, const QString &number, ScriptHostClient::Answer &answer)
{
    if (m_left == 0 || !m_checkNext || m_number != number)
        return false;
    answer = Read(host);
    return true;
}

bool AwbNumberSeries::Start(ScriptHostClient &host, const QString &number, ScriptHostClient::Answer &failure)
{
    Drop(host);
    m_length = number == m_number ? qMin(m_length * 2, MaxNumbers) : 1;
    if (!host.Series(QLatin1String(MakeFunction), QLatin1String(CheckFunction), m_length, number, failure))
        return false;
    m_left = m_asked = 2 * m_length;
    m_number = number;
    m_checkNext = false;
    return true;
}

void AwbNumberSeries::Drop(ScriptHostClient &host)
{
    while (m_left > 0)
        Read(host);
}

ScriptHostClient::Answer AwbNumberSeries::Read(ScriptHostClient &host)
{
    const ScriptHostClient::Answer answer = host.Receive();
    m_first = m_left-- == m_asked;
    if (m_checkNext) {
        m_checkNext = false;
    } else if (answer.kind == "string") {
        m_number = answer.text;
        m_checkNext = true;
    } else {
        // The host makes nothing more from a number it could not make.
        m_left = 0;
    }
    // A failure ended the host and what it had not answered; the chain
    // starts over one number at a time.
    if (answer.kind == "failed") {
        m_left = 0;
        m_number.clear();
    }
    return answer;
}

} // namespace trade
} // namespace Zentrova
