/*
 * Measures the wrapped text on the target device and gives way in two stages: first the font
 * shrinks in half-point steps, then, at the smallest size reached, lines are dropped from the end.
 * If no shortened text fits either, the whole value comes back in that smallest font.
 */
#include "TradePlugin/printing/LabelFit.h"

#include <QObject>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>

namespace Zentrova {
namespace trade {

namespace {

const qreal kPointStep = 0.5;
const QString kLineBreak = QStringLiteral("\r\n");

qreal Height(const QFont &font, QPaintDevice *device, qreal width, const QString &text)
{
    // The huge height leaves only the width as a limit, so the result is the height the text
    // needs.
    const QRectF unbounded(0, 0, width, 1e9);
    return QFontMetricsF(font, device).boundingRect(unbounded, Qt::TextWrapAnywhere, text).height();
}

QFont Smaller(const QFont &font, QPaintDevice *device, qreal width, qreal room, const QString &text)
{
    QFont smaller = font;
    // The next size is tested, not the present one: 7 points may go to 6.5 and 6, but never below.
    // A font sized in pixels reports -1 points and stays as it is.
    while (smaller.pointSizeF() - kPointStep >= LabelFit::kLeastPoints
           && Height(smaller, device, width, text) > room)
        smaller.setPointSizeF(smaller.pointSizeF() - kPointStep);
    return smaller;
}

} // namespace

LabelFit::Fitted LabelFit::Fit(const QFont &font, const QString &value, qreal width, qreal room,
                               QPaintDevice *device)
{
    const QFont smaller = Smaller(font, device, width, room, value);
    if (Height(smaller, device, width, value) <= room)
        return {smaller, value};
    const QStringList lines = value.split(QRegularExpression(QStringLiteral("\\r?\\n")), Qt::SkipEmptyParts);
    // With five lines and three kept, the last line counts two more. Empty lines were dropped by
    // the split and are not counted.
    for (int kept = lines.size() - 1; kept > 0; --kept) {
        const QString text = lines.mid(0, kept).join(kLineBreak) + kLineBreak + MoreLinesText(lines.size() - kept);
        if (Height(smaller, device, width, text) <= room)
            return {smaller, text};
    }
    return {smaller, value};
}

QString LabelFit::MoreLinesText(int count)
{
    return QObject::tr("…另有%1行").arg(count);
}

} // namespace trade
} // namespace Zentrova
