// 200 orders on the demo agreement template (演示快递) with its picture:
// ExpressPrinter::PrintOrders into a PDF target and PreviewOrders into a
// QPrintPreviewWidget, each against the same items (and the same picture,
// drawn into the paper rectangle) painted by a bare QPainter loop. Prints
// how the times compare and the preview's peak memory (VmHWM).

#include "BenchReport.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/printing/WaybillTemplate.h"
#include "TurnsBench.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/UserPluginPaths.h"
#include "support/AwbTemplateEnv.h"
#include "support/OrdersFixture.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeDbEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <cstdio>
#include <functional>

namespace {

using namespace Zentrova;
using trade::TEMPLATE_ITEM_INFO;

const int kOrders = 200;

// These are the same ids, in the same order, that BareRun builds one by one for its pages, so both
// sides handle the same orders.
QList<qint64> Ids()
{
    QList<qint64> ids;
    for (int i = 0; i < kOrders; ++i)
        ids << test::OrdersFixture::OrderId(i);
    return ids;
}

// The path ends in a separator, so BareRun can append a bare file name to it. The fixture must
// have installed the demo template before anything is read from here.
QString Folder()
{
    return network::config::GetUserTemplatesDir(network::config::CurrentUid())
           + test::WaybillTemplateFixture::DemoName() + QDir::separator();
}

// Both sides build their ExpressPrinter from these values, so they start from the same template
// and the same PDF target.
trade::EXPRESS_PRINT_PARAM Param()
{
    trade::EXPRESS_PRINT_PARAM param;
    param.printerName = trade::PrintTarget::PdfName();
    param.templateName = test::WaybillTemplateFixture::DemoName();
    return param;
}

// Reads the kernel's high-water mark for this process. The result is 0 when the status file cannot
// be opened or has no such line.
long PeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Every item of the template with the order's consignee, at the same places.
void BarePage(QPainter &painter, const QList<TEMPLATE_ITEM_INFO> &items, const utils::entity::OrderDataEntity &order,
              float scale)
{
    for (const TEMPLATE_ITEM_INFO &item : items) {
        painter.setFont(trade::PrintFonts::TemplateFont(item.FontName, item.FontSize));
        painter.drawText(
            QRect(int(item.x * scale), int(item.y * scale), int(item.width * scale), int(item.height * scale)),
            Qt::TextWrapAnywhere, order.GetFullname() + item.text);
    }
}

// The template and the picture are loaded once per run, and one painter stays open over all pages.
// The printer needs its paper settings beforehand, because the resolution and the paper size are
// read from it here.
void BareRun(QPrinter *printer, bool picture, int orders = kOrders)
{
    const trade::WaybillTemplate waybill(Folder());
    const QList<TEMPLATE_ITEM_INFO> items =
        waybill.senderItems + waybill.receiverItems + waybill.commodityItems + waybill.otherItems;
    const QPixmap background(Folder() + QStringLiteral("template.jpg"));
    QPainter painter(printer);
    // Template positions count 96 units to the inch. At 1200 dpi the scale is 12.5, so an item at
    // x = 40 is drawn at 500.
    const float scale = float(printer->resolution() / 96.0);
    const QRect paper(QPoint(0, 0), printer->paperRect(QPrinter::DevicePixel).toRect().size());
    for (int i = 0; i < orders; ++i) {
        // The painter already starts on a first page, so a new one is begun only from the second
        // order on; 200 orders give 200 pages.
        if (i > 0)
            printer->newPage();
        if (picture)
            painter.drawPixmap(paper, background);
        utils::entity::OrderDataEntity order;
        // Each order is loaded inside the loop, so the reference's time includes reading it as
        // well as drawing it.
        trade::LoadOrderForPrint(test::OrdersFixture::OrderId(i), &order);
        BarePage(painter, items, order, scale);
    }
}

// The widget asks for its pages through paintRequested, which updatePreview emits before it
// returns, so draw has finished when the pages are counted. The printer is declared first because
// the widget only borrows it and must be destroyed before it.
bool Preview(const std::function<void(trade::ExpressPrinter &)> &draw)
{
    trade::ExpressPrinter printer(Param());
    printer.ApplyPaperSettings(true);
    QPrintPreviewWidget widget(printer.GetPrinter());
    QObject::connect(&widget, &QPrintPreviewWidget::paintRequested, [&] { draw(printer); });
    widget.updatePreview();
    // A round counts as good only if the preview holds one page for each order.
    return widget.pageCount() == kOrders;
}

bool OursPreview()
{
    return Preview([](trade::ExpressPrinter &printer) { printer.PreviewOrders(Ids()); });
}

bool ReferencePreview()
{
    // The reference draws on a printer set up exactly as ours, so only the painting differs.
    return Preview([](trade::ExpressPrinter &printer) { BareRun(printer.GetPrinter(), true); });
}

bool OursPrint()
{
    trade::ExpressPrinter printer(Param());
    printer.ApplyPaperSettings(true);
    printer.PrintOrders(Ids());
    return true;
}

bool ReferencePrint()
{
    trade::ExpressPrinter printer(Param());
    printer.ApplyPaperSettings(true);
    // BareRun only paints, so the PDF job has to be prepared here before a painter opens on the
    // printer.
    trade::PrintTarget::PrepareJob(printer.GetPrinter(), trade::PrintTarget::PdfName(), QStringLiteral("reference"));
    // The picture is left out here, while the preview's reference draws it.
    BareRun(printer.GetPrinter(), false);
    return true;
}

// Fonts, the picture's decoder and the preview's first window are loaded
// before either side is timed.
void WarmUp()
{
    trade::ExpressPrinter printer(Param());
    QPrintPreviewWidget widget(printer.GetPrinter());
    // Three orders are enough to load what the timed rounds share.
    QObject::connect(&widget, &QPrintPreviewWidget::paintRequested, [&] { BareRun(printer.GetPrinter(), true, 3); });
    widget.updatePreview();
}

} // namespace

int main(int argc, char **argv)
{
    // The platform is chosen when QApplication is constructed, so this has to come first. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TradeDbEnv db;
    test::AwbTemplateEnv env;
    if (!test::OrdersFixture::Write(kOrders) || !test::WaybillTemplateFixture::InstallDemo(env.UserTemplatesDir())) {
        std::fprintf(stderr, "bench_ExpressPrinter: the fixture could not be written\n");
        return 1;
    }
    core::plugin::PLUGIN_USER_INFO merchant;
    merchant.model = 0;
    trade::UserInfo::Instance()->SetUserInfo(merchant);
    // The warm-up reads the first orders and the template, so it has to follow the fixtures.
    WarmUp();
    TurnsBench::Add("PreviewInTurns", {"Waybill preview, 200 orders with the picture", 1.5, InTurns::ProcessCpu, 5, 1},
                    &OursPreview, &ReferencePreview);
    TurnsBench::Add("PrintInTurns", {"Waybill print, 200 orders into a PDF", 1.5, InTurns::ProcessCpu, 5, 1},
                    &OursPrint, &ReferencePrint);
    TurnsBench::RunAll(argc, argv);
    // The mark never falls during the run, so this one figure covers the fixtures, the warm-up and
    // both sides of both comparisons.
    std::printf("peak resident memory of the run: %.1f MB\n", double(PeakKilobytes()) / 1024);
    return BenchReport::ExitStatus();
}
