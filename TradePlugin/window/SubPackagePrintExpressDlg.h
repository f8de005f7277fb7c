#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QList>
#include <QWidget>

namespace Zentrova {
namespace trade {

class StandInPanel;

// Stands in for the package waybill dialog to come: shows the order it was
// handed with its logistics company. It prints nothing yet.
class SubPackagePrintExpressDlg : public QWidget
{
    Q_OBJECT

public:
    explicit SubPackagePrintExpressDlg(QWidget *parent = nullptr);

    void SetOrder(const ORDER_LIST_STRUCT &order);

signals:
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);
    void UpdateAwbPrintState(const QList<qint64> &orderIds);
    void EvnetFinishedSignal();

private:
    StandInPanel *m_panel = nullptr;
    ORDER_LIST_STRUCT m_order;
};

} // namespace trade
} // namespace Zentrova
