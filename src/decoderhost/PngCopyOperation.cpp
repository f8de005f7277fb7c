#include "decoderhost/PngCopyOperation.h"

#include "decoderhost/PictureDecoding.h"
#include "decoderhost/RefusedAnswer.h"
#include "platform/picturegate/PictureWire.h"

#include <QBuffer>
#include <QImageWriter>

namespace Zentrova {
namespace decoderhost {

namespace {

// Qt gives zlib level (100 - quality) * 9 / 91: level 1, the fastest that
// compresses, makes a photo half the stored size in twice the time of
// storing; the next levels cost twice that again for a few percent less.
const int kLevelOneQuality = 80;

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
        writer.setQuality(kLevelOneQuality);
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
