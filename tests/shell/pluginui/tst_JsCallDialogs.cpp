/*
 * Runs the download dialog once per data row, for a served text, a 404 and a held reply that is
 * cancelled, and checks which callback is made. Each run sets a route on the shared fake server,
 * queues an answer for the dialog, starts the download and reads what the callbacks noted. The
 * answer is queued first, because the outcome is checked as soon as RunDownload() returns.
 */
#include "shell/pluginui/JsCallDialogs.h"
#include "support/FakeHttpResponse.h"
#include "support/FakeHttpServer.h"
#include "support/ModalAnswers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::Plugin::JsCallDialogs;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;
using Zentrova::test::ModalAnswers;

// QtTest keeps column values by meta type, so addColumn and QFETCH need this type declared.
Q_DECLARE_METATYPE(FakeHttpResponse)

// The download dialog a web plug-in's "download_file" runs, against a real
// HTTP server: its outcome reaches the bridge's callbacks before it closes.
class tst_JsCallDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void downloadOutcomeIsReported_data();
    void downloadOutcomeIsReported();

private:
    FakeHttpServer m_server;
    QTemporaryDir m_dir;
};

void tst_JsCallDialogs::initTestCase()
{
    QVERIFY(m_server.Listen());
    QVERIFY(m_dir.isValid());
}

void tst_JsCallDialogs::downloadOutcomeIsReported_data()
{
    QTest::addColumn<FakeHttpResponse>("response");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("downloaded") << FakeHttpResponse::Text("报表内容") << false << QStringLiteral("finished 1");
    QTest::newRow("failed") << FakeHttpResponse::Text("gone", 404) << false << QStringLiteral("finished 0");
    QTest::newRow("cancelled") << FakeHttpResponse::Hold() << true << QStringLiteral("canceled");
}

void tst_JsCallDialogs::downloadOutcomeIsReported()
{
    QFETCH(FakeHttpResponse, response);
    QFETCH(bool, cancel);
    QFETCH(QString, outcome);
    const QString served = QStringLiteral("/files/report.xls");
    m_server.Route("GET", served, response);
    // The row's tag names the file, so a row cannot find what another one downloaded: the first
    // row writes downloaded.xls.
    const QString target = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".xls"));
    QWidget parent;
    JsCallDialogs dialogs(&parent);
    QStringList reported;
    ModalAnswers answers;
    answers.Then(cancel ? ModalAnswers::CancelDownload(m_server, served) : ModalAnswers::FinishDownload());
    dialogs.RunDownload(
        m_server.Url(served), target,
        [&reported](bool success, const QString &path) {
            // A finish notes two entries, outcome then path, while a cancel notes one. Index 0 is
            // therefore the outcome in both cases.
            reported << QStringLiteral("finished %1").arg(int(success)) << path;
        },
        [&reported] { reported << QStringLiteral("canceled"); });
    QCOMPARE(answers.Pending(), 0);
    // value(0) gives an empty string when no callback ran, so that case fails the comparison
    // instead of reading past the list.
    QCOMPARE(reported.value(0), outcome);
    if (outcome == QLatin1String("finished 1")) {
        QCOMPARE(reported.value(1), target);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("报表内容"));
    }
}

QTEST_MAIN(tst_JsCallDialogs)
#include "tst_JsCallDialogs.moc"
