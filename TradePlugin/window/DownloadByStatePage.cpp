/*
 * Lets the user tick order states and a time range, and returns them as a bit mask and two
 * date-times. Box i in m_states stands for bit 1 << i; the constructor, States and SetStates all
 * depend on that order. The constructor therefore creates the boxes before it calls SetStates,
 * which would otherwise find nothing to tick.
 */
#include "TradePlugin/window/DownloadByStatePage.h"

#include "TradePlugin/Database/entity/OrderTexts.h"
#include "TradePlugin/request/ZekSearchOrder.h"
#include "common/core/ui/ParentDialog.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

namespace {

const int kStateBits = 9;
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The order list's text of the state a bit names.
QString StateText(int bit)
{
    // value(0) yields an empty string if the list of names is empty, where at(0) would fail.
    const QString name = ZekSearchOrder::StateNames(bit).value(0);
    return utils::entity::OrderStateText(utils::entity::OrderStateFromApiName(name));
}

} // namespace

DownloadByStatePage::DownloadByStatePage(QWidget *parent)
    : QWidget(parent)
    , m_start(new QDateTimeEdit(this))
    , m_end(new QDateTimeEdit(this))
{
    setWindowTitle(tr("按状态下载订单"));
    auto *states = new QGridLayout;
    for (int i = 0; i < kStateBits; ++i) {
        auto *box = new QCheckBox(StateText(1 << i), this);
        box->setObjectName(QStringLiteral("state%1").arg(1 << i));
        // Three boxes to a row: i = 5 lands in row 1, column 2.
        states->addWidget(box, i / 3, i % 3);
        m_states << box;
    }
    m_start->setObjectName(QStringLiteral("startTime"));
    m_end->setObjectName(QStringLiteral("endTime"));
    m_start->setDisplayFormat(kTimeFormat);
    m_end->setDisplayFormat(kTimeFormat);
    auto *range = new QFormLayout;
    range->addRow(tr("开始时间"), m_start);
    range->addRow(tr("结束时间"), m_end);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(states);
    layout->addLayout(range);
    layout->addLayout(core::ui::OkCancelRow(this));
    SetStates(ZekSearchOrder::WaitSellerStockOut);
    const QDateTime now = QDateTime::currentDateTime();
    SetRange(now.addDays(-7), now);
}

int DownloadByStatePage::States() const
{
    int states = 0;
    for (int i = 0; i < m_states.size(); ++i) {
        // With boxes 0 and 3 ticked the mask becomes 1 | 8 = 9; with none ticked it is 0.
        if (m_states.at(i)->isChecked())
            states |= 1 << i;
    }
    return states;
}

// Replaces the whole selection: a box whose bit is missing gets unticked, and bits without a box
// are ignored.
void DownloadByStatePage::SetStates(int states)
{
    for (int i = 0; i < m_states.size(); ++i)
        m_states.at(i)->setChecked(states & (1 << i));
}

QDateTime DownloadByStatePage::Start() const
{
    return m_start->dateTime();
}

QDateTime DownloadByStatePage::End() const
{
    return m_end->dateTime();
}

void DownloadByStatePage::SetRange(const QDateTime &start, const QDateTime &end)
{
    m_start->setDateTime(start);
    m_end->setDateTime(end);
}

} // namespace trade
} // namespace Zentrova
