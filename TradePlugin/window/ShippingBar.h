#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace Zentrova {
namespace trade {

class OrderOutStorageThread;

// The order window's shipping for now: "物流公司" opens the logistics
// companies' page, "修改运单…" changes one order's waybill. The classes
// follow the user type; the change runs in a worker of its own.
class ShippingBar : public QWidget
{
    Q_OBJECT

public:
    explicit ShippingBar(QWidget *parent = nullptr);
    ~ShippingBar() override;

    // Gives the numbers of the checked orders.
    void SetCheckedOrders(const std::function<QList<qint64>()> &checkedOrders);
    QString Status() const;
    // What the command leads to: one order's waybill changed.
    void ChangeWaybill(int logisticsId, const QString &waybill);

signals:
    // Waybills were stored: the list should be read again.
    void OrdersChanged();

private:
    void ShowCompanies();
    void AskAndChangeWaybill();
    QList<qint64> CheckedOrders();
    // The worker's waybill is set before.
    void StartOutStorage(int task, const QList<qint64> &orders, const QString &text);
    void OutStorageOrderDone();
    void OutStorageFinished();
    void EnableOutStorage(bool enabled);

    QPushButton *m_companies = nullptr;
    QPushButton *m_waybill = nullptr;
    QLabel *m_status = nullptr;
    OrderOutStorageThread *m_outStorage = nullptr;
    // The running out-storage's order count and how many are done.
    int m_outStorageCount = 0;
    int m_outStorageDone = 0;
    std::function<QList<qint64>()> m_checkedOrders;
};

} // namespace trade
} // namespace Zentrova
