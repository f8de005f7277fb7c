#pragma once

#include "platform/boundedhost/HostAnswer.h"

#include <QByteArray>

namespace Zentrova {
namespace decoderhost {

// "png": the picture's bytes in; a plain PNG re-encoded from its checked
// pixels out (no ancillary chunks, an animation's first frame), or
// "refused" with the verdict. The program never holds the pixels.
void AnswerPngCopy(QByteArray &bytes, boundedhost::HostAnswer &answer);

} // namespace decoderhost
} // namespace Zentrova
