/*
 * Writes a refusal as a fixed head holding the verdict and the declared width and height.
 */
#include "decoderhost/RefusedAnswer.h"

#include "platform/picturegate/PictureWire.h"

namespace Zentrova {
namespace decoderhost {

void AnswerRefused(const PictureDecoding &decoding, boundedhost::HostAnswer &answer)
{
    // A default QSize is -1 by -1, which would go out as 4294967295, so zeros are sent instead.
    const bool told = decoding.declared.isValid();
    const picture::PictureWire::RefusedHead head{quint32(decoding.verdict),
                                                 told ? quint32(decoding.declared.width()) : 0,
                                                 told ? quint32(decoding.declared.height()) : 0};
    answer.Set(picture::PictureWire::kRefused);
    answer.AppendCopy(&head, int(sizeof head));
}

} // namespace decoderhost
} // namespace Zentrova
