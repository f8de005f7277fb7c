/*
 * Draws order slips and their goods tables onto printer pages, as platform slips for user types 2
 * and 5 and as standard slips for the others. The job entry points first reset the orders, text
 * widths and icons through StartJob, then hand over to the base class; PrintOneOrder draws one
 * order. Places are given in units of 1/300 inch and become printer pixels through X, Y and D.
 * Within an order the upper part has to be drawn before the goods: it sets the icon position, the
 * address-row factor and, on A5, the font size that later steps build on.
 */
#include "TradePlugin/printing/InvoicePrinter.h"


#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "TradePlugin/commands/SlipPapers.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/printing/SlipTexts.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "platform/picturegate/PictureGate.h"

#include <QHash>
#include <QPainter>
#include <QPrinter>

namespace Zentrova {
namespace trade {

using utils::entity::OrderDataEntity;
using utils::entity::OrderItemEntityPtr;

namespace {

// The size of the system's dialog font that the slips were drawn for.
const qreal kBasePointSize = 9;
const char kDateTime[] = "yyyy-MM-dd hh:mm:ss";
// The least room between a value and what follows it on its line, in units.
const int kTextGap = 30;
// A line too long for its paper is set smaller by steps down to this size.
const qreal kLeastPoints = 6;
// Half points are exact in binary, so the steps meet the least size without rounding drift: 7,
// 6.5, 6.
const qreal kPointStep = 0.5;

QString GoodsName(const utils::entity::OrderItemEntity &item)
{
    return item.GetSkuName() + QStringLiteral(" (%1)").arg(item.GetOuterSkuId());
}

// A cell's text keeps its pad from both borders.
QRect CellText(int left, int right, int top, int height, int pad)
{
    // The box moves down by the pad but keeps the row's full height, just as the box of a one-line
    // name does in DrawGoodsRow, so the texts of a row share one centre line.
    return QRect(left + pad, top + pad, right - left - 2 * pad, height);
}

// Decides two things in the goods table: whether the seller's remark may follow the rows, and
// whether the paper sets the height at which rows go on after a page break.
bool IsQsa(int userType)
{
    return userType == 0 || userType == 911;
}

// Must name the same files under the same conditions as DrawPlatformOrder and its two icon
// methods. Otherwise the job fetches icons other than those the pages ask for.
QStringList IconFilesOf(const OrderDataEntity &order)
{
    QStringList files;
    if (order.GetPickUpSignType() > 0)
        files << SlipIcons::PickUpSignFile(order.GetPickUpSignType());
    if (order.GetOrderLevelType() > 0)
        files << SlipIcons::OrderLevelFile(QStringLiteral("orderlevel-"), order.GetOrderLevelType());
    return files;
}

} // namespace

// One platform slip's places; A4 and A5 differ only here.
struct InvoicePrinter::PlatformSlip
{
    // Point size of the payment, partner and amount lines above the form.
    qreal headerPoints;
    int left;
    // Captions of the second column start here; v1 and v2 are where the values of the two columns
    // start.
    int secondLeft;
    int v1;
    int v2;
    // Baseline of the first row. The others follow at multiples of row: on A4 560, 650, 740, 830
    // and 920.
    int y0;
    int row;
    QRect image;
    QPoint pay;
    QPoint partner;
    QPoint amount;
    // Least distance from v2 to the check code, which moves further right when the time before it
    // is long.
    int checkDx;
    int noticeDx;
    // Wrapped texts are placed by the top of their box, captions by their baseline; the box is
    // lifted by this much to bring the two level.
    int textRise;
    qreal linePoints;
    int sortingCaptionX;
    int sortingCodeX;
};

struct InvoicePrinter::PlatformGoods
{
    int y;
    // The Dx fields below count from this left edge, not from the page's edge.
    int left;
    int orderIdDx;
    int startCaptionDx;
    int startDx;
    int nameCaptionDx;
    int nameDx;
    int rowHeight;
    // Room kept free at the foot of the page; once a row's bottom reaches into it, the next row
    // goes to a new page.
    int reserve;
};

struct InvoicePrinter::StandardSlip
{
    int left;
    int secondLeft;
    int v1;
    int v2;
    int y0;
    int row;
    int noticeDx;
    int textRise;
    // How many left margins the width of a wrapped text gives up. The value 2 also marks the A5
    // slip for DrawStandardHead.
    int widthLefts;
};

// The goods table's vertical lines in printer pixels.
struct InvoicePrinter::GoodsColumns
{
    // The two outer borders are x0 and right; the fields between them are the left borders of
    // their columns.
    int x0;
    int name;
    int quantity;
    int price;
    int subtotal;
    int right;
    int pad;
};

InvoicePrinter::InvoicePrinter(const QString &printerName, int paperType, QObject *parent, float horizontalOffsetMm,
                               float verticalOffsetMm)
    : InvoicePrinterInterface(parent)
    , m_checkWord(SlipTexts::CheckWord())
{
    // The paper comes before the printer, because SetPrinterName defines the printer's form from
    // the paper size set here.
    SetPaperType(paperType, QString());
    SetPrinterName(printerName);
    m_userType = UserInfo::Instance()->GetUserType();
    const double resolution = m_printer ? m_printer->resolution() : 0;
    // Millimetres to printer pixels: at 600 dpi an offset of 2 mm gives 600 * 2 / 25.4, about 47
    // pixels. With no printer both offsets are 0.
    m_horizontalOffset = float(resolution * double(horizontalOffsetMm) / 25.4);
    m_verticalOffset = float(resolution * double(verticalOffsetMm) / 25.4);
}

InvoicePrinter::~InvoicePrinter() = default;

QFont InvoicePrinter::BaseFont()
{
    return PrintFonts::LayoutFont(kBasePointSize);
}

void InvoicePrinter::SetPaperType(int paperType, QString paperName)
{
    InvoicePrinterInterface::SetPaperType(paperType, paperName);
    // As an unsigned number a negative type becomes huge, -1 turning into 4294967295, so one
    // comparison refuses both ends of the range. The paper size then stays what it was.
    if (unsigned(paperType) > unsigned(A5Portrait)) {
        ZLOG_ERROR("trade", tr("出库单打印纸张类型错误"));
        return;
    }
    m_paperSize = SlipPapers::Size(paperType);
}

void InvoicePrinter::SetPrinterName(QString printerName)
{
    InvoicePrinterInterface::SetPrinterName(printerName);
    // The old printer is given up before the form is defined, and the new one is made after that,
    // when its form is already known. An empty name skips the form.
    m_printer.reset();
    if (!printerName.isEmpty())
        PaperForms::DefinePaperForm(printerName, PaperForms::SlipForm, float(m_paperSize.width()),
                                    float(m_paperSize.height()));
    m_printer = PrintTarget::MakePrinter(printerName);
}

void InvoicePrinter::ApplyPaperSettings()
{
    if (!m_printer)
        return;
    const float width = float(m_paperSize.width());
    const float height = float(m_paperSize.height());
    // A failure is logged and the settings below are still applied to the printer object.
    if (!PaperForms::SetupPrinterForm(PaperForms::SlipForm, PrinterName(), width, height))
        ZLOG_ERROR("trade", tr("设置打印机失败！"));
    // With no margins the page rectangle that PageWidth and PageHeight read covers the whole
    // sheet, which the slips' places count from.
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    m_printer->setPageSize(QPageSize(m_paperSize, QPageSize::Millimeter, PaperForms::SlipForm, QPageSize::ExactMatch));
    // At 600 dpi the scale is 2 and 90 units become 180 pixels; at 300 dpi units and pixels are
    // the same. It must be set before X, Y or D place anything.
    scale = float(m_printer->resolution() / 300.0);
}

QPrinter *InvoicePrinter::GetPrinter()
{
    if (!m_printer)
        ZLOG_ERROR("trade", tr("获取当前打印机失败！"));
    // The printer stays owned by this object and is replaced by SetPrinterName, so the pointer
    // must not be kept past that. It is null when there is no printer.
    return m_printer.data();
}

void InvoicePrinter::SetPrintRemark(bool printRemark)
{
    // Takes effect only for the user types that IsQsa accepts; DrawGoodsTable asks for both.
    m_printSellerRemark = printRemark;
}

bool InvoicePrinter::PrintOrder(qint64 orderId)
{
    // Here and in the three methods below the job's state is set up before the base class runs,
    // since the pages draw from it.
    StartJob({orderId});
    return InvoicePrinterInterface::PrintOrder(orderId);
}

void InvoicePrinter::PreviewOrders(const QList<qint64> &orderIds)
{
    StartJob(orderIds);
    InvoicePrinterInterface::PreviewOrders(orderIds);
}

void InvoicePrinter::DrawOrders(const QList<qint64> &orderIds)
{
    StartJob(orderIds);
    InvoicePrinterInterface::DrawOrders(orderIds);
}

void InvoicePrinter::PrintOrders(const QList<qint64> &orderIds)
{
    StartJob(orderIds);
    InvoicePrinterInterface::PrintOrders(orderIds);
}

bool InvoicePrinter::IsPlatformUser() const
{
    return m_userType == 2 || m_userType == 5;
}

void InvoicePrinter::StartJob(const QList<qint64> &orderIds)
{
    // Widths are measured for the current printer, which may have changed since the last job. The
    // orders are reset before the icons are fetched, because FetchIcons looks the orders up.
    m_widths.clear();
    m_orders.Reset(orderIds);
    FetchIcons(orderIds);
}

// Only platform slips carry icons. Their orders come from the job's source,
// whose chunk the first pages then draw from instead of reading it again.
void InvoicePrinter::FetchIcons(const QList<qint64> &orderIds)
{
    // Cleared even when no icons follow: the kept pixmaps were scaled for the resolution of an
    // earlier job.
    m_icons.clear();
    if (!IsPlatformUser() || !m_printer)
        return;
    QStringList files;
    for (const qint64 id : orderIds) {
        // An order that can't be found is passed over here; PrintOneOrder logs it when its page
        // comes up.
        if (const OrderDataEntity *order = m_orders.Find(id))
            files << IconFilesOf(*order);
    }
    // Orders tend to share icons: fifty orders of one level need a single file.
    files.removeDuplicates();
    m_iconCache.FetchMissing(files, iconTimeOutMs);
}

bool InvoicePrinter::PrintOneOrder(QPainter *painter, const qint64 &orderId, bool &drawFormLabels)
{
    // A missing painter and a missing order end the same way, with a log entry and false, before
    // anything is drawn.
    OrderDataEntity *order = painter ? m_orders.Find(orderId) : nullptr;
    if (!order) {
        ZLOG_ERROR("trade", tr("打印面单时获取订单数据失败！"));
        return false;
    }
    StartOrderPage();
    // The layouts derive their sizes from the painter's current font, so every order has to start
    // from the base font and not from what the last one left.
    painter->setFont(BaseFont());
    // The labels flag reaches only the platform slips, where false leaves out the field captions
    // and the remark's caption; a standard slip draws its captions regardless.
    if (IsPlatformUser())
        DrawPlatformOrder(painter, order, drawFormLabels);
    else
        DrawStandardOrder(painter, order);
    return true;
}

void InvoicePrinter::DrawPlatformOrder(QPainter *painter, Order *order, bool labels)
{
    const bool a5 = PaperTypeNumber() == PlatformA5;
    // The icons come before the slip because each one drawn moves m_iconX to the right, and
    // DrawDistributionLine starts from where it ends up. On A4 at scale 1 it goes from 250 over
    // 360 to 470 for two icons. The offsets are left out here and added on drawing.
    m_iconY = a5 ? int(430 * scale + 450 * scale) : int(580 * scale + 450 * scale);
    m_iconX = a5 ? D(100) : D(250);
    if (order->GetPickUpSignType() > 0)
        DrawPickUpSign(painter, order->GetPickUpSignType());
    if (order->GetOrderLevelType() > 0)
        DrawOrderLevelIcon(painter, QStringLiteral("orderlevel-"), order->GetOrderLevelType());
    // Slip and goods header belong together: on A5 the first sets the font a point smaller and the
    // second sets it back.
    if (a5) {
        DrawPlatformSlipA5(painter, order, labels);
        DrawPlatformGoodsHeaderA5(painter, order);
    } else {
        DrawPlatformSlipA4(painter, order, labels);
        DrawPlatformGoodsHeaderA4(painter, order);
    }
}

void InvoicePrinter::DrawStandardOrder(QPainter *painter, Order *order)
{
    // The slip comes first, since its address sets the row factor that GoodsStart reads to place
    // the goods.
    if (PaperTypeNumber() == A5Portrait) {
        DrawStandardSlipA5(painter, order);
        DrawGoodsSectionA5(painter, order);
    } else {
        DrawStandardSlip(painter, order);
        DrawGoodsSection(painter, order);
    }
}

// ---- platform slips

void InvoicePrinter::DrawPlatformSlipA4(QPainter *painter, Order *order, bool labels)
{
    // The values follow the order of PlatformSlip's fields. Most are plain integers, so a field
    // moved in the struct without its value here would still compile and shift the print.
    static const PlatformSlip slip{15,  250, 1060, 430, 1240, 560, 90, QRect(1030, 240, 660, 240), QPoint(210, 350),
                                   QPoint(210, 440), QPoint(1850, 400), 400, 110, 35, 18, 1800, 1970};
    DrawPlatformSlip(painter, order, labels, slip);
}

void InvoicePrinter::DrawPlatformSlipA5(QPainter *painter, Order *order, bool labels)
{
    static const PlatformSlip slip{13,  130, 930, 300, 1130, 370, 80, QRect(630, 110, 600, 200), QPoint(102, 190),
                                   QPoint(102, 253), QPoint(1295, 260), 335, 90, 28, 15, 1320, 1470};
    // A point smaller for the whole slip and the goods after it; DrawPlatformGoodsHeaderA5 adds
    // the point again.
    QFont reduced = painter->font();
    reduced.setPointSizeF(reduced.pointSizeF() - 1);
    painter->setFont(reduced);
    DrawPlatformSlip(painter, order, labels, slip);
}

void InvoicePrinter::DrawPlatformSlip(QPainter *painter, Order *order, bool labels, const PlatformSlip &slip)
{
    DrawGenerade(painter, order, slip.image);
    DrawPlatformHead(painter, order, slip);
    const int l = slip.left;
    const int y0 = slip.y0;
    const int r = slip.row;
    if (labels) {
        DrawFieldCaptions(painter, l, slip.secondLeft, y0, r);
        DrawAt(painter, l, y0 + 4 * r, tr("备注："));
    }
    DrawFieldValues(painter, order, slip.v1, slip.v2, y0, r, slip.noticeDx);
    // The check code keeps its place unless the time before it ends too late. On A4 at scale 1
    // without offsets the place is 1240 + 400 = 1640; a time ending at 1630 pushes the code to
    // 1660.
    const int timeEnd = X(slip.v2) + Width(painter->font(), OutStorageTime(order));
    const int checkX = PlaceAfter(slip.v2 + slip.checkDx, timeEnd);
    painter->drawText(QPoint(checkX, Y(y0)), MakeSlipCheckCode(order->GetOrderId()));
    const int width = int(PageWidth() - 2 * D(l));
    // On A4 the address caption's baseline is at 560 + 3 * 90 = 830 units and the top of this box
    // at 830 - 35 = 795, which brings the first line level with it.
    DrawWrapped(painter, X(slip.v1), Y(y0 + 3 * r - slip.textRise), width, D(r), order->GetFullAddress());
    DrawWrapped(painter, X(slip.v1), Y(y0 + 4 * r - slip.textRise), width, D(r), order->GetOrderRemark());
    DrawDistributionLine(painter, order, slip);
}

// The payment, the partner and the amount due above the form, in the header font.
void InvoicePrinter::DrawPlatformHead(QPainter *painter, Order *order, const PlatformSlip &slip)
{
    const QFont base = painter->font();
    const QFont header = PrintFonts::LayoutFont(slip.headerPoints);
    painter->setFont(header);
    DrawAt(painter, slip.pay.x(), slip.pay.y(), SlipTexts::PayText(order->GetPayType()));
    DrawAt(painter, slip.partner.x(), slip.partner.y(), order->GetPartner());
    const QString amount = QStringLiteral("￥%1").arg(SlipTexts::Money(order->GetShouldPay()));
    DrawAt(painter, slip.amount.x(), slip.amount.y(), amount);
    // Measured in the header font the amount is drawn in, while the unit after it is set in the
    // base font; measuring after the switch back would misplace it.
    const int amountWidth = Width(header, amount);
    painter->setFont(base);
    painter->drawText(QPoint(X(slip.amount.x()) + amountWidth + D(1), Y(slip.amount.y())), tr("元"));
}

void InvoicePrinter::DrawDistributionLine(QPainter *painter, Order *order, const PlatformSlip &slip)
{
    const QFont base = painter->font();
    const bool a5 = PaperTypeNumber() == PlatformA5;
    // m_iconX and m_iconY hold no offsets, so they are added here. On A4 the baseline is at 560 +
    // 6 * 90 = 1100 units, within the icons' height from 1030 to 1120.
    const int x = int(m_horizontalOffset) + (a5 ? m_iconX + D(80) / 2 : m_iconX + D(90) + 20);
    const int y = a5 ? int(m_verticalOffset) + m_iconY + D(80) : Y(slip.y0 + 6 * slip.row);
    painter->setFont(PrintFonts::LayoutFont(slip.linePoints));
    painter->drawText(QPoint(x, y), SlipTexts::UserPrefix(m_userType) + order->GetCky2Name());
    painter->setFont(base);
    if (order->GetSortingCode().isEmpty())
        return;
    painter->drawText(QPoint(X(slip.sortingCaptionX), y), tr("分拣代码："));
    painter->drawText(QPoint(X(slip.sortingCodeX), y), order->GetSortingCode());
}

void InvoicePrinter::DrawPlatformGoodsHeaderA4(QPainter *painter, Order *order)
{
    static const PlatformGoods goods{1660, 130, 190, 435, 630, 1035, 1230, 70, 300};
    DrawPlatformGoods(painter, order, goods);
}

void InvoicePrinter::DrawPlatformGoodsHeaderA5(QPainter *painter, Order *order)
{
    static const PlatformGoods goods{1420, 90, 150, 365, 520, 930, 1085, 60, 210};
    DrawPlatformGoods(painter, order, goods);
    // Gives back the point that DrawPlatformSlipA5 took, so this has to run after it exactly once
    // per order.
    QFont restored = painter->font();
    restored.setPointSizeF(restored.pointSizeF() + 1);
    painter->setFont(restored);
}

// A line too long for its paper (a long order number, a long name, a total
// of three digits on A5) is set smaller rather than run over the total.
void InvoicePrinter::DrawPlatformGoods(QPainter *painter, Order *order, const PlatformGoods &goods)
{
    const QFont base = painter->font();
    const QList<LinePiece> pieces = GoodsHeaderPieces(order, goods);
    const QString count = QString::number(order->GetItemsCount());
    // Fitting settles the font and the places together, and the drawing below uses both as they
    // are, so the line comes out as it was measured.
    const HeaderLine line = FitGoodsHeader(base, pieces, count, goods.left);
    painter->setFont(line.font);
    DrawLine(painter, pieces, line.lefts, goods.y, line.total.caption - D(kTextGap));
    painter->drawText(QPoint(line.total.caption, Y(goods.y)), tr("商品总数："));
    painter->setFont(TotalFont(line.font));
    painter->drawText(QPoint(line.total.count, Y(goods.y)), count);
    // The table measures and draws its rows with the painter's font, so the fitted header font
    // must not reach it.
    painter->setFont(base);
    DrawGoodsTable(painter, order, X(goods.left), Y(goods.y), D(goods.rowHeight), D(goods.reserve));
}

QList<InvoicePrinter::LinePiece> InvoicePrinter::GoodsHeaderPieces(Order *order, const PlatformGoods &goods) const
{
    // Places are in units, captions and values in turn. The name has to stay last: FitGoodsHeader
    // checks the end of the last piece against the total, and DrawLine can shorten only that one.
    const int l = goods.left;
    return {{double(l), tr("订单编号：")},
            {double(l + goods.orderIdDx), QString::number(order->GetOrderId())},
            {double(l + goods.startCaptionDx), tr("订购时间：")},
            {double(l + goods.startDx), order->GetOrderStartTime().toString(QLatin1String(kDateTime))},
            {double(l + goods.nameCaptionDx), tr("客户姓名：")},
            {double(l + goods.nameDx), order->GetFullname()}};
}

// The base font, or smaller down to a legible least size, until the line
// ends a gap before the total; each size is measured once.
InvoicePrinter::HeaderLine InvoicePrinter::FitGoodsHeader(const QFont &base, const QList<LinePiece> &pieces,
                                                          const QString &count, int left) const
{
    HeaderLine line{base, {}, {}};
    for (;;) {
        line.lefts = PlaceLine(pieces, line.font);
        line.total = PlaceTotal(line.font, count, left);
        const int end = line.lefts.last() + Width(line.font, pieces.last().text);
        // Ends when the line fits or when another step would fall below the least size, in which
        // case DrawLine shortens the name. From 9 points that takes at most seven rounds, the last
        // at 6.
        if (end + D(kTextGap) <= line.total.caption || line.font.pointSizeF() - kPointStep < kLeastPoints)
            return line;
        line.font.setPointSizeF(line.font.pointSizeF() - kPointStep);
    }
}

// The total ends at the right margin, its caption 5 units before it.
InvoicePrinter::TotalPlaces InvoicePrinter::PlaceTotal(const QFont &font, const QString &count, int left) const
{
    TotalPlaces places;
    // Placed from the right, with the number and its caption each measured in its own font. For a
    // page of 2480 pixels at scale 1, a left margin of 130, a number 40 wide and a caption 170
    // wide, the number starts at 2310 and the caption at 2135.
    places.count = int(PageWidth() - D(left) + m_horizontalOffset) - Width(TotalFont(font), count);
    places.caption = places.count - D(5) - Width(font, tr("商品总数："));
    return places;
}

QFont InvoicePrinter::TotalFont(const QFont &font)
{
    return PrintFonts::LayoutFont(font.pointSizeF() + 1, true);
}

// Each piece at its place, or a gap after the one before when that ends later.
QVector<int> InvoicePrinter::PlaceLine(const QList<LinePiece> &pieces, const QFont &font) const
{
    QVector<int> lefts;
    int end = 0;
    for (const LinePiece &piece : pieces) {
        // The places in are units, the ends and the results pixels. At scale 1 without offsets a
        // piece meant for 565 moves to 590 when the one before ends at 560, and may push the next
        // in turn.
        const int left = lefts.isEmpty() ? X(piece.x) : PlaceAfter(piece.x, end);
        lefts << left;
        end = left + Width(font, piece.text);
    }
    return lefts;
}

// The last piece is cut short at the limit when even the least size is too
// big for it.
void InvoicePrinter::DrawLine(QPainter *painter, const QList<LinePiece> &pieces, const QVector<int> &lefts, double y,
                              int limit)
{
    for (int i = 0; i < pieces.size(); ++i) {
        const QString &text = pieces.at(i).text;
        // The lefts and the limit are pixels with the offset already in them; only y is still in
        // units.
        const int room = limit - lefts.at(i);
        // A pixel to spare: the measured width is rounded, the eliding compares it unrounded.
        const bool cut = i + 1 == pieces.size() && Width(painter->font(), text) >= room;
        painter->drawText(QPoint(lefts.at(i), Y(y)),
                          cut ? painter->fontMetrics().elidedText(text, Qt::ElideRight, room) : text);
    }
}

// ---- standard slips

void InvoicePrinter::DrawStandardSlip(QPainter *painter, Order *order)
{
    // Three-part paper moves all columns 20 units to the right. The slip is therefore built anew
    // on each call; a static one would keep the shift of the first paper drawn.
    const int shift = PaperTypeNumber() == ThreePart ? 20 : 0;
    const StandardSlip slip{180 + shift, 1000 + shift, 380 + shift, 1200 + shift, 515, 90, 100, 30, 3};
    DrawShoppingListTitle(painter);
    DrawStandardHead(painter, order, slip);
    DrawInvoiceAndRemark(painter, order, slip);
}

void InvoicePrinter::DrawStandardSlipA5(QPainter *painter, Order *order)
{
    static const StandardSlip slip{90, 890, 260, 1060, 450, 80, 90, 28, 2};
    const QFont base = painter->font();
    painter->setFont(PrintFonts::LayoutFont(16));
    DrawAt(painter, slip.left + 580, 100, tr("购物清单"));
    // Stays a point smaller after this method returns; DrawGoodsSectionA5 sets it back once the
    // table is done.
    QFont reduced = base;
    reduced.setPointSizeF(base.pointSizeF() - 1);
    painter->setFont(reduced);
    DrawStandardHead(painter, order, slip);
    // This slip has no invoice lines, so the remark takes the row right after the address, at 450
    // + 4 * 80 = 770 units.
    DrawAt(painter, slip.left, slip.y0 + 4 * slip.row, tr("备注："));
    const int width = int(PageWidth() - slip.widthLefts * D(slip.left));
    DrawWrapped(painter, X(slip.v1), Y(slip.y0 + 4 * slip.row - slip.textRise), width, D(slip.row),
                order->GetOrderRemark());
}

// Customer title, amounts, captions, values and the address; sets the
// address-row factor from the address's height.
void InvoicePrinter::DrawStandardHead(QPainter *painter, Order *order, const StandardSlip &slip)
{
    // On A5 this is the font already reduced by the caller, so the title and the fields are sized
    // from that.
    const QFont base = painter->font();
    const int l = slip.left;
    const bool a5 = slip.widthLefts == 2;
    painter->setFont(PrintFonts::LayoutFont(base.pointSizeF() + 2, true));
    DrawAt(painter, l, slip.y0 - 120, tr("客户信息"));
    painter->setFont(PrintFonts::LayoutFont(10));
    const int amountsY = a5 ? 200 : 320;
    const int step = a5 ? 550 : 600;
    // The three amounts stand a fixed step apart: at 180, 780 and 1380 units for a left edge of
    // 180, and at 90, 640 and 1190 on A5.
    DrawAt(painter, l, amountsY, tr("货款金额：￥%1元").arg(SlipTexts::Money(order->GetOrderSellerPrice())));
    DrawAt(painter, l + step, amountsY, tr("应收金额：￥%1元").arg(SlipTexts::Money(order->GetShouldPay())));
    DrawAt(painter, l + 2 * step, amountsY, tr("运费：￥%1元").arg(SlipTexts::Money(order->GetFreightPrice())));
    painter->setFont(base);
    DrawFieldCaptions(painter, l, slip.secondLeft, slip.y0, slip.row);
    DrawFieldValues(painter, order, slip.v1, slip.v2, slip.y0, slip.row, slip.noticeDx);
    const QRect address = DrawWrapped(painter, X(slip.v1), Y(slip.y0 + 3 * slip.row - slip.textRise),
                                      int(PageWidth() - slip.widthLefts * D(l)), D(slip.row), order->GetFullAddress());
    // A wrapped address pushes what follows down by half a row. DrawInvoiceAndRemark multiplies
    // rows by this factor and GoodsStart compares it with 4, so both depend on this method having
    // run for the same order.
    m_addressRowFactor = IsWrapped(painter, address, order->GetFullAddress()) ? 4.5f : 4.0f;
}

void InvoicePrinter::DrawInvoiceAndRemark(QPainter *painter, Order *order, const StandardSlip &slip)
{
    // With rows of 90 from 515 units, the first invoice line is at 515 + 4 * 90 = 875, or at 920
    // below a wrapped address.
    const double f = double(m_addressRowFactor);
    const int l = slip.left;
    const int r = slip.row;
    const QStringList values = SlipTexts::InvoiceValues(order->GetInvoiceInfo());
    double remarkRow = f + 1;
    // Without separate values the invoice text is printed as it stands on one line. Otherwise
    // there must be at least three values and captions, as they are read by index, and the remark
    // moves down a row for the second line.
    if (values.isEmpty()) {
        DrawAt(painter, l, slip.y0 + f * r, order->GetInvoiceInfo());
    } else {
        const QStringList captions = SlipTexts::InvoiceCaptions();
        DrawAt(painter, l, slip.y0 + f * r, captions.at(0));
        DrawAt(painter, slip.v1, slip.y0 + f * r, values.at(0));
        DrawAt(painter, slip.secondLeft, slip.y0 + f * r, captions.at(1));
        DrawAt(painter, slip.v2, slip.y0 + f * r, values.at(1));
        DrawAt(painter, l, slip.y0 + (f + 1) * r, captions.at(2));
        DrawAt(painter, slip.v1, slip.y0 + (f + 1) * r, values.at(2));
        remarkRow = f + 2;
    }
    DrawAt(painter, l, slip.y0 + remarkRow * r, tr("备注："));
    DrawWrapped(painter, X(slip.v1), Y(slip.y0 + remarkRow * r - slip.textRise), int(PageWidth() - 3 * D(l)), D(r),
                order->GetOrderRemark());
}

void InvoicePrinter::DrawShoppingListTitle(QPainter *painter)
{
    const QFont base = painter->font();
    // Both 40s are pixels and don't grow with the scale. Without offsets the title is at 1020, 170
    // at scale 1 and at 2000, 300 at scale 2.
    int a = int(100 * scale + 40);
    if (PaperTypeNumber() == ThreePart)
        a = int(20 * scale + a);
    const int x = int(780 * scale + a + 100 * scale + m_horizontalOffset);
    const int y = int(m_verticalOffset + int(50 * scale + int(80 * scale + 40)));
    painter->setFont(PrintFonts::LayoutFont(20));
    painter->drawText(QPoint(x, y), tr("购物清单"));
    painter->setFont(base);
}

void InvoicePrinter::DrawGoodsSection(QPainter *painter, Order *order)
{
    const int paper = PaperTypeNumber();
    const int x = paper == ThreePart ? 200 : 180;
    const int row = 70;
    const int reserve = paper == A5Landscape || paper == ThreePart ? 150 : 300;
    // With no extra rows the title's baseline is at 1250 - 140 = 1110 units and the table is
    // handed 1180; its top border comes half a row lower, at 1215.
    const int e = GoodsStart(order, 1250, row);
    DrawGoodsTitle(painter, x, e - 2 * row);
    DrawGoodsTable(painter, order, X(x), Y(e - row), D(row), D(reserve));
}

void InvoicePrinter::DrawGoodsSectionA5(QPainter *painter, Order *order)
{
    const int x = 90;
    const int row = 60;
    // Needs the row factor from DrawStandardSlipA5. With no extra rows the title is at 890 units,
    // the table is handed 950 and its top border is at 980.
    const int d = GoodsStart(order, 950, row);
    DrawGoodsTitle(painter, x, d - row);
    DrawGoodsTable(painter, order, X(x), Y(d), D(row), D(210));
    // Gives back the point that DrawStandardSlipA5 took from the font.
    QFont restored = painter->font();
    restored.setPointSizeF(restored.pointSizeF() + 1);
    painter->setFont(restored);
}

// A row lower for the invoice's extra line, one more for a wrapped address.
int InvoicePrinter::GoodsStart(Order *order, int start, int row) const
{
    // More than two parts means at least two semicolons. An empty text splits into one part and
    // adds nothing.
    if (order->GetInvoiceInfo().split(QLatin1Char(';')).size() > 2)
        start += row;
    if (m_addressRowFactor > 4)
        start += row;
    return start;
}

void InvoicePrinter::DrawGoodsTitle(QPainter *painter, int x, int y)
{
    const QFont base = painter->font();
    painter->setFont(PrintFonts::LayoutFont(base.pointSizeF() + 2, true));
    DrawAt(painter, x, y, tr("商品信息"));
    painter->setFont(base);
}

// ---- goods table and seller remark

void InvoicePrinter::DrawGoodsTable(QPainter *painter, Order *order, int x0, int y0, int rowHeight, int bottomReserve)
{
    // The arguments are pixels, already through X, Y and D. For a page 2480 wide at scale 1 with
    // x0 at 180 and no offset, the borders are at 180, 405, 1700, 1850, 2075 and 2300.
    const int right = int(PageWidth() - x0 + m_horizontalOffset);
    const GoodsColumns columns{x0, x0 + D(225), right - D(600), right - D(450), right - D(225), right, D(5)};
    painter->save();
    painter->setPen(QPen(Qt::black, 2));
    const int top = y0 + rowHeight / 2;
    DrawGoodsHeaderRow(painter, columns, top, rowHeight);
    const QList<OrderItemEntityPtr> items = order->GetItemList();
    int m = top + rowHeight;
    for (int i = 0; i < items.size(); ++i) {
        // The height is settled before the row is drawn, since the borders and the centred texts
        // need it.
        const int h = GoodsRowHeight(painter, GoodsName(*items.at(i)), columns, m, rowHeight);
        DrawGoodsRow(painter, *items.at(i), columns, m, h);
        m += h;
        // Checked after a row is drawn and only when another follows, so the last row never opens
        // an empty page. With a page 3508 high and 300 kept free, a row of 70 starting at 3200 is
        // still drawn down to 3270, and the next goes to a new page.
        if (PageHeight() - bottomReserve <= m && i + 1 < items.size())
            m = ContinueGoods(painter, columns, top, rowHeight);
    }
    // The remark starts half a row below the last row, on whichever page that is, and keeps out of
    // the same room at the foot.
    if (IsQsa(m_userType) && m_printSellerRemark)
        DrawSellerRemark(painter, order, x0, m + rowHeight / 2, rowHeight, int(PageHeight() - bottomReserve));
    painter->restore();
}

void InvoicePrinter::DrawGoodsHeaderRow(QPainter *painter, const GoodsColumns &c, int top, int rowHeight)
{
    // DrawRowLines draws only the bottom line of a row, so the table's top border is drawn by
    // itself.
    painter->drawLine(c.x0, top, c.right, top);
    DrawRowLines(painter, c, top, top + rowHeight);
    const int centred = Qt::AlignCenter;
    painter->drawText(QRect(c.x0, top, c.name - c.x0, rowHeight), centred, tr("商品编号"));
    painter->drawText(QRect(c.name, top, c.quantity - c.name, rowHeight), centred, tr("商品名称(商家SKUID)"));
    painter->drawText(QRect(c.quantity, top, c.price - c.quantity, rowHeight), centred, tr("数量"));
    painter->drawText(QRect(c.price, top, c.subtotal - c.price, rowHeight), centred, tr("价格"));
    painter->drawText(QRect(c.subtotal, top, c.right - c.subtotal, rowHeight), centred, tr("小计"));
}

// 70 units, or the wrapped name's height and three pads above and below it.
int InvoicePrinter::GoodsRowHeight(QPainter *painter, const QString &name, const GoodsColumns &c, int top,
                                   int rowHeight) const
{
    // This is the name column's width less 150 units: 1145 for a column of 1295 on a page of 2480
    // with x0 at 180. DrawGoodsRow wraps at the full column width, so the drawn name needs no more
    // lines than were measured here.
    const int wrapLimit = int(PageWidth() - D(825) - 2 * c.x0 - D(150));
    if (Width(painter->font(), name) <= wrapLimit)
        return D(70);
    const QRect wrapped =
        painter->fontMetrics().boundingRect(QRect(c.x0, top, wrapLimit, rowHeight), Qt::TextWordWrap, name);
    // With a pad of 5 pixels a name 80 high gives a row of 110.
    return 6 * c.pad + wrapped.height();
}

void InvoicePrinter::DrawGoodsRow(QPainter *painter, const Item &item, const GoodsColumns &c, int top, int h)
{
    DrawRowLines(painter, c, top, top + h);
    const int p = c.pad;
    const qint64 quantity = item.GetItemTotal();
    painter->drawText(CellText(c.x0, c.name, top, h, p), Qt::AlignCenter, QString::number(item.GetSkuId()));
    painter->drawText(CellText(c.quantity, c.price, top, h, p), Qt::AlignCenter, QString::number(quantity));
    const int rightAligned = Qt::AlignRight | Qt::AlignVCenter;
    painter->drawText(CellText(c.price, c.subtotal, top, h, p), rightAligned, SlipTexts::Money(item.GetQxPrice()));
    painter->drawText(CellText(c.subtotal, c.right, top, h, p), rightAligned,
                      SlipTexts::Money(quantity * item.GetQxPrice()));
    const QString name = GoodsName(item);
    const int nameWidth = c.quantity - c.name;
    // The row's height alone tells that the name is wrapped, so GoodsRowHeight must keep such rows
    // higher than 70 units. The three pads above the text match the ones counted there.
    if (h > D(70))
        painter->drawText(QRect(c.name + p, top + 3 * p, nameWidth, h), Qt::TextWordWrap, name);
    else
        painter->drawText(QRect(c.name + p, top + p, nameWidth, h), Qt::AlignLeft | Qt::AlignVCenter, name);
}

// A row's bottom line and its columns' borders, stroked as one.
void InvoicePrinter::DrawRowLines(QPainter *painter, const GoodsColumns &c, int top, int bottom)
{
    QVector<QLine> lines{QLine(c.x0, bottom, c.right, bottom)};
    for (const int x : {c.x0, c.name, c.quantity, c.price, c.subtotal, c.right})
        lines << QLine(x, top, x, bottom);
    painter->drawLines(lines);
}

// Where the rows go on after a page break: for QSA merchants by paper, for
// the others from the first page's table top. Full-size paper other than A4
// goes on as A4 does, where rows below the page's end would be lost.
int InvoicePrinter::ContinueGoods(QPainter *painter, const GoodsColumns &c, int firstTop, int rowHeight)
{
    m_printer->newPage();
    int m = firstTop;
    if (IsQsa(m_userType)) {
        const int paper = PaperTypeNumber();
        const bool small = paper == A5Landscape || paper == ThreePart || paper == A5Portrait;
        // At scale 1 the rows go on at 60 + 40 = 100 on the small papers, and on the others at x0
        // plus half a row, such as 180 + 35 = 215. The 40 is in pixels.
        m = small ? int(D(60) + 40) : c.x0 + rowHeight / 2;
    }
    // Closes the first row at the top, as the header row is not repeated on the new page.
    painter->drawLine(c.x0, m, c.right, m);
    return m;
}

void InvoicePrinter::DrawSellerRemark(QPainter *painter, Order *order, int x, int y, int height, int limitY)
{
    if (order->GetSellerRemark().isEmpty())
        return;
    const QString text = tr("商家备注：%1").arg(order->GetSellerRemark());
    QRect rect(x, y, int(PageWidth() - 2 * x), height);
    QRect bound = painter->fontMetrics().boundingRect(rect, Qt::TextWordWrap, text);
    // The remark moves to the next page as a whole and is not split. With a limit of 3208, a text
    // 60 high starting at 3150 would end at 3210 and therefore moves.
    if (y + bound.height() >= limitY) {
        m_printer->newPage();
        const int paper = PaperTypeNumber();
        const bool small = paper == A5Landscape || paper == ThreePart || paper == A5Portrait;
        rect.moveTop(small ? D(90) : x);
        // Measured again because the text is drawn in this rectangle, which still has its place on
        // the old page.
        bound = painter->fontMetrics().boundingRect(rect, Qt::TextWordWrap, text);
    }
    painter->drawText(bound, Qt::TextWordWrap, text);
}

// ---- icons

void InvoicePrinter::DrawPickUpSign(QPainter *painter, qint16 type)
{
    DrawIcon(painter, SlipIcons::PickUpSignFile(type), tr("自提图标QPixmap 生成失败！"));
}

void InvoicePrinter::DrawOrderLevelIcon(QPainter *painter, const QString &prefix, const qint16 &level)
{
    DrawIcon(painter, SlipIcons::OrderLevelFile(prefix, level), tr("图标生成失败！"));
}

void InvoicePrinter::DrawIcon(QPainter *painter, const QString &file, const QString &error)
{
    const int size = D(90);
    // Scaled once a run: the PDF then keeps one copy of each icon, not one a page.
    if (!m_icons.contains(file)) {
        const QPixmap pixmap = SlipIcons::Load(file);
        // A picture that failed to load is kept as a null pixmap, so later pages don't load it
        // again; they do log it again.
        m_icons.insert(file, pixmap.isNull() ? pixmap : pixmap.scaled(size, size, Qt::IgnoreAspectRatio,
                                                                    Qt::FastTransformation));
    }
    const QPixmap icon = m_icons.value(file);
    // No icon keeps its place free: the distribution line starts where the icon would have.
    if (icon.isNull()) {
        ZLOG_ERROR("trade", error);
        const QString refusal = m_iconCache.Refusal(file);
        if (!refusal.isEmpty())
            ZLOG_ERROR("trade", tr("图标%1未打印：%2").arg(file, refusal));
        return;
    }
    painter->drawPixmap(m_iconX + int(m_horizontalOffset), m_iconY + int(m_verticalOffset), icon);
    // Only a drawn icon moves the place on, by its own width and a gap of 20 pixels that doesn't
    // grow with the scale.
    m_iconX += size + 20;
}

// ---- shared pieces

void InvoicePrinter::DrawFieldCaptions(QPainter *painter, int left, int second, int y0, int row)
{
    // The rows must match those in DrawFieldValues. The address has only its caption here, since
    // its value may wrap and is drawn by the callers through DrawWrapped.
    DrawAt(painter, left, y0, tr("订单编号："));
    DrawAt(painter, second, y0, tr("出库时间："));
    DrawAt(painter, left, y0 + row, tr("客户姓名："));
    DrawAt(painter, second, y0 + row, tr("是否送货前通知："));
    DrawAt(painter, left, y0 + 2 * row, tr("联系电话："));
    DrawAt(painter, second, y0 + 2 * row, tr("送货时间："));
    DrawAt(painter, left, y0 + 3 * row, tr("客户地址："));
}

// The notice's answer keeps its place: where its long caption's box reaches
// it (the standard A5 slip), it meets only the blank right half of the "：".
void InvoicePrinter::DrawFieldValues(QPainter *painter, Order *order, int v1, int v2, int y0, int row, int noticeDx)
{
    // Draws without regard to the captions, so a slip printed without labels has its values in the
    // same places.
    DrawAt(painter, v1, y0, QString::number(order->GetOrderId()));
    DrawAt(painter, v2, y0, OutStorageTime(order));
    DrawAt(painter, v1, y0 + row, order->GetFullname());
    DrawAt(painter, v2 + noticeDx, y0 + row, order->GetBfDeliGoodGlag() ? tr("是") : tr("否"));
    DrawAt(painter, v1, y0 + 2 * row, GetContactPhones(order));
    DrawAt(painter, v2, y0 + 2 * row, order->GetCodTimeName());
}

// One layout both draws and measures; the lines may run below the box.
QRect InvoicePrinter::DrawWrapped(QPainter *painter, int x, int top, int width, int height, const QString &text)
{
    QRect drawn;
    // Qt sets the last argument to the rectangle the text really took, which can be higher than
    // the box given. IsWrapped judges the address by it.
    painter->drawText(QRect(x, top, width, height), Qt::TextWordWrap | Qt::TextDontClip, text, &drawn);
    return drawn;
}

void InvoicePrinter::DrawAt(QPainter *painter, double x, double y, const QString &text)
{
    // The point is the start of the text's baseline, not its top left corner.
    painter->drawText(QPoint(X(x), Y(y)), text);
}

// Measured once a job: every page has the same captions, and names, counts
// and amounts recur.
int InvoicePrinter::Width(const QFont &font, const QString &text) const
{
    QHash<QString, int> &widths = m_widths[font];
    const auto found = widths.constFind(text);
    if (found != widths.constEnd())
        return *found;
    // Measured against the printer, as the same font has other widths at the screen's resolution.
    // The font is part of the key, so one text in two sizes gets two entries.
    const int width = QFontMetrics(font, m_printer.data()).horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

int InvoicePrinter::PlaceAfter(double x, int after) const
{
    // The first argument is in units, the second in pixels. At scale 2 without offsets, 100 units
    // after a text ending at 190 gives the larger of 200 and 250.
    return qMax(X(x), after + D(kTextGap));
}

// A refused picture is logged, and its place on the slip says why.
void InvoicePrinter::DrawGenerade(QPainter *painter, Order *order, const QRect &units)
{
    if (order->GetGenerade().isEmpty())
        return;
    QString refusal;
    const QImage image = GeneradePicture(order->GetGenerade(), &refusal);
    const QRect box(X(units.x()), Y(units.y()), D(units.width()), D(units.height()));
    if (image.isNull()) {
        ZLOG_ERROR("trade", tr("订单%1的条码图片无法读取").arg(order->GetOrderId()));
        DrawRefusal(painter, box, tr("条码图片未打印：%1").arg(refusal));
        return;
    }
    // The image is stretched to fill the box whatever its own proportions.
    painter->drawImage(box, image);
}

// Small enough for a few lines in the picture's own place.
void InvoicePrinter::DrawRefusal(QPainter *painter, const QRect &box, const QString &text)
{
    // The small font is undone at the end, because the rest of the slip takes its base size from
    // the painter.
    painter->save();
    QFont font = painter->font();
    // A box 240 pixels high gives letters of 34 pixels. The lower bound of 1 is there because Qt
    // accepts only sizes above zero.
    font.setPixelSize(qMax(1, box.height() / 7));
    painter->setFont(font);
    painter->drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
    painter->restore();
}

QImage InvoicePrinter::GeneradePicture(const QByteArray &base64, QString *refusal)
{
    using picture::PictureGate;
    // The reason text is written for every verdict; the caller reads it only when the image is
    // null.
    const picture::CheckedPicture checked = PictureGate::Load(QByteArray::fromBase64(base64));
    *refusal = PictureGate::ReasonText(checked.verdict);
    return checked.image;
}

QString InvoicePrinter::OutStorageTime(Order *order) const
{
    // An order in state 0 shows the server's current time, any other its outbound date. A date
    // that isn't valid comes out as an empty text.
    const QDateTime time = order->GetOrderState() != 0 ? order->GetOutBoundDate()
                                                       : utils::HubnestHelp::Instance()->GetServerTime();
    return time.toString(QLatin1String(kDateTime));
}

QString InvoicePrinter::GetContactPhones(Order *order) const
{
    return order ? SlipTexts::ContactPhones(order->GetMobile(), order->GetTelephone(), IsMaskingContacts()) : QString();
}

QString InvoicePrinter::MakeSlipCheckCode(const qint64 &orderId) const
{
    return SlipTexts::CheckCode(orderId, m_checkWord);
}

// Taller than the text on one line: a line of CJK characters drawn in their
// fallback font is taller than the base font's own line height.
bool InvoicePrinter::IsWrapped(QPainter *painter, const QRect &drawn, const QString &text) const
{
    // If one line of the address is 45 pixels high and the drawn text 90, it has wrapped. The
    // single-line height is taken with the same font, so the painter's font must not change
    // between drawing and this check.
    return drawn.height() > painter->fontMetrics().boundingRect(drawn, Qt::TextSingleLine, text).height();
}

int InvoicePrinter::X(double units) const
{
    // X and Y are for places, D is for lengths. Adding a D to an X counts the offset once, while
    // adding two X values would count it twice. The sum is cut to whole pixels at the end: 101
    // units at scale 1.5 with an offset of 10.7 give 162.
    return int(units * double(scale) + double(m_horizontalOffset));
}

int InvoicePrinter::Y(double units) const
{
    return int(units * double(scale) + double(m_verticalOffset));
}

int InvoicePrinter::D(double units) const
{
    return int(units * double(scale));
}

double InvoicePrinter::PageWidth() const
{
    // Zero without a printer, so the widths worked out from it can turn negative.
    return m_printer ? m_printer->pageRect(QPrinter::DevicePixel).width() : 0;
}

double InvoicePrinter::PageHeight() const
{
    return m_printer ? m_printer->pageRect(QPrinter::DevicePixel).height() : 0;
}

} // namespace trade
} // namespace Zentrova
