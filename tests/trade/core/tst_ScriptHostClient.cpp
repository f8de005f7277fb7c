#include "TradePlugin/core/ScriptHostClient.h"

#include <QtTest>

using Zentrova::trade::ScriptHostClient;

class tst_ScriptHostClient : public QObject
{
    Q_OBJECT

private slots:
    void seriesAnswersInOrder();
    void runAheadEndsTheHostWithoutBeingWaitedFor();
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

QTEST_GUILESS_MAIN(tst_ScriptHostClient)
#include "tst_ScriptHostClient.moc"
