#pragma once

#include <QByteArray>

namespace Zentrova {
namespace test {

// 7z archives crafted byte by byte, their checksums right, whose headers
// declare more than they hold: built at once, a few hundred bytes each.

// A header encoded in a folder that declares 1.5 GiB, which the engine would
// take at once to decode it into.
QByteArray HugeEncodedHeader();
// One solid block declaring 8 GiB of filler outside the templates and a
// template of 64 bytes after it, "Templates/a/template.ini", which only
// decoding the filler reaches.
QByteArray TemplateBehindSolidFiller();

} // namespace test
} // namespace Zentrova
