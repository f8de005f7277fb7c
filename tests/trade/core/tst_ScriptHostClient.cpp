#include "TradePlugin/core/ScriptHostClient.h"
#include "TradePlugin/core/ScriptHostPool.h"
#include "TradePlugin/core/ScriptLine.h"
#include "support/CpuClock.h"

#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <sched.h>
#include <vector>

using Zentrova::trade::ScriptHostClient;
using Zentrova::trade::ScriptHostPool;
using Zentrova::test::CpuClock;
namespace ScriptLine = Zentrova::trade::ScriptLine;

class tst_ScriptHostClient : public QObject
{
    Q_OBJECT

private slots:
    void callsAnswerInOrder();
    void hostRunsNothingUnasked();
    void renewedHostKnowsNothingOfTheScriptBefore();
    void renewWaitsForNoScript();
    void renewRefusesAHostThatAnsweredOddly_data();
    void renewRefusesAHostThatAnsweredOddly();
    void lineCarriesAnyBytes_data();
    void lineCarriesAnyBytes();
    void textIsSentAsItsUtf8_data();
    void textIsSentAsItsUtf8();
    void soundCallsSucceedOnABusyCore();
    void loopEndsAfterItsOwnCpuTimeOnABusyCore();
};

namespace {

const QString kScript =
    QStringLiteral("var calls = 0;\n"
                   "function Next(n) { calls++; if (n == 'C') { for (;;) {} } return n == 'A' ? 'B' : 'C'; }\n"
                   "function Valid(n) { return n == 'B'; }\n"
                   "function Calls(n) { return String(calls); }");

// About a tenth of a second of CPU a call on a quiet machine.
const QString kWork = QStringLiteral("function Work(n) { var s = 0;"
                                     " for (var i = 0; i < 5000000; ++i) s = (s + i * 7) % 1000003; return n + s; }");

// Busy loops on the core of the calling thread, which every process started
// from it while they run shares with them: a host there gets a 25th of the
// core, as on a machine that other work keeps very busy.
class BusyCore
{
public:
    explicit BusyCore(int loops)
    {
        sched_getaffinity(0, sizeof m_cores, &m_cores);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
        for (int i = 0; i < loops; ++i) {
            m_loops.emplace_back(new QProcess);
            m_loops.back()->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        }
    }

    ~BusyCore()
    {
        for (const std::unique_ptr<QProcess> &loop : m_loops) {
            loop->kill();
            loop->waitForFinished();
        }
        sched_setaffinity(0, sizeof m_cores, &m_cores);
    }

    bool Started() const
    {
        return std::all_of(m_loops.begin(), m_loops.end(),
                           [](const std::unique_ptr<QProcess> &loop) { return loop->waitForStarted(); });
    }

private:
    cpu_set_t m_cores;
    std::vector<std::unique_ptr<QProcess>> m_loops;
};

} // namespace

void tst_ScriptHostClient::callsAnswerInOrder()
{
    ScriptHostClient client(2000);
    QCOMPARE(client.Evaluate(kScript).kind, QByteArray("done"));
    const QList<QPair<QString, QString>> calls{{"Next", "A"}, {"Valid", "B"}, {"Next", "B"}, {"Valid", "C"}};
    const QList<QPair<QByteArray, QString>> expected{
        {"string", "B"}, {"true", QString()}, {"string", "C"}, {"false", QString()}};
    for (int i = 0; i < calls.size(); ++i) {
        const ScriptHostClient::Answer got = client.Call(calls.at(i).first, calls.at(i).second);
        QCOMPARE(got.kind, expected.at(i).first);
        QCOMPARE(got.text, expected.at(i).second);
    }
}

// The host runs a script only for the request in hand: nothing goes on
// along the chain after an answer, so the next number's endless loop never
// starts and the script's globals count the calls asked, no more.
void tst_ScriptHostClient::hostRunsNothingUnasked()
{
    ScriptHostClient client(300);
    QCOMPARE(client.Evaluate(kScript).kind, QByteArray("done"));
    QCOMPARE(client.Call(QStringLiteral("Next"), QStringLiteral("A")).text, QStringLiteral("B"));
    QCOMPARE(client.Call(QStringLiteral("Next"), QStringLiteral("B")).text, QStringLiteral("C"));
    const qint64 pid = client.ProcessId();
    QVERIFY(pid > 0);
    QCOMPARE(client.Call(QStringLiteral("Calls"), QString()).text, QStringLiteral("2"));
    QCOMPARE(client.ProcessId(), pid);
    QVERIFY(client.IsRunning());
}

