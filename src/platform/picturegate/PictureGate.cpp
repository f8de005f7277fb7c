#include "platform/picturegate/PictureGate.h"

#include "platform/boundedhost/DecoderHosts.h"
#include "platform/picturegate/PictureWire.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace Zentrova {
namespace picture {

namespace {

using boundedhost::BoundedHost;
using boundedhost::DecoderHosts;

// What the decoder host answered a request: its body when it answered as
// asked, the verdict of a refusal or of a host that passed its limits.
struct HostReply
{
    PictureGate::Verdict verdict = PictureGate::Unreadable;
    QSize declared;
    QByteArray body;
};

PictureGate::Verdict FirstRefusal(const QByteArray &bytes)
{
    if (bytes.size() > PictureGate::kMaxFileBytes)
        return PictureGate::TooLarge;
    if (PictureWire::SourceOf(bytes) < 0)
        return bytes.isEmpty() ? PictureGate::Unreadable : PictureGate::WrongFormat;
    return PictureGate::Fits;
}

PictureGate::Verdict FailedAs(BoundedHost::Outcome outcome)
{
    // A host that crashed ran out of its memory as often as not.
    return outcome == BoundedHost::NotStarted ? PictureGate::Unreadable : PictureGate::TooCostly;
}

void ReadRefusal(const BoundedHost::View &body, HostReply &reply)
{
    PictureWire::RefusedHead head;
    if (body.size != qint64(sizeof head))
        return;
    std::memcpy(&head, body.data, sizeof head);
    if (head.verdict > PictureGate::Fits && head.verdict <= PictureGate::TooCostly)
        reply.verdict = PictureGate::Verdict(head.verdict);
    if (head.width > 0 && head.width <= 0xFFFF && head.height > 0 && head.height <= 0xFFFF)
        reply.declared = QSize(int(head.width), int(head.height));
}

// Operation on bytes by a pooled host, the bytes let go as soon as they are
// sent (when the caller holds them no more): they and the answer's pixels are
// never held at once.
HostReply Ask(const char *operation, QByteArray bytes, int cpuMs)
{
    HostReply reply;
    std::unique_ptr<BoundedHost> host = DecoderHosts::Take();
    BoundedHost::Outcome outcome = host->Send(operation, bytes.constData(), bytes.size());
    bytes = QByteArray();
    if (outcome == BoundedHost::Answered)
        outcome = host->Await(cpuMs);
    if (outcome != BoundedHost::Answered) {
        reply.verdict = FailedAs(outcome);
    } else if (host->KindIs(operation)) {
        reply.verdict = PictureGate::Fits;
        reply.body = host->TakeBody();
    } else if (host->KindIs(PictureWire::kRefused)) {
        ReadRefusal(host->Body(), reply);
    }
    DecoderHosts::Give(std::move(host));
    return reply;
}

void DeleteBuffer(void *buffer)
{
    delete static_cast<QByteArray *>(buffer);
}

// The pixels the host sent, taken as they lie in the answer once their
// head agrees with them and with the bounds.
CheckedPicture Unpacked(QByteArray body)
{
    using PictureWire::PictureHead;
    CheckedPicture checked;
    PictureHead head;
    if (body.size() < int(sizeof head))
        return checked;
    std::memcpy(&head, body.constData(), sizeof head);
    const QImage::Format format = QImage::Format(head.format);
    if (head.format >= QImage::NImageFormats || !PictureWire::Whitelisted(format)
        || head.source >= quint32(PictureWire::kSourceCount) || head.width > PictureGate::kMaxPixels
        || head.height > PictureGate::kMaxPixels)
        return checked;
    const QSize size(int(head.width), int(head.height));
    const qint64 pixelBytes = qint64(head.bytesPerLine) * head.height;
    if (PictureGate::Judge(size) != PictureGate::Fits || head.bytesPerLine != PictureWire::LineBytes(format, size.width())
        || pixelBytes > PictureGate::kMaxDecodedBytes || head.colours > quint32(PictureWire::MostColours(format))
        || body.size() != qint64(sizeof head) + pixelBytes + head.colours * qint64(sizeof(QRgb)))
        return checked;
    QVector<QRgb> colours(int(head.colours));
    std::memcpy(colours.data(), body.constData() + sizeof head + pixelBytes, colours.size() * sizeof(QRgb));
    auto *held = new QByteArray(std::move(body));
    checked.image = QImage(reinterpret_cast<uchar *>(held->data()) + sizeof head, size.width(), size.height(),
                           int(head.bytesPerLine), format, &DeleteBuffer, held);
    checked.image.setColorTable(colours);
    checked.verdict = PictureGate::Fits;
    checked.format = PictureWire::kSourceFormats[head.source];
    return checked;
}

CheckedPicture RefusedAs(PictureGate::Verdict verdict)
{
    CheckedPicture refused;
    refused.verdict = verdict;
    return refused;
}

CheckedPicture Decoded(QByteArray bytes, QSize *declared = nullptr)
{
    const PictureGate::Verdict first = FirstRefusal(bytes);
    if (first != PictureGate::Fits)
        return RefusedAs(first);
    HostReply reply = Ask(PictureWire::kPicture, std::move(bytes), DecoderHosts::CpuLimitMs);
    if (declared)
        *declared = reply.declared;
    return reply.verdict == PictureGate::Fits ? Unpacked(std::move(reply.body)) : RefusedAs(reply.verdict);
}

// A copy the host made is a PNG of the bound: what a page's decoder sees
// of it is no more than the gate allows.
bool IsBoundedPng(const QByteArray &copy)
{
    const int headerAt = 8;
    if (PictureWire::SourceOf(copy) != 1 || copy.size() < headerAt + 16
        || std::memcmp(copy.constData() + headerAt + 4, "IHDR", 4) != 0)
        return false;
    const uchar *header = reinterpret_cast<const uchar *>(copy.constData()) + headerAt + 8;
    const qint64 width = qFromBigEndian<quint32>(header), height = qFromBigEndian<quint32>(header + 4);
    return width > 0 && height > 0 && width * height <= PictureGate::kMaxPixels;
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

} // namespace

QSize PictureGate::DeclaredSize(QIODevice *device)
{
    QSize declared;
    const CheckedPicture checked = Decoded(device->read(kMaxFileBytes + 1), &declared);
    if (checked.Passed())
        return checked.image.size();
    return checked.verdict == TooLarge ? declared : QSize();
}

// A picture without a size of its own could be anything once decoded.
PictureGate::Verdict PictureGate::Judge(const QSize &declared)
{
    return PictureWire::JudgeSize(declared);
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
    return Decoded(bytes);
}

CheckedPicture PictureGate::LoadFile(const QString &path)
{
    QByteArray bytes;
    const Verdict verdict = ReadBounded(path, &bytes);
    return verdict == Fits ? Decoded(std::move(bytes)) : RefusedAs(verdict);
}

QByteArray PictureGate::CheckedCopy(const QByteArray &bytes, Verdict *verdict)
{
    *verdict = FirstRefusal(bytes);
    if (*verdict != Fits)
        return QByteArray();
    // Decoded and encoded: twice a decoding's time.
    HostReply reply = Ask(PictureWire::kPngCopy, bytes, 2 * DecoderHosts::CpuLimitMs);
    *verdict = reply.verdict == Fits && !IsBoundedPng(reply.body) ? Unreadable : reply.verdict;
    return *verdict == Fits ? reply.body : QByteArray();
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
