#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/printing/EXPRESS_PRINT_PARAM.h"
#include "TradePlugin/printing/PrintRun.h"
#include "TradePlugin/printing/WaybillNumbering.h"
#include "TradePlugin/shipping/PlatformParcelSend.h"

#include <QList>
#include <QSharedPointer>
#include <QVector>

namespace Zentrova {
namespace trade {

class ExpressPrinter;
class LangangEtmsWaybillcodeGet;

// What the waybill print dialog decides without widgets: the order rows it
// was opened for, the waybill printer made anew for each printer choice,
// preview and print, the sorting-centre addresses it needs, the merged
// waybills, one print run over a template (with the numbers of
// WaybillNumbering) or with the platform's own express service, and the
// run's end text. Each waybill printed counts as a success. GUI thread only.
class ExpressPrintRun : public PrintRun
{
    Q_OBJECT

public:
    static constexpr int PlatformExpressId = 2087;

    explicit ExpressPrintRun(QObject *parent = nullptr);
    ~ExpressPrintRun() override;

    // Only the first call takes the rows over, leaving the caller's list empty.
    bool TakeOrders(QList<ORDER_LIST_STRUCT> &orders, qint16 listState);
    const QList<ORDER_LIST_STRUCT> &Orders() const { return m_orders; }
    qint16 ListState() const { return m_listState; }
    // Tabs 0 and 10: the orders wait for out-storage, their numbers stay local.
    bool OrdersWaiting() const;
    WaybillNumbering &Numbering() { return m_numbering; }

    // The platform layout gets no paper form of the template.
    ExpressPrinter *CreatePrinter(const EXPRESS_PRINT_PARAM &param, bool applyPaperForm, int logisticsId);
    ExpressPrinter *Printer() const { return m_printer.data(); }
    // The printer's addresses by distribution centre, read anew; nothing
    // without a path or a printer.
    void LoadSortingCenterInfo(const QString &path);
    // The first row whose distribution centre has no address; -1 when none.
    int RowWithoutSortingCenter() const;

    // The orders of one receiver (or distribution centre) as one waybill,
    // made once; the mismatch: an order joins a group under a number that
    // opens no group before it.
    void BuildMergeGroups();
    const QVector<QList<qint64>> &MergeGroups() const { return m_mergeGroups; }
    int MergedCount() const { return m_mergedCount; }
    bool WaybillMismatch() const { return m_waybillMismatch; }

    // Prints every order or merged group once, numbering each waybill when
    // asked; returns at the end, after a cancel or a failed waybill update.
    void PrintByTemplate(bool merge, bool numbering, int logisticsId);
    // Takes a number of the platform's express service for each row that
    // has none, hands each parcel to the service, then prints the labels.
    void PrintPlatformExpress(const SENDER_INFO &sender, bool insuredBox, const InsuredLimits &limits);

    // The dialog's line after a run over units waybills (merged orders print
    // one): failures first, then a cancel.
    QString ResultText(int units) const;
    void SetWaitMs(int ms);

signals:
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, QString strWaybill);
    void UpdateAwbPrintState(QList<qint64> orderIds);
    void UpdateErrorMessageSignals(qint64 orderId, QString errMsg);
    // The waybill was not counted and the run stops.
    void WaybillUpdateFailed(qint64 orderId);
    void PrintedCountChanged(int printed);

private slots:
    void OnOneOrderExpressPrintSuc(QList<qint64> orderIds);

private:
    QString GetPlatformWaybillCode(const SENDER_INFO &sender);
    bool SendWaybillInfo(ORDER_LIST_STRUCT &order, PlatformParcelSend &send);
    void FailRow(qint64 orderId, const QString &text);
    void CancelPrinter() override;

    QList<ORDER_LIST_STRUCT> m_orders;
    qint16 m_listState = -1;
    QSharedPointer<ExpressPrinter> m_printer;
    QSharedPointer<LangangEtmsWaybillcodeGet> m_codeGet;
    WaybillNumbering m_numbering;
    QVector<QList<qint64>> m_mergeGroups;
    int m_mergedCount = 0;
    bool m_waybillMismatch = false;
    bool m_merging = false;
    bool m_taken = false;
    bool m_numberingOn = false;
    int m_logisticsId = 0;
    int m_waitMs = PlatformParcelSend::WaitMs;
};

} // namespace trade
} // namespace Zentrova
