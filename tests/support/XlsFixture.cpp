/*
 * Reads and writes Excel workbooks for tests by handing the work to a Python script that stays
 * running. A request is one line of JSON on the script's input, and its answer one line on its
 * output with "ok", "output" and "error". The calls are synchronous and share one process, so they
 * belong to a single thread, and a QCoreApplication must exist first to own it.
 */
#include "support/XlsFixture.h"

#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>

namespace Zentrova {
namespace test {

namespace {

// The limit for each wait for more data, not for the whole answer.
const int kAnswerMs = 120000;

// Becomes null by itself when the application object deletes the process, so later checks never
// see a dangling pointer.
QPointer<QProcess> g_server;

void EndServer()
{
    if (!g_server)
        return;
    // The end of its input tells the script to finish; the wait gives it up to five seconds before
    // the process object is destroyed.
    g_server->closeWriteChannel();
    g_server->waitForFinished(5000);
}

// Debian's own interpreter, which has python3-xlwt and python3-xlrd whatever
// else is first on the path; one for the whole test program, since starting it
// with its modules costs more than writing or reading a small workbook.
QProcess *Server()
{
    if (g_server && g_server->state() == QProcess::Running)
        return g_server;
    // Reached with no process yet or with one that has ended or been killed; deleting null does
    // nothing.
    delete g_server;
    g_server = new QProcess(QCoreApplication::instance());
    // Python's error output goes to the test's own, so only answers arrive on the channel read
    // here.
    g_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    g_server->start(QStringLiteral("/usr/bin/python3"),
                    {QDir(SourceDir()).filePath(QStringLiteral("tests/support/xls_fixture.py")), QStringLiteral("serve")});
    static bool routine = false;
    if (!routine) {
        qAddPostRoutine(EndServer);
        routine = true;
    }
    return g_server;
}

QByteArray RunFixtureScript(const QStringList &arguments, const QByteArray &input, bool &ok)
{
    ok = false;
    QProcess *server = Server();
    const QJsonObject request{{QStringLiteral("args"), QJsonArray::fromStringList(arguments)},
                              {QStringLiteral("input"), QString::fromUtf8(input)}};
    // Compact JSON escapes line breaks inside strings, so the one added here is the only one and
    // marks the request's end.
    server->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    while (!server->canReadLine()) {
        if (!server->waitForReadyRead(kAnswerMs)) {
            qWarning("xls_fixture.py gave no answer: %s", qPrintable(server->errorString()));
            // A late answer would otherwise be read as the reply to the next request. Once this
            // process is dead, the next call starts a new one.
            server->kill();
            server->waitForFinished();
            return QByteArray();
        }
    }
    const QJsonObject answer = QJsonDocument::fromJson(server->readLine()).object();
    ok = answer.value(QStringLiteral("ok")).toBool();
    if (!ok)
        qWarning("xls_fixture.py: %s", qPrintable(answer.value(QStringLiteral("error")).toString()));
    return answer.value(QStringLiteral("output")).toString().toUtf8();
}

} // namespace

bool WriteXls(const QString &path, const QJsonArray &sheets)
{
    bool ok = false;
    RunFixtureScript({QStringLiteral("write"), path},
                     QJsonDocument(QJsonObject{{QStringLiteral("sheets"), sheets}}).toJson(), ok);
    return ok;
}

bool WriteXlsKind(const QString &kind, const QString &path)
{
    bool ok = false;
    RunFixtureScript({QStringLiteral("kind"), kind, path}, QByteArray(), ok);
    return ok;
}

QJsonObject ReadXlsWithXlrd(const QString &path)
{
    bool ok = false;
    const QByteArray dump = RunFixtureScript({QStringLiteral("dump"), path}, QByteArray(), ok);
    return ok ? QJsonDocument::fromJson(dump).object() : QJsonObject();
}

QJsonArray FirstSheetRowsWithXlrd(const QString &path)
{
    // Missing keys and an empty sheet list turn into empty JSON values along the chain, so a
    // failed read ends as an empty array.
    return ReadXlsWithXlrd(path)
        .value(QStringLiteral("sheets"))
        .toArray()
        .at(0)
        .toObject()
        .value(QStringLiteral("cells"))
        .toArray();
}

QJsonObject ReadXlsLayoutWithXlrd(const QString &path)
{
    bool ok = false;
    const QByteArray dump = RunFixtureScript({QStringLiteral("layout"), path}, QByteArray(), ok);
    return ok ? QJsonDocument::fromJson(dump).object() : QJsonObject();
}

} // namespace test
} // namespace Zentrova
