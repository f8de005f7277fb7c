/*
 * Takes a batch of orders through stock-out, slip printing if chosen, and waybill printing.
 * SetOrders has to come before Start, since it takes the rows and reads the settings Start works
 * by. The StockOutPrintOprator reports through signals that update the counts and in the end
 * reduce m_rows to the shipped orders; PrintWaybills prints for those and End closes the run. The
 * text lines and previews read the same counts, step and rows, so their answers change as the run
 * goes on.
 */
#include "TradePlugin/outstorage/EasyProcessingRun.h"

#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/outstorage/StockOutPrintOprator.h"
#include "TradePlugin/printing/EXPRESS_PRINT_PARAM.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/printing/InvoicePrinterInterface.h"
#include "TradePlugin/printing/SlipPrintRun.h"
#include "TradePlugin/shipping/MergeGroups.h"

#include <QSet>

#include <algorithm>

namespace Zentrova {
namespace trade {

namespace {

QList<qint64> IdsOf(const QList<ORDER_LIST_STRUCT> &rows)
{
    QList<qint64> ids;
    for (const ORDER_LIST_STRUCT &row : rows)
        ids << row.order_id;
    return ids;
}

} // namespace

EasyProcessingRun::EasyProcessingRun(const QString &tradeIni, QObject *parent)
    : QObject(parent)
    , m_tradeIni(tradeIni)
{
}

// Defined here, where ExpressPrinter is a complete type, so that the printer held by
// m_waybillPrinter can be deleted.
EasyProcessingRun::~EasyProcessingRun() = default;

void EasyProcessingRun::SetOrders(QList<ORDER_LIST_STRUCT> &rows)
{
    // The swap leaves the caller's list empty. If orders are already held, the caller's list is
    // not touched, but the settings are read again in either case.
    if (m_rows.isEmpty())
        m_rows.swap(rows);
    m_settings = EasyProcessingChoices::Read(m_tradeIni);
}

void EasyProcessingRun::SetWaits(int outStorageMs, int printPauseMs)
{
    m_outStorageWaitMs = outStorageMs;
    m_printPauseMs = printPauseMs;
}

bool EasyProcessingRun::Start()
{
    // A window shown again must not hand the same orders over a second time.
    if (m_started)
        return false;
    // Stays set after the run, unlike m_running, which End clears.
    m_started = true;
    m_running = true;
    emit ProgressChanged(0, m_rows.size());
    // With this choice nothing is stocked out or printed here. End still sends its signals, so
    // that listeners see a finished run.
    if (m_settings.logisticsId == EasyProcessingChoices::PlatformExpressId) {
        End();
        return true;
    }
    m_operator = new StockOutPrintOprator(m_rows, this);
    connect(m_operator, &StockOutPrintOprator::OneOrderStockOutFinishedSignal, this,
            &EasyProcessingRun::OnOneOrderStockOutFinished);
    connect(m_operator, &StockOutPrintOprator::OrderStockOutFinishedSignal, this,
            &EasyProcessingRun::OnOrderStockOutFinished);
    connect(m_operator, &StockOutPrintOprator::OneStockOutPrintSignal, this,
            &EasyProcessingRun::OnOneOrderStockoutPrintFinished);
    connect(m_operator, &StockOutPrintOprator::UpdateWaybillSignals, this, &EasyProcessingRun::UpdateWaybillSignals);
    connect(m_operator, &StockOutPrintOprator::UpdateErrorMessageSignals, this,
            &EasyProcessingRun::UpdateErrorMessageSignals);
    if (m_settings.slips) {
        // Has to come first, because it creates m_slips, whose shared printer the operator gets.
        PrepareSlipPrinter();
        m_operator->SetPrinter(true, m_slips->SharedPrinter());
    }
    m_operator->m_bCombine = m_settings.merge;
    // The folder's name opens the template whose script numbers the waybills.
    m_operator->SetLogistics(m_settings.logisticsId, m_settings.templateName, m_settings.firstWaybill);
    m_operator->SetWaits(m_outStorageWaitMs, m_printPauseMs);
    // PrintWaybills works on m_shippedIds and the reduced m_rows, so it depends on
    // OnOrderStockOutFinished having run by the time this call returns.
    m_operator->StartStockOut();
    PrintWaybills();
    End();
    return true;
}

int EasyProcessingRun::SlipFailures() const
{
    // Slip failures are not reported one by one but worked out: 10 shipped orders and 8 printed
    // slips give 2. The figure cannot fall below 0, and it is 0 when no slips were chosen.
    return m_settings.slips ? std::max(0, Shipped() - m_slipsPrinted) : 0;
}

int EasyProcessingRun::WaybillFailures() const
{
    // When PrintWaybills stops at an invalid first number, nothing has been printed and the
    // shipped orders all count as failures.
    return std::max(0, Shipped() - m_waybillsPrinted);
}

QString EasyProcessingRun::StockOutLine() const
{
    // The merge figure is asked for only after the stock-out step, as m_merged gets its value in
    // OnOrderStockOutFinished.
    return EasyProcessingChoices::StockOutLine(Shipped(), m_notShipped, m_step != StockOut && m_settings.merge,
                                               m_merged);
}

QString EasyProcessingRun::SlipLine() const
{
    // Until the run is finished the failures are given as 0; otherwise slips still waiting to be
    // printed would be shown as failed. WaybillLine does the same.
    return EasyProcessingChoices::SlipLine(m_slipsPrinted, m_step == Finished ? SlipFailures() : 0);
}

QString EasyProcessingRun::WaybillLine() const
{
    return EasyProcessingChoices::WaybillLine(m_waybillsPrinted, m_step == Finished ? WaybillFailures() : 0);
}

InvoicePrinterInterface *EasyProcessingRun::PrepareSlipPrinter()
{
    // Created on first use and kept, since PreviewSlips needs its printer after the run.
    if (!m_slips)
        m_slips = new SlipPrintRun({}, this);
    SlipPrintRun::Choice choice;
    choice.printerName = m_settings.slipPrinter;
    choice.paperType = m_settings.slipPaperType;
    choice.paperName = m_settings.slipPaperName;
    choice.printRemark = m_settings.printRemark;
    return m_slips->Prepare(choice, true);
}

ExpressPrinter *EasyProcessingRun::CreateWaybillPrinter()
{
    EXPRESS_PRINT_PARAM param;
    param.printerName = m_settings.waybillPrinter;
    param.templateName = m_settings.templateName;
    param.horOffset = m_settings.horOffsetMm;
    param.verOffset = m_settings.verOffsetMm;
    // Replaces a printer from an earlier call. The member keeps the new one after printing, for
    // PreviewWaybills.
    m_waybillPrinter.reset(new ExpressPrinter(param));
    connect(m_waybillPrinter.data(), &ExpressPrinter::OneOrderExpressPrintSuc, this,
            &EasyProcessingRun::OnOneOrderExpressPrintSuc);
    m_waybillPrinter->ApplyPaperSettings(m_settings.logisticsId != EasyProcessingChoices::PlatformExpressId);
    return m_waybillPrinter.data();
}

// Draws on the printer the preview was made with; preparing again would replace it.
void EasyProcessingRun::PreviewSlips()
{
    if (m_slips && m_slips->Printer())
        m_slips->Printer()->PreviewOrders(IdsOf(m_rows));
}

void EasyProcessingRun::PreviewWaybills()
{
    // There is no printer until CreateWaybillPrinter has run, which PrintWaybills skips when
    // nothing was shipped.
    if (!m_waybillPrinter)
        return;
    if (m_settings.merge)
        m_waybillPrinter->PreviewMergedOrders(MergeGroups());
    else
        m_waybillPrinter->PreviewOrders(IdsOf(m_rows));
}

QStringList EasyProcessingRun::FailureLines() const
{
    QStringList lines;
    for (const QPair<qint64, QString> &failure : m_failures)
        lines << tr("订单%1出库失败：%2").arg(failure.first).arg(failure.second);
    return lines;
}

void EasyProcessingRun::OnOneOrderStockOutFinished(qint64 orderId, int pos, int nState, const QString &errorMsg)
{
    // An empty message alone means success; nState is passed on without being judged.
    if (errorMsg.isEmpty()) {
        m_shippedIds << orderId;
    } else {
        ++m_notShipped;
        m_failures.append({orderId, errorMsg});
    }
    emit ProgressChanged(pos, m_rows.size());
    emit FiguresChanged();
    emit OneOrderStockoutFinishedSignals(orderId, nState, errorMsg);
}

void EasyProcessingRun::OnOneOrderStockoutPrintFinished(qint64 orderId)
{
    ++m_slipsPrinted;
    emit FiguresChanged();
    emit OneOrderStockoutPrintedSignals(orderId);
}

void EasyProcessingRun::OnOrderStockOutFinished(bool bCancel, int succeedNum, int failedNum, int mergeNum)
{
    Q_UNUSED(bCancel);
    // An order without an answer in time is counted in the operator's figures only.
    m_notShipped = failedNum;
    m_merged = mergeNum;
    // Must run before m_rows is reduced, because it finds the unanswered orders by comparing the
    // full list with the results.
    NameUnanswered();
    QList<ORDER_LIST_STRUCT> shipped;
    // The rows are collected in the order of m_shippedIds, so previews and merge groups follow the
    // order of the results: rows 1, 2, 3 with the results 3, 1 become 3, 1.
    for (qint64 id : qAsConst(m_shippedIds)) {
        for (const ORDER_LIST_STRUCT &row : qAsConst(m_rows)) {
            if (row.order_id == id)
                shipped << row;
        }
    }
    m_rows = shipped;
    m_step = Waybills;
    // Brings the bar to its end even if some orders sent no progress of their own: 7 shipped and 3
    // failed give 10 of 10.
    emit ProgressChanged(succeedNum + failedNum, succeedNum + failedNum);
    emit StepChanged(m_step);
    emit FiguresChanged();
}

// An order without an answer in time got no result of its own.
void EasyProcessingRun::NameUnanswered()
{
    // Holds the orders that got a result, good or bad. The others are added to m_failures, so that
    // FailureLines names them too.
    QSet<qint64> answered(m_shippedIds.cbegin(), m_shippedIds.cend());
    for (const QPair<qint64, QString> &failure : qAsConst(m_failures))
        answered << failure.first;
    for (const ORDER_LIST_STRUCT &row : qAsConst(m_rows)) {
        if (!answered.contains(row.order_id))
            m_failures.append({row.order_id, tr("未在时限内收到出库结果")});
    }
}

void EasyProcessingRun::OnOneOrderExpressPrintSuc(const QList<qint64> &orderIds)
{
    // One report can cover several orders, so the count grows by orders and not by waybills: a
    // report with three ids adds 3. That keeps it comparable with Shipped().
    m_waybillsPrinted += orderIds.size();
    emit ProgressChanged(m_waybillsPrinted, m_rows.size());
    emit FiguresChanged();
    emit UpdateAwbPrintState(orderIds);
}

void EasyProcessingRun::PrintWaybills()
{
    if (m_shippedIds.isEmpty())
        return;
    // The bar starts again for the waybills, now measured against the shipped orders only.
    emit ProgressChanged(0, m_rows.size());
    // Created before the number is checked, so PreviewWaybills has a printer even when an invalid
    // first number stops the printing.
    CreateWaybillPrinter();
    if (!FirstWaybillValid())
        return;
    if (m_settings.merge)
        m_waybillPrinter->PrintMergedOrders(MergeGroups());
    else
        m_waybillPrinter->PrintOrders(m_shippedIds);
}

bool EasyProcessingRun::FirstWaybillValid() const
{
    AwbCreateFactory rule(m_settings.templateName);
    return rule.CheckValidity(m_settings.firstWaybill);
}

QVector<QList<qint64>> EasyProcessingRun::MergeGroups() const
{
    QVector<QList<qint64>> groups;
    const int userType = UserInfo::Instance()->GetUserType();
    // The groups come as indices into m_rows and are turned into the order ids the printer takes:
    // rows with the ids 11, 12, 13 and the groups 0, 2 and 1 give 11, 13 and 12. Indices fit only
    // the list they were built from, so the groups are built anew on each call.
    for (const QList<int> &group : BuildMergeGroups(m_rows, userType)) {
        QList<qint64> ids;
        for (int index : group)
            ids << m_rows.at(index).order_id;
        groups << ids;
    }
    return groups;
}

void EasyProcessingRun::End()
{
    // Set before the signals, because SlipLine and WaybillLine show failures only at this step and
    // a slot of FiguresChanged may read them. RunEnded goes out last, after the final figures.
    m_step = Finished;
    m_running = false;
    emit StepChanged(m_step);
    emit FiguresChanged();
    emit RunEnded();
}

} // namespace trade
} // namespace Zentrova
