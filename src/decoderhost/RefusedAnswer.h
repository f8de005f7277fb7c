#pragma once

#include "decoderhost/PictureDecoding.h"
#include "platform/boundedhost/HostAnswer.h"

namespace Zentrova {
namespace decoderhost {

// PictureWire's "refused" with the decoding's verdict and declared size.
void AnswerRefused(const PictureDecoding &decoding, boundedhost::HostAnswer &answer);

} // namespace decoderhost
} // namespace Zentrova
