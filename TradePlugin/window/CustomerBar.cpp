/*
 * Offers two buttons beside a status label for questions about the customer. A click on the first
 * button fetches the order number through the callback kept by SetCurrentOrder and hands it to the
 * regular-customer check, whose Finished signal later brings the answer. Both the progress
 * messages and the answer go to the same label, so it holds the latest one alone. The sender
 * button opens the editor and leaves the label as it is.
 */
#include "TradePlugin/window/CustomerBar.h"

#include "TradePlugin/commands/RegularCustomerCheck.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "common/core/ui/Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Zentrova {
namespace trade {

using core::ui::Named;

CustomerBar::CustomerBar(QWidget *parent)
    : QWidget(parent)
    , m_status(new QLabel(this))
    , m_regular(new RegularCustomerCheck(this))
{
    // AddButton finds this layout through layout(), so it must exist before the first button is
    // added.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(AddButton(tr("老客户?"), QStringLiteral("regularButton")), &QPushButton::clicked, this,
            &CustomerBar::AskRegular);
    connect(AddButton(tr("发件人设置…"), QStringLiteral("senderButton")), &QPushButton::clicked, this,
            &CustomerBar::ShowSender);
    m_status->setObjectName(QStringLiteral("customerStatus"));
    // The verdict names the buyer as the marketplace wrote it.
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);
    connect(m_regular, &RegularCustomerCheck::Finished, m_status,
            [this](qint64, bool, bool, const QString &text) { m_status->setText(text); });
}

// The regular-customer worker is waited for by its owner, a child.
CustomerBar::~CustomerBar() = default;

void CustomerBar::SetCurrentOrder(const std::function<qint64()> &currentOrder)
{
    m_currentOrder = currentOrder;
}

QString CustomerBar::Status() const
{
    return m_status->text();
}

QPushButton *CustomerBar::AddButton(const QString &text, const QString &name)
{
    auto *button = Named(new QPushButton(text, this), name);
    layout()->addWidget(button);
    return button;
}

qint64 CustomerBar::CurrentOrder()
{
    // Calling an empty std::function throws, so a bar without a callback is treated as having no
    // order selected.
    const qint64 orderId = m_currentOrder ? m_currentOrder() : 0;
    if (!orderId)
        m_status->setText(tr("请先选中订单"));
    return orderId;
}

void CustomerBar::AskRegular()
{
    const qint64 orderId = CurrentOrder();
    if (orderId)
        m_status->setText(m_regular->Start(orderId) ? tr("正在查询老客户…") : tr("查询未能开始"));
}

void CustomerBar::ShowSender()
{
    SenderInfo::RunEditor(this);
}

} // namespace trade
} // namespace Zentrova
