#pragma once

#include "TradePlugin/commands/OrderCommandChecks.h"
#include "TradePlugin/window/OrderViewParts.h"

#include <QObject>

namespace Zentrova {
namespace trade {

// The order list's shipping and printing commands: out-storage with and
// without slips (the overseas dialogs for an overseas merchant's waiting
// tab), slips, picking lists, waybills, one order's package waybills, and
// easy processing with its previews. Each runs its checks, opens its dialog
// and takes the dialog's results into the list and the order database.
class OrderPrintCommands : public QObject
{
    Q_OBJECT

public:
    explicit OrderPrintCommands(const OrderViewParts &parts, QObject *parent = nullptr);

    void StockOutChecked();
    void StockOutSelected();
    void StockOutPrintChecked();
    void PrintInvoiceChecked();
    void PrintInvoiceSelected();
    void PrintPickingSelected();
    void PrintExpressChecked();
    void PrintExpressSelected();
    void SubPackagePrintExpress();
    void EasyProcess();

public slots:
    // Stores a changed number, then shows it; a failed store is told.
    void OnUpdateWaybill(qint64 orderId, int logisticsId, const QString &waybill);
    void OnUpdateAwbPrintState(const QList<qint64> &orderIds);

private slots:
    void OnShowInvoicePrintPreview();
    void OnShowExpressPrintPreview();
    void OnOrderStockOutFinished(qint64 orderId, int state, const QString &error);
    void OnUpdateErrorMessage(qint64 orderId, const QString &text);
    void OnPrintOneInvoiceFinished(qint64 orderId);

private:
    QList<ORDER_LIST_STRUCT> CheckedOrders() const;
    QList<ORDER_LIST_STRUCT> SelectedOrders() const;
    bool IsOverseasStockOut() const;
    // Tells why a command ends, or asks its question; true when its dialog opens.
    bool Proceed(const OrderCommandVerdict &verdict);
    void StockOut(OrderCommandChecks::Source source, QList<ORDER_LIST_STRUCT> orders);
    void StockOutOrders(QList<ORDER_LIST_STRUCT> &orders, const OrderCommandVerdict &verdict);
    void StockOutOverseas(QList<ORDER_LIST_STRUCT> &orders);
    void StockOutPrintOverseas(QList<ORDER_LIST_STRUCT> &orders);
    void PrintInvoice(OrderCommandChecks::Source source, QList<ORDER_LIST_STRUCT> orders);
    void PrintExpressOrders(OrderCommandChecks::Source source, QList<ORDER_LIST_STRUCT> orders);
    void ShowSubPackagePrintExpress(const ORDER_LIST_STRUCT &order);
    void RunEasyProcessing(QList<ORDER_LIST_STRUCT> &orders);
    // kind 0 the slips, 1 the waybills of the ticked orders.
    void ShowEasyProcessingPreview(int kind);
    // After out-storage: companies may have been added, orders have moved.
    void ReloadAfterOutStorage();

    OrderViewParts m_parts;
};

} // namespace trade
} // namespace Zentrova
