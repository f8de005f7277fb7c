#pragma once

#include "platform/picturegate/PictureGate.h"

#include <QByteArray>
#include <QSize>

namespace Zentrova {
namespace picture {

// What walking a picture's structure found: its format and size, what
// decoding it takes, and the bytes the decoder is given (a PNG without its
// ancillary chunks, the others as they came).
struct PictureStructure
{
    PictureGate::Verdict verdict = PictureGate::Unreadable;
    QByteArray format;
    QSize size;
    qint64 decodedBytes = 0;
    QByteArray decodable;

    static PictureStructure Refused(PictureGate::Verdict why)
    {
        PictureStructure refused;
        refused.verdict = why;
        return refused;
    }
};

// The walk of the format the signature names; WrongFormat for any other.
PictureStructure WalkStructure(const QByteArray &bytes);

PictureStructure WalkJpeg(const QByteArray &bytes);
PictureStructure WalkPng(const QByteArray &bytes);
PictureStructure WalkGif(const QByteArray &bytes);
PictureStructure WalkBmp(const QByteArray &bytes);

} // namespace picture
} // namespace Zentrova
