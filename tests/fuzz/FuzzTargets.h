#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

class QTemporaryDir;

namespace Zentrova {
namespace fuzz {

// Aborts the run, naming what broke, unless condition holds.
void Require(bool condition, const char *what);
// One scratch folder per process; each run empties what it used.
const QTemporaryDir &Scratch();
bool WriteScratchFile(const QString &path, const QByteArray &input);

// One entry point per parser of outside input. Each feeds the bytes to the
// program's own code and aborts when an outcome breaks what the program relies
// on (a crash or a sanitizer report ends the run on its own). libFuzzer calls
// them millions of times; ctest calls them once per corpus file.
typedef void (*Target)(const QByteArray &input);

void FuzzJsonReader(const QByteArray &input);
void FuzzGzip(const QByteArray &input);
void FuzzExtractDir(const QByteArray &input);
void FuzzLocalFrame(const QByteArray &input);
void FuzzHostFrame(const QByteArray &input);
void FuzzLaunchRecord(const QByteArray &input);
void FuzzHandOver(const QByteArray &input);
void FuzzIni(const QByteArray &input);
void FuzzLogRedaction(const QByteArray &input);
void FuzzPushStream(const QByteArray &input);
void FuzzPullReply(const QByteArray &input);
void FuzzPluginCatalogue(const QByteArray &input);
void FuzzPageCommand(const QByteArray &input);
void FuzzCategoryReply(const QByteArray &input);
void FuzzCsv(const QByteArray &input);
void FuzzXls(const QByteArray &input);
void FuzzOrderMessage(const QByteArray &input);
void FuzzPushedMessages(const QByteArray &input);
void FuzzOrderReply(const QByteArray &input);
void FuzzTemplatePackage(const QByteArray &input);
void FuzzAwbScript(const QByteArray &input);
void FuzzCsvRow(const QByteArray &input);

// Corpus folder names and their targets.
typedef QList<QPair<QString, Target>> TargetTable;
// The target a table gives a corpus folder name; null when unknown.
Target TargetIn(const TargetTable &table, const QString &name);
QStringList NamesIn(const TargetTable &table);

// The target of a corpus folder name ("json", "gzip", ...); null when unknown.
Target TargetNamed(const QString &name);
// Every corpus folder name that has a target.
QStringList TargetNames();

} // namespace fuzz
} // namespace Zentrova
