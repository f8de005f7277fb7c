#pragma once

#include <QList>
#include <QMap>

namespace Zentrova {
namespace trade {

// The order list's column layout rules that do not need a screen.
class TradeColumnLayout
{
public:
    // "客户类型" and "失败原因" always, and "配送中心" for a QSA merchant
    // (user types 0 and 911), "配送区域" for the others.
    static QList<int> AlwaysHidden(int userType);
    // Column -> width while no layout is stored, by the width the screen
    // offers; "配送区域" keeps the header's own.
    static QMap<int, int> DefaultWidths(int availableWidth);
    // A stored width of 0 or less shows as 100.
    static int ShownWidth(int storedWidth);
};

} // namespace trade
} // namespace Zentrova
