/*
 * Builds a small dialog body from a summary line, a status line and a row of buttons that ends in
 * a close button. The owner places it with FillParent, describes the orders with SetSummary, adds
 * buttons through AddCommand and writes their outcome with SetStatus. The texts live in the labels
 * themselves, so the getters read them back from there.
 */
#include "TradePlugin/window/StandInPanel.h"

#include "common/core/ui/ParentDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

namespace {

const int kShownIds = 6;

} // namespace

StandInPanel::StandInPanel(QWidget *parent)
    : QWidget(parent)
    , m_summary(new QLabel(this))
    , m_commands(new QHBoxLayout)
    , m_status(new QLabel(this))
{
    m_summary->setObjectName(QStringLiteral("handedSummary"));
    m_summary->setWordWrap(true);
    m_status->setObjectName(QStringLiteral("standInStatus"));
    m_status->setWordWrap(true);
    auto *close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, [this] { core::ui::CloseParentDialog(this); });
    m_commands->addStretch();
    m_commands->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 10, 15, 10);
    layout->addWidget(m_summary);
    layout->addWidget(m_status);
    layout->addStretch();
    layout->addLayout(m_commands);
}

// The parent must exist and have no layout yet, since Qt refuses to install a second one.
void StandInPanel::FillParent()
{
    auto *layout = new QVBoxLayout(parentWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
}

void StandInPanel::SetSummary(const QList<qint64> &orderIds, const QStringList &facts)
{
    QStringList ids;
    for (qint64 id : orderIds.mid(0, kShownIds))
        ids << QString::number(id);
    QString orders = tr("订单：%1").arg(ids.join(tr("，")));
    // The suffix gives the total, not the rest: eight orders show six numbers and then "等8个订单".
    if (orderIds.size() > kShownIds)
        orders += tr(" 等%1个订单").arg(orderIds.size());
    m_summary->setText((QStringList{orders} + facts).join(tr("；")));
}

QString StandInPanel::Summary() const
{
    return m_summary->text();
}

QPushButton *StandInPanel::AddCommand(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    // The stretch and the close button stay the last two items. The first command goes in at 2 - 2
    // = 0, the next at 3 - 2 = 1, so commands line up on the left in the order they were added.
    m_commands->insertWidget(m_commands->count() - 2, button);
    return button;
}

void StandInPanel::SetStatus(const QString &text)
{
    m_status->setText(text);
}

QString StandInPanel::Status() const
{
    return m_status->text();
}

} // namespace trade
} // namespace Zentrova
