#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {

// Runs the 7z program of p7zip-full, our independent reader of archives, in
// a UTF-8 locale so that it lists Chinese names as they are; its exit code,
// and its standard output in output.
int Run7z(const QStringList &arguments, QString *output = nullptr);
// The first column's texts below the title row of the one workbook in a
// password archive, unpacked into folder; empty when it does not unpack.
QStringList PackedWorkbookFirstColumn(const QString &archive, const QString &password, const QString &folder);

} // namespace test
} // namespace Zentrova
