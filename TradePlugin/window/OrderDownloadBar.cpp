/*
 * Puts a refresh button and a status label in one row and runs the state refresh of the selected
 * order. RefreshState asks the callback from SetCurrentOrder for the order number, locks the
 * button and starts OrderStateRefresh. Its Finished signal leads to Finish, which unlocks, shows
 * the result and emits OrdersChanged.
 */
#include "TradePlugin/window/OrderDownloadBar.h"

#include "TradePlugin/commands/OrderStateRefresh.h"
#include "common/core/ui/OutsideRichText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Zentrova {
namespace trade {

OrderDownloadBar::OrderDownloadBar(QWidget *parent)
    : QWidget(parent)
    , m_refreshState(new QPushButton(tr("刷新状态"), this))
    , m_status(new QLabel(this))
    , m_refresh(new OrderStateRefresh(this))
{
    m_refreshState->setObjectName(QStringLiteral("refreshStateButton"));
    m_status->setObjectName(QStringLiteral("orderBarStatus"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_refreshState);
    layout->addWidget(m_status);
    connect(m_refreshState, &QPushButton::clicked, this, &OrderDownloadBar::RefreshState);
    // The success flag is ignored: a failed refresh also ends in Finish, and so in OrdersChanged.
    connect(m_refresh, &OrderStateRefresh::Finished, this, [this](qint64 orderId, bool, const QString &text) {
        // The outside text is inserted last, so a "%1" inside it is not taken for a placeholder.
        Finish(tr("订单%1：%2").arg(orderId).arg(text));
    });
}

OrderDownloadBar::~OrderDownloadBar() = default;

void OrderDownloadBar::SetCurrentOrder(const std::function<qint64()> &currentOrder)
{
    m_currentOrder = currentOrder;
}

QString OrderDownloadBar::Status() const
{
    return m_status->text();
}

void OrderDownloadBar::RefreshState()
{
    // With no callback set the number counts as 0, which is answered like an empty selection.
    const qint64 orderId = m_currentOrder ? m_currentOrder() : 0;
    if (orderId <= 0) {
        ShowStatus(tr("请先选择一个订单"));
        return;
    }
    // Locked before Start, so an answer that comes at once still leaves the button unlocked.
    SetBusy(true);
    ShowStatus(tr("正在刷新订单%1的状态…").arg(orderId));
    m_refresh->Start(orderId);
}

void OrderDownloadBar::ShowStatus(const QString &text)
{
    core::ui::OutsideRichText::Show(m_status, text);
}

void OrderDownloadBar::Finish(const QString &text)
{
    SetBusy(false);
    ShowStatus(text);
    emit OrdersChanged();
}

// One refresh at a time.
void OrderDownloadBar::SetBusy(bool busy)
{
    m_refreshState->setEnabled(!busy);
}

} // namespace trade
} // namespace Zentrova
