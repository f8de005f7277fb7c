#include "TradePlugin/window/OrderDownloadBar.h"

#include "TradePlugin/commands/OrderStateRefresh.h"
#include "TradePlugin/download/OrderSearchThread.h"
#include "TradePlugin/window/DownloadByStatePage.h"
#include "common/core/ui/BaseDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Zentrova {
namespace trade {

OrderDownloadBar::OrderDownloadBar(QWidget *parent)
    : QWidget(parent)
    , m_byState(new QPushButton(tr("按状态下载…"), this))
    , m_refreshState(new QPushButton(tr("刷新状态"), this))
    , m_status(new QLabel(this))
    , m_search(new OrderSearchThread)
    , m_refresh(new OrderStateRefresh(this))
{
    m_byState->setObjectName(QStringLiteral("byStateButton"));
    m_refreshState->setObjectName(QStringLiteral("refreshStateButton"));
    m_status->setObjectName(QStringLiteral("orderBarStatus"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_byState);
    layout->addWidget(m_refreshState);
    layout->addWidget(m_status);
    connect(m_byState, &QPushButton::clicked, this, &OrderDownloadBar::DownloadByState);
    connect(m_refreshState, &QPushButton::clicked, this, &OrderDownloadBar::RefreshState);
    connect(m_search, &OrderSearchThread::TaskFinished, this, [this] { Finish(m_search->GetState()); });
    connect(m_search, &OrderSearchThread::TotalFound, this,
            [this](int total) { ShowStatus(tr("找到%1个订单，正在下载…").arg(total)); });
    connect(m_refresh, &OrderStateRefresh::Finished, this, [this](qint64 orderId, bool, const QString &text) {
        Finish(tr("订单%1：%2").arg(orderId).arg(text));
    });
}

// The workers stop, and their tasks end, before they go.
OrderDownloadBar::~OrderDownloadBar()
{
    delete m_search;
}

void OrderDownloadBar::SetCurrentOrder(const std::function<qint64()> &currentOrder)
{
    m_currentOrder = currentOrder;
}

QString OrderDownloadBar::Status() const
{
    return m_status->text();
}

void OrderDownloadBar::DownloadByState()
{
    core::ui::BaseDialog<DownloadByStatePage> dialog(this);
    DownloadByStatePage *page = dialog.Content();
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetBusy(true);
    ShowStatus(tr("正在查询订单…"));
    m_search->SetSearch(page->States(), page->Start(), page->End());
    m_search->StartTask(1);
}

void OrderDownloadBar::RefreshState()
{
    const qint64 orderId = m_currentOrder ? m_currentOrder() : 0;
    if (orderId <= 0) {
        ShowStatus(tr("请先选择一个订单"));
        return;
    }
    SetBusy(true);
    ShowStatus(tr("正在刷新订单%1的状态…").arg(orderId));
    m_refresh->Start(orderId);
}

void OrderDownloadBar::ShowStatus(const QString &text)
{
    m_status->setText(text);
}

void OrderDownloadBar::Finish(const QString &text)
{
    SetBusy(false);
    ShowStatus(text);
    emit OrdersChanged();
}

// One thing at a time: the two share the order database's rows.
void OrderDownloadBar::SetBusy(bool busy)
{
    m_byState->setEnabled(!busy);
    m_refreshState->setEnabled(!busy);
}

} // namespace trade
} // namespace Zentrova
