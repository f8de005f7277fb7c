// 500 orders of three items, picked from the 100 000 orders of the orders
// fixture, printed by InvoicePrinter as platform A4 slips into a PDF file at
// 1200 dpi; as the reference one SELECT of those orders and their items, then
// the same texts, grid and icon drawn by a bare QPainter loop into a PDF file.
// Prints how their times compare and the time of our run.

#include "BenchReport.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/InvoicePrinter.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/printing/SlipIcons.h"
#include "TurnsBench.h"
#include "support/AwbTemplateEnv.h"
#include "support/FakeSkinFolder.h"
#include "support/OrdersFixture.h"
#include "trade/TradeDbEnv.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPrinter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

using namespace Zentrova;

namespace {

const int kOrders = 100000;
const int kPrinted = 500;

QList<qint64> &Picked()
{
    static QList<qint64> ids;
    return ids;
}

QString &OurFile()
{
    static QString file;
    return file;
}

// Orders i with i % 4 == 3 have three items.
void PickOrders()
{
    for (int k = 0; k < kPrinted; ++k)
        Picked() << test::OrdersFixture::OrderId(3 + 4 * 50 * k);
}

// The icons are in the cache already: the run measures drawing, not the network.
bool PutIcons()
{
    const QString folder = trade::SlipIcons::Folder();
    if (!QDir().mkpath(folder))
        return false;
    const QStringList names = {"1.png", "2.png", "orderlevel-1.png", "orderlevel-2.png", "orderlevel-3.png"};
    for (const QString &name : names) {
        QFile file(folder + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(test::FakeSkinFolder::Png(0x2E86DE, 48)) <= 0)
            return false;
    }
    return true;
}

bool Ours()
{
    trade::InvoicePrinter printer(trade::PrintTarget::PdfName(), trade::InvoicePrinterInterface::A4);
    printer.ApplyPaperSettings();
    printer.PrintOrders(Picked());
    OurFile() = printer.GetPrinter()->outputFileName();
    return QFileInfo(OurFile()).size() > 0;
}

QString IdList()
{
    QStringList ids;
    for (const qint64 id : Picked())
        ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

// The slip's texts as our run prints them: the order's values, the goods
// header's captions, the table's header and each item's five cells, with the
// table's grid and the order's icon; drawn bare at fixed places, with no
// measuring, aligning or wrapping.
const int kLeft = 500;
const int kRight = 9400;
const int kRowHeight = 280;
const int kTableTop = 4300;

void DrawReferenceGrid(QPainter &painter, int top, int bottom)
{
    painter.drawLine(kLeft, bottom, kRight, bottom);
    for (const int x : {kLeft, 2300, 6400, 7300, 8200, kRight})
        painter.drawLine(x, top, x, bottom);
}

void DrawReferenceHead(QPainter &painter, const QSqlQuery &row, const QPixmap &icon)
{
    static const QStringList captions = {
        QStringLiteral("元"),       QStringLiteral("分拣代码："), QStringLiteral("订单编号："),
        QStringLiteral("订购时间："), QStringLiteral("客户姓名："), QStringLiteral("商品总数：")};
    static const QStringList header = {QStringLiteral("商品编号"), QStringLiteral("商品名称(商家SKUID)"),
                                       QStringLiteral("数量"), QStringLiteral("价格"), QStringLiteral("小计")};
    painter.drawPixmap(kLeft, 300, icon);
    for (int field = 0; field < 14; ++field)
        painter.drawText(QPoint(kLeft + (field % 2) * 4000, 1000 + (field / 2) * 360), row.value(field).toString());
    painter.drawText(QPoint(kLeft + 6000, 1000), row.value(0).toString().right(4));
    for (int i = 0; i < captions.size(); ++i)
        painter.drawText(QPoint(kLeft + i * 1500, 3700), captions.at(i));
    // The goods header's values: order number, order time, customer, goods count.
    static const int values[] = {0, 13, 5, 19};
    for (int i = 0; i < 4; ++i)
        painter.drawText(QPoint(kLeft + 700 + i * 1500, 4000), row.value(values[i]).toString());
    painter.drawLine(kLeft, kTableTop, kRight, kTableTop);
    DrawReferenceGrid(painter, kTableTop, kTableTop + kRowHeight);
    for (int i = 0; i < header.size(); ++i)
        painter.drawText(QPoint(kLeft + 100 + i * 1800, kTableTop + 200), header.at(i));
}

void DrawReferenceItem(QPainter &painter, const QSqlQuery &row, int line)
{
    const int top = kTableTop + (line + 1) * kRowHeight;
    DrawReferenceGrid(painter, top, top + kRowHeight);
    for (int cell = 14; cell < 19; ++cell)
        painter.drawText(QPoint(kLeft + 100 + (cell - 14) * 1800, top + 200), row.value(cell).toString());
}

bool Reference()
{
    QSqlDatabase db;
    database::TradeDbConnection::Open(db);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral(
                "SELECT a.order_id,a.pay_type,a.partner,a.should_pay,a.out_bound_date,a.fullname,a.mobile,a.telephone,"
                "a.cod_time_name,a.full_address,a.order_remark,a.cky2_name,a.sorting_code,a.order_start_time,b.sku_id,"
                "b.sku_name,b.item_total,b.qx_price,b.outer_sku_id,"
                "(SELECT SUM(c.item_total) FROM order_item c WHERE c.order_id=a.order_id) FROM order_data a "
                "LEFT JOIN order_item b ON a.order_id=b.order_id WHERE a.order_id IN (%1) ORDER BY a.order_id")
                .arg(IdList())))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("bench-slips-reference.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QPixmap icon = QPixmap(trade::SlipIcons::Folder() + QStringLiteral("orderlevel-1.png")).scaled(180, 180);
    QPainter painter(&printer);
    painter.setPen(QPen(Qt::black, 2));
    qint64 order = -1;
    int line = 0;
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        if (order >= 0 && id != order)
            printer.newPage();
        line = id == order ? line + 1 : 0;
        if (line == 0)
            DrawReferenceHead(painter, query, icon);
        order = id;
        DrawReferenceItem(painter, query, line);
    }
    return painter.end();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TradeDbEnv db;
    test::AwbTemplateEnv folders;
    core::plugin::PLUGIN_USER_INFO user;
    user.model = 2;
    trade::UserInfo::Instance()->SetUserInfo(user);
    if (!db.IsValid() || !test::OrdersFixture::Write(kOrders) || !PutIcons())
        return 1;
    PickOrders();
    TurnsBench::Add("SlipsInTurns", {"Slip printing, 500 platform A4 slips of 3 items", 1.5, InTurns::ProcessCpu, 5, 1},
                    &Ours, &Reference);
    TurnsBench::RunAll(argc, argv);
    if (const InTurns *result = TurnsBench::Result("SlipsInTurns")) {
        std::printf("Slip printing: PDF of our run %s, %lld bytes\n", qPrintable(OurFile()),
                    QFileInfo(OurFile()).size());
        BenchReport::Bound("Slip printing, our round of process CPU", result->ours / 1000, "s", 3);
    }
    return BenchReport::ExitStatus();
}
