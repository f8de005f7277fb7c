#include "platform/picturegate/PictureGate.h"

#include "platform/picturegate/PictureStructure.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace Zentrova {
namespace picture {

namespace {

PictureStructure Walk(const QByteArray &bytes)
{
    if (bytes.size() > PictureGate::kMaxFileBytes)
        return PictureStructure::Refused(PictureGate::TooLarge);
    PictureStructure structure = WalkStructure(bytes);
    if (structure.verdict == PictureGate::Fits && structure.decodedBytes > PictureGate::kMaxDecodedBytes)
        structure.verdict = PictureGate::TooLarge;
    return structure;
}

// The walked format only: no other decoder ever sees the bytes.
QImage Decode(const PictureStructure &structure)
{
    QByteArray bytes(structure.decodable);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer, structure.format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// A regular file within the bound, read whole.
PictureGate::Verdict ReadBounded(const QString &path, QByteArray *bytes)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return PictureGate::Unreadable;
    if (info.size() > PictureGate::kMaxFileBytes)
        return PictureGate::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PictureGate::Unreadable;
    *bytes = file.read(PictureGate::kMaxFileBytes + 1);
    return PictureGate::Fits;
}

CheckedPicture RefusedAs(PictureGate::Verdict verdict)
{
    CheckedPicture refused;
    refused.verdict = verdict;
    return refused;
}

} // namespace

QSize PictureGate::DeclaredSize(QIODevice *device)
{
    const PictureStructure structure = Walk(device->read(kMaxFileBytes + 1));
    return structure.verdict == Fits || structure.verdict == TooLarge ? structure.size : QSize();
}

// A picture without a size of its own could be anything once decoded.
PictureGate::Verdict PictureGate::Judge(const QSize &declared)
{
    if (!declared.isValid() || declared.isEmpty())
        return Unreadable;
    return qint64(declared.width()) * declared.height() > kMaxPixels ? TooLarge : Fits;
}

PictureGate::Verdict PictureGate::JudgeBytes(const QByteArray &picture)
{
    return Load(picture).verdict;
}

PictureGate::Verdict PictureGate::JudgeFile(const QString &path)
{
    return LoadFile(path).verdict;
}

CheckedPicture PictureGate::Load(const QByteArray &bytes)
{
    const PictureStructure structure = Walk(bytes);
    if (structure.verdict != Fits)
        return RefusedAs(structure.verdict);
    CheckedPicture checked;
    checked.image = Decode(structure);
    if (checked.image.isNull() || checked.image.size() != structure.size)
        return RefusedAs(Unreadable);
    checked.verdict = Fits;
    checked.format = structure.format;
    return checked;
}

CheckedPicture PictureGate::LoadFile(const QString &path)
{
    QByteArray bytes;
    const Verdict verdict = ReadBounded(path, &bytes);
    return verdict == Fits ? Load(bytes) : RefusedAs(verdict);
}

QByteArray PictureGate::CheckedCopy(const QByteArray &bytes, Verdict *verdict)
{
    const CheckedPicture checked = Load(bytes);
    *verdict = checked.verdict;
    if (!checked.Passed())
        return QByteArray();
    QByteArray copy;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(checked.image)) {
        *verdict = Unreadable;
        return QByteArray();
    }
    return copy;
}

QString PictureGate::RefusalText(const QString &name, Verdict verdict)
{
    switch (verdict) {
    case TooLarge:
        return QStringLiteral("picture refused, it declares more than %1 pixels or bytes: %2").arg(kMaxPixels).arg(name);
    case WrongFormat:
        return QStringLiteral("picture refused, it is no JPEG, PNG, GIF or BMP: %1").arg(name);
    case TooCostly:
        return QStringLiteral("picture refused, decoding it takes more work than its size needs: %1").arg(name);
    default:
        return QStringLiteral("picture refused, it is broken or tells no size: %1").arg(name);
    }
}

QString PictureGate::ReasonText(Verdict verdict)
{
    switch (verdict) {
    case Fits:
        return QString();
    case TooLarge:
        return QStringLiteral("图片过大，超过1600万像素");
    case WrongFormat:
        return QStringLiteral("图片格式不支持，仅支持JPG、PNG、GIF、BMP");
    case TooCostly:
        return QStringLiteral("图片结构异常，已拒绝加载");
    default:
        return QStringLiteral("图片已损坏或无法识别");
    }
}

} // namespace picture
} // namespace Zentrova
