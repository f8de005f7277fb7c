/*
 * Turns orders into print jobs: BeginJob readies the printer and opens the painter, the subclass's
 * PrintOneOrder draws each order, and PrintTarget::EndJob closes the job. Page breaks are carried
 * between orders by m_pagePending, which a run sets after an order that drew and StartOrderPage
 * uses up before the next one draws. Each entry point sets m_maskContacts before its job begins,
 * so the mode of an earlier run does not leak into this one.
 */
#include "TradePlugin/printing/InvoicePrinterInterface.h"

#include "TradePlugin/printing/PrintTarget.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>

namespace Zentrova {
namespace trade {

namespace {

// How often a run lets the window's events in.
const int kEventsEveryMs = 20;

} // namespace

InvoicePrinterInterface::InvoicePrinterInterface(QObject *parent)
    : QObject(parent)
{
}

InvoicePrinterInterface::~InvoicePrinterInterface() = default;

void InvoicePrinterInterface::SetPaperType(int paperType, QString paperName)
{
    m_paperType = paperType;
}

void InvoicePrinterInterface::SetPrinterName(QString printerName)
{
    m_printerName = printerName;
}

void InvoicePrinterInterface::SetPrintRemark(bool printRemark)
{
}

void InvoicePrinterInterface::StartOrderPage()
{
    // If the second of three orders cannot be loaded, the flag set by the first waits for the
    // third, so two pages come out and no blank one.
    if (m_pagePending && GetPrinter())
        GetPrinter()->newPage();
    m_pagePending = false;
}

bool InvoicePrinterInterface::BeginJob(QPainter &painter)
{
    // A run leaves the flag set after its last order; kept, it would put an empty page before this
    // job's first slip.
    m_pagePending = false;
    QPrinter *printer = GetPrinter();
    if (!printer)
        return false;
    if (PrintTarget::PrepareJob(printer, m_printerName, tr("出库单")) && painter.begin(printer))
        return true;
    ZLOG_ERROR("trade", tr("打印机%1无法开始打印！").arg(m_printerName));
    return false;
}

bool InvoicePrinterInterface::PrintOrder(qint64 orderId)
{
    m_maskContacts = false;
    QPainter painter;
    if (!BeginJob(painter))
        return false;
    bool labels = false;
    const bool drawn = PrintOneOrder(&painter, orderId, labels);
    // EndJob stands first so that the job is closed even when the order was not drawn; the other
    // way round, && would skip it.
    return PrintTarget::EndJob(painter, GetPrinter()) && drawn;
}

void InvoicePrinterInterface::DrawPreview(const QList<qint64> &orderIds)
{
    if (orderIds.isEmpty())
        return;
    m_maskContacts = true;
    QPainter painter;
    if (!BeginJob(painter))
        return;
    for (const qint64 id : orderIds) {
        // PrintOneOrder takes this by reference, so each order gets a fresh value.
        bool labels = true;
        if (PrintOneOrder(&painter, id, labels))
            m_pagePending = true;
    }
    PrintTarget::EndJob(painter, GetPrinter());
}

void InvoicePrinterInterface::PreviewOrders(const QList<qint64> &orderIds)
{
    DrawPreview(orderIds);
}

void InvoicePrinterInterface::DrawOrders(const QList<qint64> &orderIds)
{
    DrawPreview(orderIds);
}

void InvoicePrinterInterface::PrintOrders(const QList<qint64> &orderIds)
{
    if (orderIds.isEmpty())
        return;
    m_maskContacts = false;
    QPainter painter;
    if (!BeginJob(painter)) {
        // Nothing reached paper: no order counts as printed.
        for (const qint64 id : orderIds)
            emit OneOrderInvoicePrintedSignal(id, false);
        return;
    }
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (const qint64 id : orderIds) {
        // Stop can be called from a slot of the signal below or while events are processed. Orders
        // not reached emit no signal, and the pages already drawn still end as a normal job.
        if (m_stop)
            break;
        bool labels = false;
        const bool ok = PrintOneOrder(&painter, id, labels);
        if (ok)
            m_pagePending = true;
        emit OneOrderInvoicePrintedSignal(id, ok);
        // Letting the events in after every slip cost a run of small slips a
        // few per cent; every 20 ms keeps the window answering.
        if (sinceEvents.elapsed() >= kEventsEveryMs) {
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
    PrintTarget::EndJob(painter, GetPrinter());
}

} // namespace trade
} // namespace Zentrova
