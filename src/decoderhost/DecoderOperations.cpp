#include "decoderhost/DecoderOperations.h"

#include "decoderhost/PictureOperation.h"
#include "decoderhost/PngCopyOperation.h"
#include "platform/picturegate/PictureWire.h"

namespace Zentrova {
namespace decoderhost {

std::vector<boundedhost::HostServer::Operation> DecoderOperations()
{
    return {
        {picture::PictureWire::kPicture, &AnswerPicture},
        {picture::PictureWire::kPngCopy, &AnswerPngCopy},
    };
}

} // namespace decoderhost
} // namespace Zentrova
