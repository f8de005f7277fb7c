#include "decoderhost/PngCopyOperation.h"

#include "decoderhost/PictureDecoding.h"
#include "decoderhost/RefusedAnswer.h"
#include "platform/picturegate/PictureWire.h"

#include <QBuffer>
#include <QImageWriter>

namespace Zentrova {
namespace decoderhost {

namespace {

// zlib's fastest level: a copy is made for one showing, not for keeping
// small, and a level or two more costs twice the time for a tenth less.
const int kFastestQuality = 90;

} // namespace

void AnswerPngCopy(QByteArray &bytes, boundedhost::HostAnswer &answer)
{
    PictureDecoding decoding = PictureDecoding::Decode(bytes);
    bytes = QByteArray();
    QByteArray copy;
    if (decoding.verdict == picture::PictureGate::Fits) {
        QBuffer buffer(&copy);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(kFastestQuality);
        if (!writer.write(decoding.image))
            decoding.verdict = picture::PictureGate::Unreadable;
    }
    if (decoding.verdict != picture::PictureGate::Fits) {
        AnswerRefused(decoding, answer);
        return;
    }
    answer.Set(picture::PictureWire::kPngCopy);
    answer.Append(copy);
}

} // namespace decoderhost
} // namespace Zentrova
