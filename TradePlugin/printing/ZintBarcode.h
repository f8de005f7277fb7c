#pragma once

#include <QString>

class QPainter;
class QRectF;

namespace Zentrova {
namespace trade {

// Code 128 symbols painted from libzint's vector output: Debian ships zint's
// Qt class only inside its GUI program.
class ZintBarcode
{
public:
    // The symbol with its text below fills the box as far as its aspect
    // allows: bars as tall as the box leaves room for, centred. False, logged,
    // when the encoder refuses the text; nothing is drawn then.
    static bool Draw(QPainter *painter, const QRectF &box, const QString &text);
};

} // namespace trade
} // namespace Zentrova
