#include "TradePlugin/core/ScriptHostClient.h"
#include "TradePlugin/core/ScriptHostPool.h"

#include <QtTest>

using Zentrova::trade::ScriptHostClient;
using Zentrova::trade::ScriptHostPool;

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
};

namespace {

const QString kScript =
    QStringLiteral("var calls = 0;\n"
                   "function Next(n) { calls++; if (n == 'C') { for (;;) {} } return n == 'A' ? 'B' : 'C'; }\n"
                   "function Valid(n) { return n == 'B'; }\n"
                   "function Calls(n) { return String(calls); }");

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

QTEST_GUILESS_MAIN(tst_ScriptHostClient)
#include "tst_ScriptHostClient.moc"
