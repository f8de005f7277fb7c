#include "TradePlugin/window/ShippingBar.h"

#include "TradePlugin/download/LangangExpressThread.h"
#include "TradePlugin/window/LogisticsCompanyPage.h"
#include "common/core/ui/BaseDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Zentrova {
namespace trade {

ShippingBar::ShippingBar(QWidget *parent)
    : QWidget(parent)
    , m_companies(new QPushButton(tr("物流公司"), this))
    , m_express(new QPushButton(tr("岚港快递"), this))
    , m_status(new QLabel(this))
    , m_worker(new LangangExpressThread)
{
    m_companies->setObjectName(QStringLiteral("companiesButton"));
    m_express->setObjectName(QStringLiteral("expressButton"));
    m_status->setObjectName(QStringLiteral("shippingStatus"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_companies);
    layout->addWidget(m_express);
    layout->addWidget(m_status);
    connect(m_companies, &QPushButton::clicked, this, &ShippingBar::ShowCompanies);
    connect(m_express, &QPushButton::clicked, this, &ShippingBar::ShipWithExpress);
    connect(m_worker, &LangangExpressThread::TaskFinished, this, &ShippingBar::ExpressFinished, Qt::QueuedConnection);
}

// The worker is stopped before the bar goes, so its end reaches no half-gone bar.
ShippingBar::~ShippingBar()
{
    m_worker->Stop();
    delete m_worker;
}

void ShippingBar::SetCheckedOrders(const std::function<QList<qint64>()> &checkedOrders)
{
    m_checkedOrders = checkedOrders;
}

QString ShippingBar::Status() const
{
    return m_status->text();
}

void ShippingBar::ShowCompanies()
{
    core::ui::BaseDialog<LogisticsCompanyPage> dialog(this);
    dialog.exec();
}

void ShippingBar::ShipWithExpress()
{
    const QList<qint64> orders = m_checkedOrders ? m_checkedOrders() : QList<qint64>();
    if (orders.isEmpty()) {
        m_status->setText(tr("请先勾选订单"));
        return;
    }
    m_express->setEnabled(false);
    m_status->setText(tr("正在获取岚港运单号…"));
    m_worker->SetOrders(orders);
    m_worker->StartTask(1);
}

void ShippingBar::ExpressFinished()
{
    m_express->setEnabled(true);
    m_status->setText(m_worker->GetState());
    emit OrdersChanged();
}

} // namespace trade
} // namespace Zentrova
