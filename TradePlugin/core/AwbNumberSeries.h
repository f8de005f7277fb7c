#pragma once

#include "TradePlugin/core/ScriptHostClient.h"

#include <QString>

namespace Zentrova {
namespace trade {

// A waybill script's chain of numbers made ahead of its asking: one request
// to the script's host answers CreateAwb from a number, CheckValidity of
// what it made, CreateAwb from that and so on, and the plug-in takes those
// answers one by one as its callers ask for the same numbers, without a
// round trip to the host for each. While callers keep to the chain each
// series is twice as long as the one before, up to MaxNumbers, so what is
// made and never asked for stays below what was; answers nobody asked for
// are read and dropped before any other request. The host sends the first
// answer at once and the rest a few at a time, so a run ahead that ends the
// host can take answers before it along: a failure after the first answer
// of a request is no verdict on its number (AnsweredFirst).
class AwbNumberSeries
{
public:
    static constexpr int MaxNumbers = 256;
    static constexpr char MakeFunction[] = "CreateAwb";
    static constexpr char CheckFunction[] = "CheckValidity";

    // CreateAwb(number)'s answer when the series holds it next, past an
    // unasked check of number; false when number is off the chain or the
    // series is spent.
    bool TakeMade(ScriptHostClient &host, const QString &number, ScriptHostClient::Answer &answer);
    // CheckValidity(number)'s answer when the series holds it next.
    bool TakeCheck(ScriptHostClient &host, const QString &number, ScriptHostClient::Answer &answer);
    // Asks for the chain from number once what was asked before is read.
    bool Start(ScriptHostClient &host, const QString &number, ScriptHostClient::Answer &failure);
    void Drop(ScriptHostClient &host);
    // Answers asked for and not read yet.
    int Pending() const { return m_left; }
    // Whether the answer taken last was its request's first.
    bool AnsweredFirst() const { return m_first; }

private:
    ScriptHostClient::Answer Read(ScriptHostClient &host);

    // Answers of the series not read yet, of how many asked.
    int m_left = 0;
    int m_asked = 0;
    bool m_first = false;
    // Where the chain goes on: the last number made, or the first one.
    QString m_number;
    // Whether the next answer checks m_number rather than makes from it.
    bool m_checkNext = false;
    int m_length = 1;
};

} // namespace trade
} // namespace Zentrova
