#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/window/WaybillChangePage.h"

#include <QList>

class QLabel;

namespace Zentrova {
namespace trade {

class OrderOutStorageThread;

// "修改快递单号" for now: the orders handed over and a new logistics company
// and waybill number, which 确定 sends for the first order through the
// waybill update of the out-storage worker before the dialog ends. The
// stored number is reported by UpdateWaybillSignals.
class ModifySingleAWD : public WaybillChangePage
{
    Q_OBJECT

public:
    explicit ModifySingleAWD(QWidget *parent = nullptr);
    ~ModifySingleAWD() override;

    // sendToPlatform: the orders have left the waiting tabs.
    void SetOrders(const QList<ORDER_LIST_STRUCT> &orders, int codState, bool sendToPlatform);
    QList<qint64> OrderIds() const { return m_orderIds; }
    int CodState() const { return m_codState; }
    bool SendsToPlatform() const { return m_sendToPlatform; }

signals:
    void EvnetFinishedSignal();
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);

private:
    void RunChange();

    QLabel *m_orders = nullptr;
    OrderOutStorageThread *m_worker = nullptr;
    QList<qint64> m_orderIds;
    int m_codState = 0;
    bool m_sendToPlatform = false;
};

} // namespace trade
} // namespace Zentrova
