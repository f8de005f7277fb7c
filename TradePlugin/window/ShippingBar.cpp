#include "TradePlugin/window/ShippingBar.h"

#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/download/OrderOutStorageThread.h"
#include "TradePlugin/logistics/LogisticsManagerDlg.h"
#include "TradePlugin/window/WaybillChangePage.h"
#include "common/core/ui/BaseDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Zentrova {
namespace trade {

ShippingBar::ShippingBar(QWidget *parent)
    : QWidget(parent)
    , m_companies(new QPushButton(tr("物流公司"), this))
    , m_waybill(new QPushButton(tr("修改运单…"), this))
    , m_status(new QLabel(this))
    , m_outStorage(new OrderOutStorageThread)
{
    m_companies->setObjectName(QStringLiteral("companiesButton"));
    m_waybill->setObjectName(QStringLiteral("waybillButton"));
    m_status->setObjectName(QStringLiteral("shippingStatus"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_companies);
    layout->addWidget(m_waybill);
    layout->addWidget(m_status);
    connect(m_companies, &QPushButton::clicked, this, &ShippingBar::ShowCompanies);
    connect(m_waybill, &QPushButton::clicked, this, &ShippingBar::AskAndChangeWaybill);
    connect(m_outStorage, &OrderOutStorageThread::OrderDone, this, &ShippingBar::OutStorageOrderDone,
            Qt::QueuedConnection);
    connect(m_outStorage, &OrderOutStorageThread::TaskFinished, this, &ShippingBar::OutStorageFinished,
            Qt::QueuedConnection);
}

// The worker is stopped before the bar goes, so its ends reach no half-gone bar.
ShippingBar::~ShippingBar()
{
    m_outStorage->Stop();
    delete m_outStorage;
}

void ShippingBar::SetCheckedOrders(const std::function<QList<qint64>()> &checkedOrders)
{
    m_checkedOrders = checkedOrders;
}

QString ShippingBar::Status() const
{
    return m_status->text();
}

QList<qint64> ShippingBar::CheckedOrders()
{
    const QList<qint64> orders = m_checkedOrders ? m_checkedOrders() : QList<qint64>();
    if (orders.isEmpty())
        m_status->setText(tr("请先勾选订单"));
    return orders;
}

void ShippingBar::AskAndChangeWaybill()
{
    if (CheckedOrders().isEmpty())
        return;
    core::ui::BaseDialog<WaybillChangePage> dialog(this);
    const WaybillChangePage *page = dialog.Content();
    if (dialog.exec() == QDialog::Accepted)
        ChangeWaybill(page->LogisticsId(), page->Waybill());
}

void ShippingBar::ChangeWaybill(int logisticsId, const QString &waybill)
{
    const QList<qint64> orders = CheckedOrders();
    if (orders.isEmpty())
        return;
    m_outStorage->SetWaybill(logisticsId, waybill, QString());
    StartOutStorage(OrderOutStorageThread::WaybillTask, orders.mid(0, 1), tr("正在修改运单…"));
}

void ShippingBar::StartOutStorage(int task, const QList<qint64> &orders, const QString &text)
{
    EnableOutStorage(false);
    m_outStorageCount = orders.size();
    m_outStorageDone = 0;
    m_status->setText(text);
    m_outStorage->SetOrders(UserInfo::Instance()->GetUserType(), orders);
    m_outStorage->StartTask(task);
}

void ShippingBar::OutStorageOrderDone()
{
    ++m_outStorageDone;
    m_status->setText(tr("正在出库 %1/%2").arg(m_outStorageDone).arg(m_outStorageCount));
}

void ShippingBar::OutStorageFinished()
{
    EnableOutStorage(true);
    m_status->setText(m_outStorage->GetState());
    emit OrdersChanged();
}

void ShippingBar::EnableOutStorage(bool enabled)
{
    m_waybill->setEnabled(enabled);
}

void ShippingBar::ShowCompanies()
{
    core::ui::BaseDialog<LogisticsManagerDlg> dialog(this);
    dialog.exec();
}

} // namespace trade
} // namespace Zentrova
