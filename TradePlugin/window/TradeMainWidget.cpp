#include "TradePlugin/window/TradeMainWidget.h"

#include "TradePlugin/query/OrderListQuery.h"
#include "TradePlugin/table/TableInfo.h"
#include "TradePlugin/table/TradeListLoader.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/TradeTableView.h"
#include "TradePlugin/window/CustomerBar.h"
#include "TradePlugin/window/OrderDownloadBar.h"
#include "TradePlugin/window/ShippingBar.h"
#include "common/utils/ZLog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

TradeMainWidget::TradeMainWidget(QWidget *parent)
    : PluginWidgetBase(parent)
    , m_refresh(new QPushButton(tr("刷新"), this))
    , m_count(new QLabel(this))
    , m_model(new TradeTableModel(this))
    , m_table(new TradeTableView(this))
    , m_loader(new TradeListLoader(m_model, this))
{
    setObjectName(QStringLiteral("TradeMainWidget"));
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    m_table->setObjectName(QStringLiteral("orderTable"));
    m_table->SetTradeModel(m_model);

    auto *downloads = new OrderDownloadBar(this);
    downloads->SetCurrentOrder([this] { return SelectedOrderId(); });
    connect(downloads, &OrderDownloadBar::OrdersChanged, this, &TradeMainWidget::Refresh);
    auto *shipping = new ShippingBar(this);
    shipping->SetCheckedOrders([this] {
        QList<qint64> ids;
        m_model->GetCheckedOrderIds(ids);
        return ids;
    });
    connect(shipping, &ShippingBar::OrdersChanged, this, &TradeMainWidget::Refresh);
    auto *customers = new CustomerBar(this);
    customers->SetCurrentOrder([this] { return SelectedOrderId(); });
    connect(customers, &CustomerBar::RemarkSaved, m_model, &TradeTableModel::SetSellerRemark);
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_refresh);
    bar->addWidget(downloads);
    bar->addWidget(shipping);
    bar->addWidget(customers);
    bar->addWidget(m_count);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_table);
    connect(m_refresh, &QPushButton::clicked, this, &TradeMainWidget::Refresh);
    connect(m_loader, &TradeListLoader::Finished, this, &TradeMainWidget::OnListLoaded);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, &TradeMainWidget::OnSectionClicked);
    Refresh();
}

TradeMainWidget::~TradeMainWidget() = default;

void TradeMainWidget::Refresh()
{
    m_count->setText(tr("正在读取订单…"));
    m_refresh->setEnabled(false);
    m_sortColumn = kColumnStartTime;
    m_ascending = false;
    m_table->horizontalHeader()->setSortIndicator(m_sortColumn, Qt::DescendingOrder);
    m_loader->Load(OrderListQuery::NewestFirst());
}

void TradeMainWidget::OnListLoaded(bool success, int rows)
{
    m_refresh->setEnabled(true);
    if (!success)
        ZLOG_ERROR("trade", tr("查询订单列表失败！"));
    m_count->setText(tr("共%1个订单").arg(rows));
}

void TradeMainWidget::OnSectionClicked(int section)
{
    if (section < 0)
        return;
    m_ascending = section == m_sortColumn ? !m_ascending : true;
    m_sortColumn = section;
    m_model->SortByColumn(m_sortColumn, m_ascending);
    m_table->horizontalHeader()->setSortIndicator(m_sortColumn, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_table->OnFilterChanged();
}

qint64 TradeMainWidget::SelectedOrderId() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? m_model->GetOrderAt(current.row()).order_id : 0;
}

} // namespace trade
} // namespace Zentrova
