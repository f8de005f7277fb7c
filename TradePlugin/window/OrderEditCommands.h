#pragma once

#include "TradePlugin/window/OrderViewParts.h"

#include <QModelIndexList>
#include <QObject>

namespace Zentrova {
namespace trade {

// The order list's editing commands on the selected rows: ticks, copies to
// the clipboard, the order's page, the local delete, the package count, the
// waybill number and the consignee edit.
class OrderEditCommands : public QObject
{
    Q_OBJECT

public:
    explicit OrderEditCommands(const OrderViewParts &parts, QObject *parent = nullptr);

    void Check();
    void Uncheck();
    void CopyOrderIds();
    void CopyOrderLines();
    void OpenOrderPage();
    void DeleteLocalOrders();
    void EditPackageNum();
    // The changed numbers reach the view's slot OnUpdateWaybill(qint64,int,QString).
    void ModifyWaybill();
    void ModifyConsignee();

private:
    QModelIndexList SelectedRows() const;

    OrderViewParts m_parts;
};

} // namespace trade
} // namespace Zentrova
