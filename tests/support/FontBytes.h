#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace Zentrova {
namespace test {

// A font's tables, each its four-letter tag and its bytes.
using FontTables = QList<QPair<QByteArray, QByteArray>>;

// A TrueType file of tables (checksums left zero: no reader checks them).
QByteArray Sfnt(const FontTables &tables);
// The same tables as a WOFF file, each compressed by zlib when that makes it
// smaller.
QByteArray Woff(const FontTables &tables);
// A WOFF file of one table, a zlib stream of mebibytes MiB of zeros, whose
// directory says it unpacks to `claimed` bytes: a few hundred kilobytes that
// an engine taking the directory at its word allocates a gigabyte for.
QByteArray WoffClaiming(quint32 claimed, int mebibytes);

} // namespace test
} // namespace Zentrova
