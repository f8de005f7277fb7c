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
// templates. A file of a few bytes may declare gigabytes, hide a compressed
// bomb in a text chunk or ask a decoder for thousands of passes, so the
// bytes are judged by what decoding them costs: only JPEG, PNG, GIF and BMP,
// known by their signatures, are taken; their structure is walked before any
// decoder sees them (JPEG scans, PNG chunks and the rows its stream inflates
// to, GIF screen and frames, BMP headers against the file); then they are
// decoded with the format forced and the result must be the size declared.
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

    // The size the structure declares, walked without decoding; invalid when
    // it tells none or the format is not taken.
    static QSize DeclaredSize(QIODevice *device);
    static Verdict Judge(const QSize &declared);
    // Whether the picture passes the bounded decoder.
    static Verdict JudgeBytes(const QByteArray &picture);
    static Verdict JudgeFile(const QString &path);
    // The picture decoded once, within the bounds; a null image when refused.
    static CheckedPicture Load(const QByteArray &bytes);
    static CheckedPicture LoadFile(const QString &path);
    // The picture re-encoded from its checked pixels as a plain PNG (no
    // ancillary chunks, the first frame of an animation): what a web page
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
