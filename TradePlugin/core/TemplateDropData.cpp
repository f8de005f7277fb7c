#include "TradePlugin/core/TemplateDropData.h"

#include <QDataStream>

namespace Zentrova {
namespace trade {

const char TemplateDropData::kMimeType[] = "express/dropdata";

QByteArray TemplateDropData::ToBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // the drag format is pinned to the stream version it was made with
    stream.setVersion(QDataStream::Qt_4_8);
    stream << type << hotSpot << toBottomRight;
    return bytes;
}

TemplateDropData TemplateDropData::FromBytes(const QByteArray &bytes)
{
    TemplateDropData data;
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    stream >> data.type >> data.hotSpot >> data.toBottomRight;
    return data;
}

} // namespace trade
} // namespace Zentrova