// The host is the same process with nothing of the script left.
void tst_ScriptHostClient::renewedHostKnowsNothingOfTheScriptBefore()
{
    ScriptHostClient client(2000);
    QCOMPARE(client.Evaluate(kScript + QStringLiteral("\nvar left = 1;")).kind, QByteArray("done"));
    QCOMPARE(client.Call(QStringLiteral("Next"), QStringLiteral("A")).text, QStringLiteral("B"));
    const qint64 pid = client.ProcessId();
    QVERIFY(pid > 0);
    QVERIFY(client.Renew(2000));
    QCOMPARE(client.ProcessId(), pid);
    QCOMPARE(client.Evaluate(QStringLiteral("function Probe(n) { return typeof left + typeof Next; }")).kind,
             QByteArray("done"));
    QCOMPARE(client.Call(QStringLiteral("Probe"), QString()).text, QStringLiteral("undefinedundefined"));
}

// Renewing finds the host idle after a slow script's last answer: it makes
// its fresh engine within the pool's bound, shorter than one run of the
// script, since no run goes on that nobody asked for.
void tst_ScriptHostClient::renewWaitsForNoScript()
{
    ScriptHostClient client(2000);
    QCOMPARE(client.Evaluate(QStringLiteral("function Slow(n) { var end = Date.now() + 300; while (Date.now() < end) {}"
                                            " return n + 'x'; }\n"
                                            "function Valid(n) { return true; }"))
                 .kind,
             QByteArray("done"));
    QCOMPARE(client.Call(QStringLiteral("Slow"), QStringLiteral("A")).text, QStringLiteral("Ax"));
    QCOMPARE(client.Call(QStringLiteral("Slow"), QStringLiteral("Ax")).text, QStringLiteral("Axx"));
    const qint64 pid = client.ProcessId();
    QVERIFY(client.Renew(ScriptHostPool::RenewLimitMs));
    QCOMPARE(client.ProcessId(), pid);
    QCOMPARE(client.Call(QStringLiteral("Valid"), QStringLiteral("A")).kind, QByteArray("other"));
}

void tst_ScriptHostClient::renewRefusesAHostThatAnsweredOddly_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("renews");
    QTest::newRow("plain answer") << QStringLiteral("Plain") << true;
    QTest::newRow("no such function") << QStringLiteral("Missing") << false;
    QTest::newRow("number") << QStringLiteral("Count") << false;
    QTest::newRow("throws") << QStringLiteral("Throws") << false;
    QTest::newRow("runs away") << QStringLiteral("Loops") << false;
    QTest::newRow("too long an answer") << QStringLiteral("Huge") << false;
}

void tst_ScriptHostClient::renewRefusesAHostThatAnsweredOddly()
{
    QFETCH(QString, function);
    QFETCH(bool, renews);
    const QString functions = QStringLiteral("function Plain(n) { return n; }\n"
                                             "function Count(n) { return 5; }\n"
                                             "function Throws(n) { throw new Error('x'); }\n"
                                             "function Loops(n) { for (;;) {} }\n"
                                             "function Huge(n) { return 'x'.repeat(1 << 20); }");
    ScriptHostClient client(300);
    QCOMPARE(client.Evaluate(functions).kind, QByteArray("done"));
    client.Call(function, QStringLiteral("A"));
    // A host ended by its failure and started anew is no cleaner for it.
    if (!client.IsRunning())
        QCOMPARE(client.Evaluate(functions).kind, QByteArray("done"));
    QCOMPARE(client.Renew(2000), renews);
    QCOMPARE(client.IsRunning(), renews);
}

