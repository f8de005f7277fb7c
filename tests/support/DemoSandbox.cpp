/*
 * Runs the sandbox as a child process and reads single values from the order database in its
 * application folder. Start() gathers output up to the ready line, ReadOutput() then drains what
 * came later, and the destructor ends the process through Stop(). OrderDbValue() is static and
 * works from the folder alone.
 */
#include "support/DemoSandbox.h"

#include "support/BusyMachine.h"
#include "support/TestPaths.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace Zentrova {
namespace test {

namespace {

void WarnNotReady(QProcess &sandbox)
{
    const QString state =
        sandbox.state() != QProcess::NotRunning
            ? QStringLiteral("still running after %1 ms").arg(kProgramStartMs)
            : QStringLiteral("ended: exit code %1, %2").arg(sandbox.exitCode()).arg(sandbox.errorString());
    qWarning("the sandbox did not say ready, %s; its errors: %s", qPrintable(state),
             sandbox.readAllStandardError().constData());
}

} // namespace

DemoSandbox::~DemoSandbox()
{
    Stop();
}

QByteArray DemoSandbox::Start(const QString &appDir, const QByteArray &model)
{
    QStringList arguments{QStringLiteral("--app"), appDir};
    if (!model.isEmpty())
        arguments << QStringLiteral("--model") << QString::fromLatin1(model);
    m_process.start(ToolDir() + QStringLiteral("/sandbox"), arguments);
    // Each read drains the process, so the pieces are joined here and a marker split between two
    // reads is still found.
    QByteArray output;
    (void)QTest::qWaitFor(
        [&] {
            output += m_process.readAllStandardOutput();
            // A process that ended or could not start is NotRunning, which ends the wait before
            // the time-out.
            return output.contains("\nready\n") || m_process.state() == QProcess::NotRunning;
        },
        kProgramStartMs);
    if (!output.contains("\nready\n"))
        WarnNotReady(m_process);
    return output;
}

void DemoSandbox::Stop()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

QByteArray DemoSandbox::ReadOutput()
{
    return m_process.readAllStandardOutput();
}

QVariant DemoSandbox::OrderDbValue(const QString &appDir, const QString &sql)
{
    QVariant value;
    {
        // The inner block destroys query and db before removeDatabase(), which would otherwise
        // warn that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo-orders"));
        db.setDatabaseName(appDir + QStringLiteral("/users/zentrova_demo/plugin/订单管理/Trade.db"));
        QSqlQuery query(db);
        if (db.open() && query.exec(sql) && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo-orders"));
    return value;
}

} // namespace test
} // namespace Zentrova
