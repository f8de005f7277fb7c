/*
 * Decodes picture bytes through checks that can each end the work with a verdict: file size,
 * signature, declared size, expected memory, then the decoded result. Decode runs the cheap ones
 * first, and Checked repeats the size tests on the real pixels, which need not match what the
 * header declared.
 */
#include "decoderhost/PictureDecoding.h"

#include "platform/picturegate/PictureWire.h"

#include <QBuffer>
#include <QImageReader>

namespace Zentrova {
namespace decoderhost {

namespace {

using picture::PictureGate;

// Works from size and format alone, so it serves before decoding as well as after.
qint64 DecodedBytes(const QSize &size, QImage::Format format)
{
    return picture::PictureWire::LineBytes(format, size.width()) * size.height();
}

// The pixels as Qt decoded them, or in a whitelisted format, when within
// the bounds; the verdict otherwise.
PictureGate::Verdict Checked(QImage &image)
{
    if (image.isNull())
        return PictureGate::Unreadable;
    if (picture::PictureWire::JudgeSize(image.size()) != PictureGate::Fits)
        return PictureGate::TooLarge;
    // Conversion can change the bytes per pixel, so the memory test has to follow it.
    if (!picture::PictureWire::Whitelisted(image.format()))
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return DecodedBytes(image.size(), image.format()) > PictureGate::kMaxDecodedBytes ? PictureGate::TooLarge
                                                                                     : PictureGate::Fits;
}

} // namespace

PictureDecoding PictureDecoding::Decode(const QByteArray &bytes)
{
    PictureDecoding decoding;
    if (bytes.size() > PictureGate::kMaxFileBytes) {
        decoding.verdict = PictureGate::TooLarge;
        return decoding;
    }
    decoding.source = picture::PictureWire::SourceOf(bytes);
    if (decoding.source < 0) {
        // Empty input has no signature either, but counts as unreadable instead of as a wrong
        // format.
        decoding.verdict = bytes.isEmpty() ? PictureGate::Unreadable : PictureGate::WrongFormat;
        return decoding;
    }
    // Wraps the bytes without copying them, so they must outlive the buffer and reader, as they do
    // within this call.
    QByteArray unshared = QByteArray::fromRawData(bytes.constData(), bytes.size());
    QBuffer buffer(&unshared);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture::PictureWire::kSourceFormats[decoding.source]);
    // Keeps Qt from trying other formats than the one the signature named.
    reader.setAutoDetectImageFormat(false);
    decoding.declared = reader.size();
    decoding.verdict = picture::PictureWire::JudgeSize(decoding.declared);
    // Judged by what the format decodes to before a pixel is: sixteen bits a
    // sample take twice the bytes.
    if (decoding.verdict == PictureGate::Fits
        && DecodedBytes(decoding.declared, reader.imageFormat()) > PictureGate::kMaxDecodedBytes)
        decoding.verdict = PictureGate::TooLarge;
    if (decoding.verdict != PictureGate::Fits)
        return decoding;
    decoding.image = reader.read();
    decoding.verdict = Checked(decoding.image);
    if (decoding.verdict != PictureGate::Fits)
        decoding.image = QImage();
    return decoding;
}

} // namespace decoderhost
} // namespace Zentrova