void tst_ScriptHostClient::lineCarriesAnyBytes_data()
{
    QTest::addColumn<QList<QByteArray>>("fields");
    QByteArray everyByte;
    for (int c = 0; c < 256; ++c)
        everyByte += char(c);
    QTest::newRow("plain") << QList<QByteArray>{"call", "CreateAwb", "DEMO000100"};
    QTest::newRow("empty fields") << QList<QByteArray>{"string", "", ""};
    QTest::newRow("separators") << QList<QByteArray>{"string", "a b\nc\r\n"};
    QTest::newRow("percent signs") << QList<QByteArray>{"string", "%", "%4", "%41", "100%"};
    QTest::newRow("UTF-8") << QList<QByteArray>{"string", QStringLiteral("运单号").toUtf8()};
    QTest::newRow("every byte") << QList<QByteArray>{everyByte};
}

// Whatever a script answers, its line ends at the one line feed and splits
// into the fields sent.
void tst_ScriptHostClient::lineCarriesAnyBytes()
{
    QFETCH(QList<QByteArray>, fields);
    QByteArray line = ScriptLine::Encode(fields);
    QVERIFY(line.endsWith('\n'));
    line.chop(1);
    QVERIFY(!line.contains('\n'));
    QCOMPARE(line.count(' '), fields.size() - 1);
    const ScriptLine::Fields decoded = ScriptLine::DecodeInPlace(line.data(), line.size());
    QList<QByteArray> got;
    for (int i = 0; i < decoded.count; ++i)
        got << QByteArray(decoded.at[i].data, decoded.at[i].size);
    QCOMPARE(got, fields);
}

void tst_ScriptHostClient::textIsSentAsItsUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("number") << QStringLiteral("DEMO000100");
    QTest::newRow("longer than a chunk") << QString(150, QLatin1Char('7')) + QStringLiteral("%; ~");
    QTest::newRow("Chinese") << QStringLiteral("运单号 SF1");
    QTest::newRow("beyond the basic plane") << QString::fromUcs4(U"A\U0001F69A");
}

// A waybill number or function name is encoded as its UTF-8 would be,
// ASCII or not.
void tst_ScriptHostClient::textIsSentAsItsUtf8()
{
    QFETCH(QString, text);
    QByteArray line(ScriptLine::EncodedMost(text), Qt::Uninitialized);
    line.resize(int(ScriptLine::EncodeText(line.data(), text) - line.constData()));
    QCOMPARE(line, ScriptLine::Encode({text.toUtf8()}).chopped(1));
}

// A busy machine stretches a call on the wall far past the time limit; what
// the script spends stays far within it, and the call answers.
void tst_ScriptHostClient::soundCallsSucceedOnABusyCore()
{
    BusyCore busy(24);
    QVERIFY(busy.Started());
    ScriptHostClient client(1000);
    QCOMPARE(client.Evaluate(kWork).kind, QByteArray("done"));
    QElapsedTimer wall;
    wall.start();
    for (const QString &number : {QStringLiteral("A"), QStringLiteral("B")}) {
        const ScriptHostClient::Answer answer = client.Call(QStringLiteral("Work"), number);
        QVERIFY2(answer.kind == "string", qPrintable(answer.text));
        QCOMPARE(answer.text, number + QStringLiteral("840"));
    }
    qInfo("two calls took %lld ms on the wall", wall.elapsed());
}

// Beside the same loops a script that never answers is ended for the time
// it spent itself, not for want of an answer on the wall.
void tst_ScriptHostClient::loopEndsAfterItsOwnCpuTimeOnABusyCore()
{
    BusyCore busy(24);
    QVERIFY(busy.Started());
    const CpuClock clock(CpuClock::WithEndedChildren);
    {
        ScriptHostClient client(1000);
        QCOMPARE(client.Evaluate(QStringLiteral("function Loop(n) { for (;;) {} }")).kind, QByteArray("done"));
        const ScriptHostClient::Answer answer = client.Call(QStringLiteral("Loop"), QStringLiteral("A"));
        QCOMPARE(answer.kind, QByteArray("failed"));
        QVERIFY2(answer.text.contains(QStringLiteral("运行超过1000毫秒")), qPrintable(answer.text));
        QVERIFY(!client.IsRunning());
    }
    QVERIFY2(clock.elapsedMs() < 2000, qPrintable(QStringLiteral("%1 ms of CPU time").arg(clock.elapsedMs())));
}

QTEST_GUILESS_MAIN(tst_ScriptHostClient)
#include "tst_ScriptHostClient.moc"
