#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {

// Readers of our CSV files that share no code with ours.

// The file converted by iconv from GB18030 to UTF-8; "failed: " and iconv's
// complaint when it refuses a byte.
QString IconvFromGb18030(const QString &path);
// The records python3's csv module reads from the file in GB18030; empty
// when python3 fails.
QList<QStringList> PythonCsvRecords(const QString &path);

} // namespace test
} // namespace Zentrova
