#pragma once

#include "platform/picturegate/PictureGate.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace Zentrova {
namespace decoderhost {

// A picture from outside decoded as Qt reads its format, known by its
// signature alone, in whichever form Qt takes: the declared size is judged
// before any pixel is decoded, the result after. What the decoding costs
// beyond that is the system's to bound: this runs in the decoder host.
struct PictureDecoding
{
    picture::PictureGate::Verdict verdict = picture::PictureGate::Unreadable;
    QImage image;
    // The index of the source's format in PictureWire::kSourceFormats.
    int source = -1;
    // What the picture declares, when it told a size.
    QSize declared;

    static PictureDecoding Decode(const QByteArray &bytes);
};

} // namespace decoderhost
} // namespace Zentrova
