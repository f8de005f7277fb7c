#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace Zentrova {
namespace trade {

// How a platform label's value fits the room it has down to the next item:
// in its own font; else smaller, down to a size still legible on a label
// printer; else its first lines and a last one that says how many more
// there are. A label is blank paper, but what runs on covers the next item.
class LabelFit
{
public:
    // Points.
    static constexpr qreal kLeastPoints = 6;

    struct Fitted
    {
        QFont font;
        QString text;
    };
    // Width and room in device pixels of the device that measures. A single
    // line too long even then stays whole: the caller clips it to the room.
    static Fitted Fit(const QFont &font, const QString &value, qreal width, qreal room, QPaintDevice *device);
    static QString MoreLinesText(int count);
};

} // namespace trade
} // namespace Zentrova
