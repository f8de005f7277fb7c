#include "TradePlugin/core/ScriptHostClient.h"

#include <QtTest>

using Zentrova::trade::ScriptHostClient;

class tst_ScriptHostClient : public QObject
{
    Q_OBJECT

private slots:
    void seriesAnswersInOrder();
    void runAheadEndsTheHostWithoutBeingWaitedFor();
    void renewedHostKnowsNothingOfTheScriptBefore();
    void renewCutsTheSeriesShort();
    void renewRefusesAHostThatAnsweredOddly_data();
    void renewRefusesAHostThatAnsweredOddly();
};

namespace {

const QString kScript =
    QStringLiteral("function Next(n) { if (n == 'C') { for (;;) {} } return n == 'A' ? 'B' : 'C'; }\n"
                   "function Valid(n) { return n == 'B'; }");

} // namespace

void tst_ScriptHostClient::seriesAnswersInOrder()
{
    ScriptHostClient client(2000);
    QCOMPARE(client.Evaluate(kScript).kind, QByteArray("done"));
    ScriptHostClient::Answer failure;
    QVERIFY(client.Series(QStringLiteral("Next"), QStringLiteral("Valid"), 2, QStringLiteral("A"), failure));
    const QList<QPair<QByteArray, QString>> expected{
        {"string", "B"}, {"true", QString()}, {"string", "C"}, {"false", QString()}};
    for (const auto &answer : expected) {
        const ScriptHostClient::Answer got = client.Receive();
        QCOMPARE(got.kind, answer.first);
        QCOMPARE(got.text, answer.second);
    }
    QCOMPARE(client.Call(QStringLiteral("Valid"), QStringLiteral("B")).kind, QByteArray("true"));
}

// Nobody waits for a number made ahead: the host itself ends the run that
// passes the time limit, and says so through the way it ended.
void tst_ScriptHostClient::runAheadEndsTheHostWithoutBeingWaitedFor()
{
    ScriptHostClient client(300);
    QCOMPARE(client.Evaluate(kScript).kind, QByteArray("done"));
    ScriptHostClient::Answer failure;
    QVERIFY(client.Series(QStringLiteral("Next"), QStringLiteral("Valid"), 3, QStringLiteral("A"), failure));
    QCOMPARE(client.Receive().text, QStringLiteral("B"));
    QTRY_VERIFY_WITH_TIMEOUT(!client.IsRunning(), 5000);
    // Answers queued behind the first may go down with the host.
    ScriptHostClient::Answer ended = client.Receive();
    while (ended.kind != "failed")
        ended = client.Receive();
    QCOMPARE(ended.kind, QByteArray("failed"));
    QVERIFY2(ended.text.contains(QStringLiteral("运行超过300毫秒")), qPrintable(ended.text));
}

// The answers of a series still on their way are read first; the host then
// is the same process with nothing of the script left.
void tst_ScriptHostClient::renewedHostKnowsNothingOfTheScriptBefore()
{
    ScriptHostClient client(2000);
    QCOMPARE(client.Evaluate(kScript + QStringLiteral("\nvar left = 1;")).kind, QByteArray("done"));
    ScriptHostClient::Answer failure;
    QVERIFY(client.Series(QStringLiteral("Next"), QStringLiteral("Valid"), 2, QStringLiteral("A"), failure));
    QCOMPARE(client.Receive().text, QStringLiteral("B"));
    const qint64 pid = client.ProcessId();
    QVERIFY(pid > 0);
    QVERIFY(client.Renew(3, 2000));
    QCOMPARE(client.ProcessId(), pid);
    QCOMPARE(client.Evaluate(QStringLiteral("function Probe(n) { return typeof left + typeof Next; }")).kind,
             QByteArray("done"));
    QCOMPARE(client.Call(QStringLiteral("Probe"), QString()).text, QStringLiteral("undefinedundefined"));
}

// Renewing wants no more of the series: the host stops making it instead
// of making all the numbers asked for first.
void tst_ScriptHostClient::renewCutsTheSeriesShort()
{
    ScriptHostClient client(2000);
    QCOMPARE(client.Evaluate(QStringLiteral("function Slow(n) { var end = Date.now() + 20; while (Date.now() < end) {}"
                                            " return n + 'x'; }\n"
                                            "function Valid(n) { return true; }"))
                 .kind,
             QByteArray("done"));
    ScriptHostClient::Answer failure;
    // Ten seconds' worth of numbers.
    const int count = 500;
    QVERIFY(client.Series(QStringLiteral("Slow"), QStringLiteral("Valid"), count, QStringLiteral("A"), failure));
    QCOMPARE(client.Receive().text, QStringLiteral("Ax"));
    const qint64 pid = client.ProcessId();
    QVERIFY(client.Renew(2 * count - 1, 2000));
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
    QCOMPARE(client.Renew(0, 2000), renews);
    QCOMPARE(client.IsRunning(), renews);
}

QTEST_GUILESS_MAIN(tst_ScriptHostClient)
#include "tst_ScriptHostClient.moc"
