#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QPair>
#include <QString>
#include <QVarLengthArray>

#include <memory>
#include <vector>

namespace Zentrova {
namespace trade {

// One row of the order table: the order, the lower-cased cell texts the
// filters have asked for so far (kept until the order changes), and where
// views show it.
struct TradeRow
{
    explicit TradeRow(ORDER_LIST_STRUCT order) : order(std::move(order)) {}

    void SetOrder(const ORDER_LIST_STRUCT &changed)
    {
        order = changed;
        lowered.clear();
    }

    ORDER_LIST_STRUCT order;
    // Room for two columns in place: the first filter pass over a long list
    // allocates nothing per row.
    QVarLengthArray<QPair<int, QString>, 2> lowered;
    // The view row; -1 while the filters hide it or it waits to be announced.
    int shownRow = -1;
};

using TradeRowList = std::vector<std::unique_ptr<TradeRow>>;

} // namespace trade
} // namespace Zentrova
