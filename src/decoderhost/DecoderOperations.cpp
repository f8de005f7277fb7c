/*
 * Builds the table that pairs operation names with their handlers, which main hands to the host
 * server.
 */
#include "decoderhost/DecoderOperations.h"

#include "decoderhost/ArchiveOperation.h"
#include "decoderhost/PictureOperation.h"
#include "decoderhost/PngCopyOperation.h"
#include "platform/picturegate/PictureWire.h"
#include "platform/sevenzip/ArchiveWire.h"

namespace Zentrova {
namespace decoderhost {

std::vector<boundedhost::HostServer::Operation> DecoderOperations()
{
    // Handlers share one signature: a body they may change and an answer to fill.
    return {
        {picture::PictureWire::kPicture, &AnswerPicture},
        {picture::PictureWire::kPngCopy, &AnswerPngCopy},
        {archive::ArchiveWire::kUnpack, &AnswerUnpack},
    };
}

} // namespace decoderhost
} // namespace Zentrova
