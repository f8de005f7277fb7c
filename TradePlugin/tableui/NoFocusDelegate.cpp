/*
 * Draws the order list's cells through the base delegate, then puts a small picture over the order
 * number of rows whose kStoreOrderRole text names a warehouse order.
 */
#include "TradePlugin/tableui/NoFocusDelegate.h"

#include "TradePlugin/table/TableInfo.h"

#include <QPainter>

// The resources of a static library are registered by name, outside any namespace.
static void InitTradeTableUiResources()
{
    Q_INIT_RESOURCE(tradetableui);
}

namespace Zentrova {
namespace trade {

namespace {

const int kStoreOrderRole = Qt::UserRole + 1;
const QSize kMarkSize(13, 14);
const int kMarkRightInset = 20;

} // namespace

NoFocusDelegate::NoFocusDelegate(QObject *parent)
    : NoFocusTableViewDelegate(parent)
{
    // The picture lives in the library's own resources, so these must be registered before the
    // load below can find it.
    InitTradeTableUiResources();
    m_mark.load(QStringLiteral(":/images/store_order.png"));
}

void NoFocusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    NoFocusTableViewDelegate::paint(painter, option, index);
    if (index.column() == kColumnOrderId
        && index.data(kStoreOrderRole).toString().trimmed() == tr("岚仓订单"))
        painter->drawPixmap(MarkRect(option.rect), m_mark);
}

QRect NoFocusDelegate::MarkRect(const QRect &cell)
{
    // right() is the last pixel inside the cell, hence the + 1. A cell at 0,0 of 100 by 35 puts
    // the mark at x 99 + 1 - 20 = 80 and y 17 - 7 = 10.
    return QRect(QPoint(cell.right() + 1 - kMarkRightInset, cell.top() + cell.height() / 2 - 7), kMarkSize);
}

} // namespace trade
} // namespace Zentrova
