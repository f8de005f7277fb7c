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
    // A walked picture of size, judged by its pixels; four bytes a pixel decoded.
    static PictureStructure Walked(const QByteArray &format, const QSize &size, const QByteArray &decodable)
    {
        PictureStructure walked;
        walked.format = format;
        walked.size = size;
        walked.verdict = PictureGate::Judge(size);
        walked.decodedBytes = qint64(size.width()) * size.height() * 4;
        walked.decodable = decodable;
        return walked;
    }
};

// The bytes a walk reads and where it stands in them.
struct ByteWalk
{
    ByteWalk(const QByteArray &bytes, int start)
        : data(reinterpret_cast<const uchar *>(bytes.constData()))
        , size(bytes.size())
        , pos(start)
    {
    }

    const uchar *data;
    int size;
    int pos;
};

// A picture cut short after its first frame or scan still shows: a walk that
// went wrong after `parts` of them ends as a fit, other refusals stand.
inline PictureGate::Verdict EndedAfter(PictureGate::Verdict verdict, int parts)
{
    return verdict == PictureGate::Unreadable && parts > 0 ? PictureGate::Fits : verdict;
}

// The walk of the format the signature names; WrongFormat for any other.
PictureStructure WalkStructure(const QByteArray &bytes);

PictureStructure WalkJpeg(const QByteArray &bytes);
PictureStructure WalkPng(const QByteArray &bytes);
PictureStructure WalkGif(const QByteArray &bytes);
PictureStructure WalkBmp(const QByteArray &bytes);

} // namespace picture
} // namespace Zentrova
