#pragma once

#include "TradePlugin/table/TableInfo.h"

#include <QList>
#include <QMap>

namespace Zentrova {
namespace trade {

// The order list's column layout rules that do not need a screen, read from
// the columns' records.
class TradeColumnLayout
{
public:
    // The columns the list hides from a merchant of this user type.
    static QList<int> AlwaysHidden(int userType, const TableInfo &columns = *TableInfo::Instance());
    // Column -> width while no layout holds it, by the width the screen
    // offers; a column that keeps the header's own is left out.
    static QMap<int, int> DefaultWidths(int availableWidth, const TableInfo &columns = *TableInfo::Instance());
};

} // namespace trade
} // namespace Zentrova
