#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QIODevice;

namespace Zentrova {
namespace picture {

// The one door for pictures from outside: those of descriptions, chosen in
// the editor, imported, pushed with messages and of templates. A picture's
// header declares the size it takes once decoded, and a file of a few bytes
// may declare gigabytes, which a decoder allocates and fills. The size is
// read from the header alone, and a picture past the bound is refused before
// any of it is decoded.
class PictureGate
{
public:
    // An A4 page at 400 dpi; 64 MiB decoded.
    static constexpr qint64 kMaxPixels = qint64(16) << 20;

    enum Verdict { Fits, TooLarge, Unreadable };

    // The size the header declares; invalid when it tells none. Reads no pixel.
    static QSize DeclaredSize(QIODevice *device);
    static Verdict Judge(const QSize &declared);
    static Verdict JudgeBytes(const QByteArray &picture);
    static Verdict JudgeFile(const QString &path);
    // For the log: which picture was refused and why.
    static QString RefusalText(const QString &name, Verdict verdict);
};

} // namespace picture
} // namespace Zentrova
