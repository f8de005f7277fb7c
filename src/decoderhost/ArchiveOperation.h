#pragma once

#include "platform/boundedhost/HostAnswer.h"

#include <QByteArray>

namespace Zentrova {
namespace decoderhost {

// ArchiveWire's "unpack 7z": the archive unpacked by ExtractArchive, in the
// host, its lines answered whichever way it went.
void AnswerUnpack(QByteArray &body, boundedhost::HostAnswer &answer);

} // namespace decoderhost
} // namespace Zentrova
