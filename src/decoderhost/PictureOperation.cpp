#include "decoderhost/PictureOperation.h"

#include "decoderhost/PictureDecoding.h"
#include "decoderhost/RefusedAnswer.h"
#include "platform/picturegate/PictureWire.h"

#include <memory>

namespace Zentrova {
namespace decoderhost {

void AnswerPicture(QByteArray &bytes, boundedhost::HostAnswer &answer)
{
    const PictureDecoding decoding = PictureDecoding::Decode(bytes);
    // The picture's bytes are no longer needed while its pixels go out.
    bytes = QByteArray();
    if (decoding.verdict != picture::PictureGate::Fits) {
        AnswerRefused(decoding, answer);
        return;
    }
    const QImage &image = decoding.image;
    const QVector<QRgb> colours = image.colorTable();
    const picture::PictureWire::PictureHead head{quint32(image.width()),        quint32(image.height()),
                                                 quint32(image.format()),       quint32(image.bytesPerLine()),
                                                 quint32(colours.size()),       quint32(decoding.source)};
    answer.Set(picture::PictureWire::kPicture);
    answer.AppendCopy(&head, int(sizeof head));
    // Written from where Qt decoded them, held until they are.
    answer.AppendHeld(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes(),
                      std::make_shared<const QImage>(image));
    answer.AppendCopy(colours.constData(), colours.size() * int(sizeof(QRgb)));
}

} // namespace decoderhost
} // namespace Zentrova
