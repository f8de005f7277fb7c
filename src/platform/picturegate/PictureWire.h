#pragma once

#include "platform/picturegate/PictureGate.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>

namespace Zentrova {
namespace picture {

// What the decoder host answers a picture with, in the body of its frame.
// "picture": a PictureHead, then bytesPerLine × height bytes of pixels (at
// an offset that keeps every format's pixels aligned), then the colour table
// of an indexed picture, four bytes a colour. "png": a plain PNG re-encoded
// from the checked pixels. "refused": a RefusedHead. Both ends are one build.
namespace PictureWire {

struct PictureHead
{
    quint32 width;
    quint32 height;
    // A QImage::Format of the whitelist.
    quint32 format;
    quint32 bytesPerLine;
    quint32 colours;
    // The index of the source's format in SourceFormats.
    quint32 source;
};

struct RefusedHead
{
    quint32 verdict;
    // The size the picture declares, when it told one.
    quint32 width;
    quint32 height;
};

// Read requests.
constexpr const char *kPicture = "picture";
constexpr const char *kPngCopy = "png";
// Kinds of answers.
constexpr const char *kRefused = "refused";

constexpr const char *kSourceFormats[] = {"jpeg", "png", "gif", "bmp"};
constexpr int kSourceCount = 4;

// Fits when a picture of size is within the pixel bound; what
// PictureGate::Judge says, for the host, which links nothing of the gate.
inline PictureGate::Verdict JudgeSize(const QSize &size)
{
    if (!size.isValid() || size.isEmpty())
        return PictureGate::Unreadable;
    return qint64(size.width()) * size.height() > PictureGate::kMaxPixels ? PictureGate::TooLarge : PictureGate::Fits;
}

// The index in kSourceFormats of the format the signature names; -1 for any
// other.
inline int SourceOf(const QByteArray &bytes)
{
    static const struct
    {
        const char *bytes;
        int size;
        int source;
    } kSignatures[] = {
        {"\xFF\xD8\xFF", 3, 0}, {"\x89PNG\r\n\x1A\n", 8, 1}, {"GIF87a", 6, 2}, {"GIF89a", 6, 2}, {"BM", 2, 3},
    };
    for (const auto &signature : kSignatures) {
        if (bytes.startsWith(QByteArray::fromRawData(signature.bytes, signature.size)))
            return signature.source;
    }
    return -1;
}

// The formats Qt decodes the taken pictures to, each as it comes.
inline bool Whitelisted(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

inline int MostColours(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 2;
    case QImage::Format_Indexed8:
        return 256;
    default:
        return 0;
    }
}

// The bytes of a line as QImage lays them out: whole 32-bit words.
inline qint64 LineBytes(QImage::Format format, qint64 width)
{
    return (width * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
}

} // namespace PictureWire

} // namespace picture
} // namespace Zentrova
