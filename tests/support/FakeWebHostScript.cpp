/*
 * Passes a script from a test to the host as a JSON file and reads back the host's log. Write and
 * Read share the same key names, so a key has to change in both.
 */
#include "support/FakeWebHostScript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace Zentrova {
namespace test {

const char FakeWebHostScript::kVariable[] = "ZV_FAKE_WEB_HOST_SCRIPT";

bool FakeWebHostScript::Write(const QString &path) const
{
    QJsonArray list;
    for (const auto &command : commands)
        list.append(QJsonObject{{QStringLiteral("text"), command.first}, {QStringLiteral("origin"), command.second}});
    // The result is stored as its enum number, so the enum's order is part of the format: Crash is
    // 3.
    const QJsonObject root{{QStringLiteral("result"), int(result)},
                           {QStringLiteral("commands"), list},
                           {QStringLiteral("log"), logPath}};
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(QJsonDocument(root).toJson()) > 0;
}

bool FakeWebHostScript::Read(const QString &path, FakeWebHostScript &script)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Text that isn't a JSON object yields an empty one: result 0 (Loaded), no commands and no log
    // path, which makes Read return false.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    script.result = Result(root.value(QStringLiteral("result")).toInt());
    script.logPath = root.value(QStringLiteral("log")).toString();
    // Commands are added to those script already holds, so pass a fresh one.
    for (const QJsonValue &value : root.value(QStringLiteral("commands")).toArray()) {
        const QJsonObject command = value.toObject();
        script.commands.append(qMakePair(command.value(QStringLiteral("text")).toString(),
                                         command.value(QStringLiteral("origin")).toString()));
    }
    return !script.logPath.isEmpty();
}

QStringList FakeWebHostScript::LogLines(const QString &logPath)
{
    // A log not yet written gives an empty list, which lets a test poll for lines.
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace test
} // namespace Zentrova
