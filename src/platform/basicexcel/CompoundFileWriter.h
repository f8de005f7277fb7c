#pragma once

#include <QByteArray>

namespace Zentrova {
namespace excel {

// Packs one workbook stream into a compound file of 512-byte sectors: the
// stream is padded to the mini-stream cutoff so it always lies in the FAT,
// and FAT sectors past the header's 109 are reached through DIFAT sectors.
class CompoundFileWriter
{
public:
    static QByteArray Build(const QByteArray &workbookStream);
};

} // namespace excel
} // namespace Zentrova
