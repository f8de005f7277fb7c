#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/shipping/SENDER_INFO.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Zentrova {
namespace trade {

class AwbCreateFactory;
class InvoicePrinterInterface;
class IZekOutStorage;
class LangangEtmsWaybillcodeGet;
class PlatformParcelSend;
class ZekOverseasOutStorage;

// Ships the rows a dialog hands over, one order after the other, through the
// out-storage request of the merchant's user type, stores each outcome in the
// order database, prints the slip of each shipped order when asked, and
// reports every step by signal. Runs in the GUI thread: each answer is waited
// for in a local event loop, so a start returns when its run has ended.
// Each order is sent by a request of its own, so that an answer that comes
// after its wait is told apart by its order id and never written.
class StockOutPrintOprator : public QObject
{
    Q_OBJECT

public:
    StockOutPrintOprator(const QList<ORDER_LIST_STRUCT> &rows, int logisticsId, const QString &templateName,
                         const QString &startWaybill, QObject *parent = nullptr);
    StockOutPrintOprator(const QList<ORDER_LIST_STRUCT> &rows, QObject *parent = nullptr);
    ~StockOutPrintOprator() override;

    void SetLogistics(int logisticsId, const QString &templateName, const QString &startWaybill);
    // The printer stays the caller's; the operator keeps a share of it for the run.
    void SetPrinter(bool print, const QSharedPointer<InvoicePrinterInterface> &printer);
    // The wait for each out-storage answer (60000 ms), the pause after each
    // printed slip (1600 ms) and the wait for each request to the platform
    // express (180000 ms).
    void SetWaits(int outStorageMs, int printPauseMs, int platformMs = 180000);
    // The run ends before its next order; the order under way is still awaited.
    void Cancel();
    // Merge groups when merging, else rows.
    int GetStepCount();
    // Rows in groups of two or more; builds the groups when merging.
    int GetMergeCount();

    void StartStockOut();
    void StartOverseasStockOut();
    // Every row ships under a number of the platform express, its parcel
    // data handed to the express service first.
    void StartPlatformExpressStockOut(const SENDER_INFO &sender);

    // Declare an insured value to the platform express; set by the dialogs.
    bool m_bGuaranteeValue = false;
    // Ship each merge group under one waybill number; set by the dialogs.
    bool m_bCombine = false;

signals:
    void OneOrderStockOutFinishedSignal(qint64 orderId, int pos, int nState, const QString &errorMsg);
    void OneOutStorageFinishedSignal();
    void OrderStockOutFinishedSignal(bool bCancel, int succeedNum, int failedNum, int mergeNum = 0);
    void OneStockOutPrintSignal(qint64 orderId);
    void StockMessageSignal(const QString &msg);
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);
    void UpdateErrorMessageSignals(qint64 orderId, const QString &errMsg);

private slots:
    void OnOutStorageFinished(qint64 orderId, int nState, const QString &errorMsg);
    void OnOverseasOutStorageFinished(qint64 orderId, int nState, const QString &errorMsg);

private:
    void StartMergeOrderStockOut();
    // Numbers of the platform express in requests of at most 100, none for
    // 0; the first failed request ends the fetching with what came so far.
    QStringList FetchPlatformWaybillCodes(int count, const QString &customerCode);
    // False, every row failed and reported, when fewer numbers came than rows.
    bool TakePlatformWaybillCodes(const QStringList &codes);
    void ShipPlatformRow(const ORDER_LIST_STRUCT &row, PlatformParcelSend &send);
    void ShipMergeGroup(const QList<int> &group, int &merged);
    // Sends the row with a request of its own starting from the current
    // number; false when the answer did not come within the wait.
    bool ShipRow(const ORDER_LIST_STRUCT &row);
    // Outside merge groups, the row would ship without a number because the
    // numbers ran out: it fails, reported with the reason, sent and stored nowhere.
    bool NumbersRanOut(const ORDER_LIST_STRUCT &row) const;
    bool ShipOverseasRow(qint64 orderId);
    // Waits for the answer of the awaited order or the time-out.
    bool WaitForOutStorage();
    // False, every row failed and logged, for a user type without out-storage.
    bool CanShip();
    void Count(bool succeeded);
    void BuildMergeGroups();
    // Whether the answer belongs to the order now awaited; a late one is logged.
    bool IsAwaited(qint64 orderId);
    void StoreShipped(qint64 orderId, int state, int logisticsId, const QString &waybill, const QDateTime &outTime);
    void StoreOverseasShipped(qint64 orderId, const QDateTime &outTime);
    void StoreFailed(qint64 orderId, int state, const QString &errorMsg);
    void StoreState(qint64 orderId, int state, const QString &errorMsg, const QDateTime &time);
    void StoreRow(qint64 orderId, const QString &sql, const QVariantList &values);
    void LogUnstored(qint64 orderId, bool stored);
    void PrintShipped(qint64 orderId);
    void ReportOrder(qint64 orderId, int state, const QString &errorMsg);

    std::unique_ptr<IZekOutStorage> m_request;
    std::unique_ptr<ZekOverseasOutStorage> m_overseasRequest;
    LangangEtmsWaybillcodeGet *m_codeGet = nullptr;
    QSharedPointer<AwbCreateFactory> m_waybillRule;
    QSharedPointer<InvoicePrinterInterface> m_printer;
    QList<ORDER_LIST_STRUCT> m_rows;
    QVector<QList<int>> m_mergeGroups;
    int m_mergeCount = 0;
    int m_logisticsId = 0;
    int m_position = 1;
    int m_succeeded = 0;
    int m_failed = 0;
    QString m_startWaybill;
    QString m_templateName;
    // The number the next order ships with.
    QString m_waybill;
    bool m_lastSuccess = false;
    // A merged run logs no line per shipped order.
    bool m_merging = false;
    bool m_stop = false;
    bool m_print = false;
    qint16 m_userType = 0;
    int m_lastState = -1;
    qint64 m_awaitedOrderId = 0;
    bool m_answered = false;
    int m_outStorageWaitMs = 60000;
    int m_printPauseMs = 1600;
    int m_platformWaitMs = 180000;
};

} // namespace trade
} // namespace Zentrova
