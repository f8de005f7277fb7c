#pragma once

#include "platform/boundedhost/HostAnswer.h"

#include <QByteArray>

namespace Zentrova {
namespace decoderhost {

// "picture": the picture's bytes in; its checked pixels out as
// PictureWire's "picture", or "refused" with the verdict.
void AnswerPicture(QByteArray &bytes, boundedhost::HostAnswer &answer);

} // namespace decoderhost
} // namespace Zentrova
