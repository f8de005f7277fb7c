#include "TradePlugin/table/TradeColumnLayout.h"

namespace Zentrova {
namespace trade {

QList<int> TradeColumnLayout::AlwaysHidden(int userType, const TableInfo &columns)
{
    QList<int> hidden;
    for (const OrderColumnRecord &column : columns.Records()) {
        if (columns.HiddenFor(column.id, userType))
            hidden << column.id;
    }
    return hidden;
}

// The unit is kept in single precision as the list always had it: at 1920
// pixels it lies just below 1.92, and column 0 gets 143 pixels, not 144.
QMap<int, int> TradeColumnLayout::DefaultWidths(int availableWidth, const TableInfo &columns)
{
    const float unit = float(availableWidth) / 1000;
    QMap<int, int> widths;
    for (const OrderColumnRecord &column : columns.Records()) {
        if (column.width.kind == ColumnWidth::PerMille)
            widths.insert(column.id, int(double(unit) * column.width.value));
        else if (column.width.kind == ColumnWidth::Pixels)
            widths.insert(column.id, column.width.value);
    }
    return widths;
}

} // namespace trade
} // namespace Zentrova
