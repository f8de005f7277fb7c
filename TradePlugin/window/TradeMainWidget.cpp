#include "TradePlugin/window/TradeMainWidget.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/query/OrderListCells.h"
#include "TradePlugin/window/OrderDownloadBar.h"
#include "common/utils/ZLog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

TradeMainWidget::TradeMainWidget(QWidget *parent)
    : PluginWidgetBase(parent)
    , m_refresh(new QPushButton(tr("刷新"), this))
    , m_count(new QLabel(this))
    , m_table(new QTableWidget(this))
{
    setObjectName(QStringLiteral("TradeMainWidget"));
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_table->setObjectName(QStringLiteral("orderTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->setColumnCount(OrderListCells::Titles().size());
    m_table->setHorizontalHeaderLabels(OrderListCells::Titles());
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto *downloads = new OrderDownloadBar(this);
    downloads->SetCurrentOrder([this] { return SelectedOrderId(); });
    connect(downloads, &OrderDownloadBar::OrdersChanged, this, &TradeMainWidget::Refresh);
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_refresh);
    bar->addWidget(downloads);
    bar->addWidget(m_count);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_table);
    connect(m_refresh, &QPushButton::clicked, this, &TradeMainWidget::Refresh);
    Refresh();
}

void TradeMainWidget::Refresh()
{
    QList<ORDER_LIST_STRUCT> rows;
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(OrderListCells::NewestFirst(), rows))
        ZLOG_ERROR("trade", tr("查询订单列表失败！"));
    m_table->setRowCount(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList texts = OrderListCells::Texts(rows.at(row));
        for (int column = 0; column < texts.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(texts.at(column)));
    }
    m_table->resizeColumnsToContents();
    m_count->setText(tr("共%1个订单").arg(rows.size()));
}

qint64 TradeMainWidget::SelectedOrderId() const
{
    const QTableWidgetItem *number = m_table->item(m_table->currentRow(), 0);
    return number ? number->text().toLongLong() : 0;
}

} // namespace trade
} // namespace Zentrova
