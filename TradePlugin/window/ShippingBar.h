#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace Zentrova {
namespace trade {

class LangangExpressThread;

// The order window's shipping for now: "物流公司" opens the logistics
// companies' page, "岚港快递" ships the checked orders with the
// marketplace's express service in a worker and shows how it ended.
class ShippingBar : public QWidget
{
    Q_OBJECT

public:
    explicit ShippingBar(QWidget *parent = nullptr);
    ~ShippingBar() override;

    // Gives the numbers of the checked orders.
    void SetCheckedOrders(const std::function<QList<qint64>()> &checkedOrders);
    QString Status() const;

signals:
    // Waybills were stored: the list should be read again.
    void OrdersChanged();

private:
    void ShowCompanies();
    void ShipWithExpress();
    void ExpressFinished();

    QPushButton *m_companies = nullptr;
    QPushButton *m_express = nullptr;
    QLabel *m_status = nullptr;
    LangangExpressThread *m_worker = nullptr;
    std::function<QList<qint64>()> m_checkedOrders;
};

} // namespace trade
} // namespace Zentrova
