#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

namespace Zentrova {
namespace trade {

// What the field tree's drag row carries to the canvas: the type of the item
// it makes and where the pointer held the row, on a stream of Qt 4.8's format.
struct TemplateDropData
{
    static const char kMimeType[];

    QString type;
    QPoint hotSpot;
    QPoint toBottomRight;

    QByteArray ToBytes() const;
    static TemplateDropData FromBytes(const QByteArray &bytes);
};

} // namespace trade
} // namespace Zentrova
