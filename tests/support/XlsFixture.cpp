#include "support/XlsFixture.h"

#include "support/TestPaths.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>

namespace Zentrova {
namespace test {

namespace {

// Debian's own interpreter, which has python3-xlwt and python3-xlrd
// whatever else is first on the path.
QByteArray RunFixtureScript(const QStringList &arguments, const QByteArray &input, bool &ok)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QDir(SourceDir()).filePath(QStringLiteral("tests/support/xls_fixture.py"))} + arguments);
    python.write(input);
    python.closeWriteChannel();
    ok = python.waitForFinished(120000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    if (!ok)
        qWarning("xls_fixture.py: %s", python.readAllStandardError().constData());
    return python.readAllStandardOutput();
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
