#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

namespace Zentrova {
namespace picture {

struct CheckedPicture;

// The one door for pictures from outside: those of descriptions, chosen in
// the editor, imported, pushed with messages, of plug-ins, slips and
// templates. A file of a few bytes may declare gigabytes or ask a decoder for
// minutes of work in ways no walk of its structure predicts, so no decoder
// of this process sees the bytes: only JPEG, PNG, GIF and BMP, known by their
// signatures, go to the decoder host (DecoderHosts), which judges the size
// they declare, decodes them in every form Qt reads under the system's
// bounds of address space and CPU time, and hands back the checked pixels;
// these are checked again here and taken as they came. A host that passes
// its limits is ended and replaced: the picture is refused as too costly.
class PictureGate
{
public:
    // An A4 page at 400 dpi; 64 MiB decoded.
    static constexpr qint64 kMaxPixels = qint64(16) << 20;
    // What the pixels of the largest picture take decoded.
    static constexpr qint64 kMaxDecodedBytes = kMaxPixels * 4;
    // No picture within the pixel bound needs a larger file.
    static constexpr qint64 kMaxFileBytes = qint64(64) << 20;

    // Fits is the only pass.
    enum Verdict { Fits, TooLarge, Unreadable, WrongFormat, TooCostly };

    // The size the picture declares, as the decoder host reads it; invalid
    // when it tells none or the format is not taken.
    static QSize DeclaredSize(QIODevice *device);
    static Verdict Judge(const QSize &declared);
    // Whether the picture passes the bounded decoder.
    static Verdict JudgeBytes(const QByteArray &picture);
    static Verdict JudgeFile(const QString &path);
    // The picture decoded once, within the bounds; a null image when refused.
    static CheckedPicture Load(const QByteArray &bytes);
    static CheckedPicture LoadFile(const QString &path);
    // The picture re-encoded from its checked pixels as a plain PNG (no
    // ancillary chunks, the first frame of an animation) by the decoder
    // host, so that this process never holds the pixels: what a web page
    // or a stored copy gets instead of the bytes from outside, which no
    // decoder of ours then sees. Empty when refused, verdict telling why.
    static QByteArray CheckedCopy(const QByteArray &bytes, Verdict *verdict);
    // For the log: which picture was refused and why.
    static QString RefusalText(const QString &name, Verdict verdict);
    // For the merchant, where the picture was meant to show.
    static QString ReasonText(Verdict verdict);
};

struct CheckedPicture
{
    PictureGate::Verdict verdict = PictureGate::Unreadable;
    QImage image;
    // "jpeg", "png", "gif" or "bmp" when it passed.
    QByteArray format;

    bool Passed() const { return verdict == PictureGate::Fits; }
};

} // namespace picture
} // namespace Zentrova
