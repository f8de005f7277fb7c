/*
 * Turns orders into painted waybill and label pages on a QPrinter. The constructor gathers sender,
 * addresses, template and printer; each print or preview call then opens a run with BeginRun,
 * loads and draws order by order, and closes the painter. BeginRun sets the scale and the phone
 * masking that the drawing methods rely on, so these work only within a run. WaybillValues
 * supplies most texts by item, while this code places them. Print runs over a list report each
 * finished waybill through a signal, whose receiver can cancel the rest.
 */
#include "TradePlugin/printing/ExpressPrinter.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/core/TemplatePaper.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/LabelFit.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/printing/TemplatePicture.h"
#include "TradePlugin/printing/WaybillTemplate.h"
#include "TradePlugin/printing/WaybillValues.h"
#include "TradePlugin/printing/ZintBarcode.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/shipping/SortingCenterInfoFile.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QPrinter>

namespace Zentrova {
namespace trade {

namespace {

// These numbers are compared with the result of UserInfo::GetUserType, so they can't be renumbered
// here alone.
enum UserTypes { Qsa = 0, Qsb = 2, Qsal = 5, QsaAbroad = 911 };

// Cuts a millimetre offset to whole device pixels towards zero.
int DevicePixels(float millimetres, float resolution)
{
    // 2 mm at 203 dpi is 15.98 and gives 15; -2 mm gives -15.
    return int(millimetres * resolution / 25.4f);
}

QString LoadFailedText()
{
    return QObject::tr("打印快递单时获取订单数据失败！");
}

} // namespace

// The order of steps matters: the template supplies the sender items that FillSenderValues fills
// and the size that SelectPrinter defines as a form, and the printer supplies the resolution that
// turns the offsets into pixels.
ExpressPrinter::ExpressPrinter(const EXPRESS_PRINT_PARAM &param, QObject *parent)
    : QObject(parent)
    , m_PrinterName(param.printerName)
    , m_TemplateName(param.templateName)
    , m_HorOffsetMm(param.horOffset)
    , m_VerOffsetMm(param.verOffset)
    , m_UserType(UserInfo::Instance()->GetUserType())
{
    m_SenderInfo = ReadSenderInfo(GetSenderInfoIniPath(CurrentUid()));
    // Every run of these merchants draws the sorting centre as receiver, not
    // only the runs whose caller remembered to hand the addresses over.
    if (GoesToSortingCentre())
        LoadSortingCenters(GetSortingCenterIniPath(CurrentUid()));
    ReadTemplate();
    FillSenderValues();
    SelectPrinter();
    const float resolution = float(m_Printer->resolution());
    m_HorOffset = DevicePixels(m_HorOffsetMm, resolution);
    m_VerOffset = DevicePixels(m_VerOffsetMm, resolution);
}

ExpressPrinter::~ExpressPrinter() = default;

void ExpressPrinter::ReadTemplate()
{
    const QString folder = network::config::GetUserTemplatesDir(CurrentUid()) + m_TemplateName + QDir::separator();
    const WaybillTemplate waybill(folder);
    // A refused template leaves items and size unset. The object can still be made, but BeginRun
    // turns each run down because of m_Refusal.
    if (!waybill.paperFits) {
        m_Refusal = TemplatePaper::RefusalText(m_TemplateName, waybill.width, waybill.height);
        ZLOG_ERROR("trade", m_Refusal);
        return;
    }
    m_SenderItems = waybill.senderItems;
    m_ReceiverItems = waybill.receiverItems;
    m_CommodityItems = waybill.commodityItems;
    m_OtherItems = waybill.otherItems;
    m_TemplateWidth = waybill.width;
    m_TemplateHeight = waybill.height;
    QString refusal;
    // A refused picture is logged and not put into m_Refusal: just the previews draw it, so prints
    // go on without it.
    m_Background = QPixmap::fromImage(TemplatePicture::Read(folder + QStringLiteral("template.jpg"), &refusal));
    if (!refusal.isEmpty())
        ZLOG_ERROR("trade", refusal);
}

void ExpressPrinter::SelectPrinter()
{
    if (!m_PrinterName.isEmpty())
        PaperForms::DefinePaperForm(m_PrinterName, PaperForms::WaybillForm, m_TemplateWidth, m_TemplateHeight);
    m_Printer = PrintTarget::MakePrinter(m_PrinterName);
}

QPrinter *ExpressPrinter::GetPrinter() const
{
    if (!m_Printer)
        ZLOG_ERROR("trade", QStringLiteral("ExpressPrinter GetPrinter Failed!"));
    return m_Printer.data();
}

void ExpressPrinter::ApplyPaperSettings(bool applyPaperForm)
{
    if (!m_Printer)
        return;
    // Set whether or not a form is applied: the painter's origin is the corner inside the margins,
    // so a margin would shift every item.
    m_Printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (m_TemplateWidth <= 0 || m_TemplateHeight <= 0 || !applyPaperForm)
        return;
    // A failure is just logged: m_Refusal stays empty, so a later run still prints.
    if (!PaperForms::ApplyForm(m_Printer.data(), m_PrinterName, PaperForms::WaybillForm, m_TemplateWidth,
                               m_TemplateHeight))
        ZLOG_ERROR("trade", tr("设置打印机失败！"));
}

void ExpressPrinter::SetCancel(bool cancel)
{
    // No run resets the flag. Once it is set, later calls of PrintOrders and PrintMergedOrders
    // also stop before their first waybill, until it is cleared.
    m_Cancel = cancel;
}

QString ExpressPrinter::Refusal() const
{
    return m_Refusal;
}

QMap<QString, SORTING_CENTER_INFO> &ExpressPrinter::SortingCenterInfos()
{
    return m_SortingCenterInfos;
}

// Print jobs on the PDF target get a file of their own; previews paint on the
// preview's engine and write none.
bool ExpressPrinter::BeginRun(QPainter &painter, bool preview)
{
    // Whenever false is returned the painter is not active, so callers return without EndRun.
    if (!m_Printer)
        return false;
    if (!m_Refusal.isEmpty()) {
        ZLOG_ERROR("trade", m_Refusal);
        return false;
    }
    // Set by each run, because one printer object may preview first and print later.
    m_MaskPhone = preview;
    const bool ready = preview || PrintTarget::PrepareJob(m_Printer.data(), m_PrinterName, tr("快递单"));
    if (!ready || !painter.begin(m_Printer.data())) {
        ZLOG_ERROR("trade", tr("打印机%1无法开始打印！").arg(m_PrinterName));
        return false;
    }
    // Template positions count 96 units to the inch. At 300 dpi the scale is 3.125; dividing by an
    // integer 96 would give 3 and shrink the whole layout.
    m_Scale = float(m_Printer->resolution() / 96.0);
    return true;
}

void ExpressPrinter::EndRun(QPainter &painter, bool preview)
{
    if (preview)
        painter.end();
    else
        PrintTarget::EndJob(painter, m_Printer.data());
}

bool ExpressPrinter::LoadOrder(qint64 orderId, Order &order) const
{
    if (LoadOrderForPrint(orderId, &order))
        return true;
    ZLOG_ERROR("trade", LoadFailedText());
    return false;
}

// In the group's order, whatever order the rows came in: the first id gives
// the consignee.
ExpressPrinter::Orders ExpressPrinter::LoadGroup(const QList<qint64> &ids, bool &ok) const
{
    // The caller owns the returned orders and must delete them even when ok is false.
    ok = false;
    const auto db = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    const Orders loaded = db ? db->LoadOrders(ids, ok) : Orders();
    Orders ordered;
    for (const qint64 id : ids) {
        for (Order *order : loaded) {
            // An id listed twice must not add its order twice, or the caller's qDeleteAll would
            // delete it twice.
            if (order->GetOrderId() == id && !ordered.contains(order))
                ordered.append(order);
        }
    }
    // An empty list counts as a failure, as DrawMergedGroup takes first().
    ok = ok && !ordered.isEmpty();
    return ordered;
}

void ExpressPrinter::DrawBackground(QPainter &painter) const
{
    if (m_Background.isNull())
        return;
    // Only the size of the paper is used: the picture starts at the painter's origin and is
    // stretched to the whole sheet, whatever its own proportions.
    const QRect paper = m_Printer->paperRect(QPrinter::DevicePixel).toRect();
    painter.drawPixmap(QRect(QPoint(0, 0), paper.size()), m_Background);
}

bool ExpressPrinter::DrawsCommodities() const
{
    return m_UserType == Qsa || m_UserType == QsaAbroad;
}

void ExpressPrinter::DrawOrder(QPainter *painter, Order *order)
{
    DrawSenderItems(painter, order);
    DrawReceiverItems(painter, order);
    if (DrawsCommodities())
        DrawCommodityItems(painter, order);
    DrawOtherItems(painter, order);
}

void ExpressPrinter::DrawMergedGroup(QPainter *painter, const Orders &orders)
{
    // One waybill has one sender and one receiver, taken from the first order; commodity and other
    // items get the whole group.
    DrawSenderItems(painter, orders.first());
    DrawReceiverItems(painter, orders.first());
    if (DrawsCommodities())
        DrawMergedCommodityItems(painter, orders);
    DrawMergedOtherItems(painter, orders);
}

void ExpressPrinter::Finished(const QList<qint64> &orderIds)
{
    // A slot may set a cancel during the emit, and processEvents lets clicks through that may do
    // the same. Events can also replace the printer in ExpressPrintRun, so a caller must hold a
    // reference for the length of the run.
    emit OneOrderExpressPrintSuc(orderIds);
    QCoreApplication::processEvents();
}

// A page is started only before something is drawn on it, so that a run that
// stops early leaves no blank page behind.
void ExpressPrinter::StartPage(bool &pageUsed)
{
    // The painter's begin() already opened the first page, so three waybills take two newPage
    // calls.
    if (pageUsed)
        m_Printer->newPage();
    pageUsed = true;
}

void ExpressPrinter::PrintOrders(const QList<qint64> &orderIds)
{
    QPainter painter;
    if (orderIds.isEmpty() || !BeginRun(painter, false))
        return;
    bool pageUsed = false;
    for (const qint64 id : orderIds) {
        Order order;
        // The flag is tested first to spare a load, and both tests come before StartPage. After a
        // break EndRun still closes the job with the pages already drawn.
        if (m_Cancel || !LoadOrder(id, order))
            break;
        StartPage(pageUsed);
        DrawOrder(&painter, &order);
        Finished({id});
    }
    EndRun(painter, false);
}

void ExpressPrinter::PreviewOrders(const QList<qint64> &orderIds)
{
    QPainter painter;
    if (orderIds.isEmpty() || !BeginRun(painter, true))
        return;
    bool pageUsed = false;
    for (const qint64 id : orderIds) {
        Order order;
        // Unlike a print, a preview passes over an order that fails to load and shows the rest.
        if (!LoadOrder(id, order))
            continue;
        StartPage(pageUsed);
        DrawBackground(painter);
        DrawOrder(&painter, &order);
    }
    painter.end();
}

void ExpressPrinter::PrintMergedOrders(const QVector<QList<qint64>> &groups)
{
    QPainter painter;
    if (groups.isEmpty() || !BeginRun(painter, false))
        return;
    bool pageUsed = false;
    for (const QList<qint64> &group : groups) {
        if (m_Cancel)
            break;
        bool ok = false;
        const Orders orders = LoadGroup(group, ok);
        if (!ok) {
            qDeleteAll(orders);
            ZLOG_ERROR("trade", LoadFailedText());
            break;
        }
        StartPage(pageUsed);
        DrawMergedGroup(&painter, orders);
        // Freed before Finished, which runs slots and events; from here on the ids are enough.
        qDeleteAll(orders);
        Finished(group);
    }
    EndRun(painter, false);
}

void ExpressPrinter::PreviewMergedOrders(const QVector<QList<qint64>> &groups)
{
    QPainter painter;
    if (groups.isEmpty() || !BeginRun(painter, true))
        return;
    bool pageUsed = false;
    for (const QList<qint64> &group : groups) {
        // The page comes before the load, so a group that fails to load shows as a bare background
        // and the preview keeps one page per group.
        StartPage(pageUsed);
        DrawBackground(painter);
        bool ok = false;
        const Orders orders = LoadGroup(group, ok);
        if (ok)
            DrawMergedGroup(&painter, orders);
        qDeleteAll(orders);
    }
    painter.end();
}

void ExpressPrinter::PrintOneOrder(qint64 orderId)
{
    QPainter painter;
    if (!BeginRun(painter, false))
        return;
    // No StartPage, as begin() opened the only page, and no Finished, so the counts of a run stay
    // as they are. If the load fails, the job still has to be closed.
    Order order;
    if (LoadOrder(orderId, order))
        DrawOrder(&painter, &order);
    EndRun(painter, false);
}

QRect ExpressPrinter::ItemRect(const TEMPLATE_ITEM_INFO &item) const
{
    // The offset is already in device pixels and is added after scaling. With x 100, scale 3.125
    // and offset 11 the left edge is 323.5, cut to 323.
    const int left = int(item.x * m_Scale + m_HorOffset);
    const int top = int(item.y * m_Scale + m_VerOffset);
    return QRect(left, top, int(item.width * m_Scale), int(item.height * m_Scale));
}

QRectF ExpressPrinter::LabelRect(const TEMPLATE_ITEM_INFO &item) const
{
    const QRect whole = ItemRect(item);
    // The position is in whole pixels as in ItemRect, but the size keeps its fraction: a width of
    // 100 at scale 3.125 is 312.5, not 312.
    return QRectF(whole.left(), whole.top(), m_Scale * item.width, m_Scale * item.height);
}

// Text breaks at the box's right edge at any character and is clipped to it.
void ExpressPrinter::DrawItem(QPainter *painter, const TEMPLATE_ITEM_INFO &item, const QRectF &rect,
                              const QString &value, bool spaced) const
{
    QFont font = PrintFonts::ItemFont(item);
    // Adds 12 pixels between neighbouring characters; just the sender and receiver postcodes ask
    // for it.
    if (spaced)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 12);
    DrawText(painter, font, rect, value);
}

void ExpressPrinter::DrawText(QPainter *painter, const QFont &font, const QRectF &rect, const QString &value) const
{
    const QFont kept = painter->font();
    painter->setFont(font);
    painter->drawText(rect, Qt::TextWrapAnywhere, value);
    painter->setFont(kept);
}

void ExpressPrinter::FillSenderValues()
{
    // Read once, when the printer is made, so the waybills of one object share the same time. The
    // value replaces the item's text, which DrawSenderItems then draws without a lookup.
    const QDateTime now = utils::HubnestHelp::Instance()->GetServerTime();
    for (TEMPLATE_ITEM_INFO &item : m_SenderItems)
        item.text = WaybillValues::SenderValue(item, m_SenderInfo, now);
}

void ExpressPrinter::DrawSenderItems(QPainter *painter, Order *order)
{
    if (!order)
        return;
    for (const TEMPLATE_ITEM_INFO &item : qAsConst(m_SenderItems)) {
        if (item.show)
            DrawItem(painter, item, ItemRect(item), item.text, item.type == QLatin1String("senderPostcode"));
    }
}

bool ExpressPrinter::GoesToSortingCentre() const
{
    // The constructor loads the addresses by this test and DrawReceiverItems picks the source of
    // its values by it. With two different tests the map could be empty when drawing.
    return m_UserType == Qsb || m_UserType == Qsal;
}

void ExpressPrinter::LoadSortingCenters(const QString &path)
{
    m_SortingCenterInfos.clear();
    // The key is City, but the lookup uses the order's Cky2Name, so both must be spelled alike. Of
    // two entries with one City the later stays.
    for (const SORTING_CENTER_INFO &centre : ReadSortingCenterInfo(path))
        m_SortingCenterInfos.insert(centre.City, centre);
}

void ExpressPrinter::DrawReceiverItems(QPainter *painter, Order *order)
{
    if (!order)
        return;
    const bool sortingCentre = GoesToSortingCentre();
    for (const TEMPLATE_ITEM_INFO &item : qAsConst(m_ReceiverItems)) {
        if (!item.show)
            continue;
        QString value;
        const bool drawn = sortingCentre ? SortingCenterValue(item.type, *order, value)
                                         : WaybillValues::ReceiverValue(item.type, *order, m_MaskPhone, value);
        if (drawn)
            DrawItem(painter, item, ItemRect(item), value, item.type == QLatin1String("receivePostcode"));
    }
}

// QSB and QSAL parcels go to the sorting centre of the order's distribution centre.
bool ExpressPrinter::SortingCenterValue(const QString &type, const Order &order, QString &value) const
{
    if (m_SortingCenterInfos.isEmpty()) {
        ZLOG_ERROR("main", QStringLiteral("ExpressPrinter:: m_SortingCenterInfos为空"));
        return false;
    }
    const auto centre = m_SortingCenterInfos.constFind(order.GetCky2Name());
    if (centre == m_SortingCenterInfos.constEnd()) {
        ZLOG_ERROR("main", tr("%1配送中心对应的分拣中心地址不存在").arg(order.GetCky2Name()));
        return false;
    }
    // These four types are all that a sorting centre fills; a receivePostcode item, for example,
    // stays undrawn.
    const QHash<QString, QString> values{{QStringLiteral("receiveName"), centre->ContactPerson},
                                         {QStringLiteral("receiveAddr"), centre->Address},
                                         {QStringLiteral("receiveMobile"), centre->Telphone},
                                         {QStringLiteral("receiveCity"), centre->City}};
    if (!values.contains(type))
        return false;
    value = values.value(type);
    return true;
}

void ExpressPrinter::DrawCommodityItems(QPainter *painter, Order *order)
{
    // A single order is drawn as a group of one, so both cases share one set of rules.
    if (order)
        DrawMergedCommodityItems(painter, {order});
}

void ExpressPrinter::DrawMergedCommodityItems(QPainter *painter, Orders orders)
{
    if (orders.isEmpty())
        return;
    for (const TEMPLATE_ITEM_INFO &item : qAsConst(m_CommodityItems)) {
        QString value;
        if (item.show && WaybillValues::CommodityValue(item.type, orders, value))
            DrawItem(painter, item, ItemRect(item), value);
    }
}

void ExpressPrinter::DrawOtherItems(QPainter *painter, Order *order)
{
    if (!order)
        return;
    for (const TEMPLATE_ITEM_INFO &item : qAsConst(m_OtherItems)) {
        if (item.show)
            DrawItem(painter, item, ItemRect(item), WaybillValues::OtherValue(item, *order));
    }
}

void ExpressPrinter::DrawMergedOtherItems(QPainter *painter, Orders orders)
{
    if (orders.isEmpty())
        return;
    for (const TEMPLATE_ITEM_INFO &item : qAsConst(m_OtherItems)) {
        if (item.show)
            DrawItem(painter, item, ItemRect(item), WaybillValues::MergedOtherValue(item, orders));
    }
}

void ExpressPrinter::PrintPlatformOrders(const QList<ORDER_LIST_STRUCT> &rows)
{
    DrawPlatformOrders(rows, false);
}

void ExpressPrinter::PreviewPlatformOrders(const QList<ORDER_LIST_STRUCT> &rows)
{
    DrawPlatformOrders(rows, true);
}

// One label per package; an order of no packages still gets one, so that
// what is reported printed was printed.
void ExpressPrinter::DrawPlatformOrders(const QList<ORDER_LIST_STRUCT> &rows, bool preview)
{
    QPainter painter;
    // Labels are made of the other items alone, so a template without them opens no job.
    if (m_OtherItems.isEmpty() || !BeginRun(painter, preview))
        return;
    bool pageUsed = false;
    for (const ORDER_LIST_STRUCT &row : rows) {
        Order order;
        if (!LoadOrder(row.order_id, order))
            break;
        // A package number of 0 gives one label, 1 of 1; 3 gives 1 of 3 up to 3 of 3.
        const int count = qMax(1, order.GetPackageNum());
        for (int index = 1; index <= count; ++index) {
            StartPage(pageUsed);
            if (preview)
                DrawBackground(painter);
            DrawPlatformLabel(&painter, row, order, index, count);
        }
        // Sent once, after the order's last label, so an order counts once however many packages
        // it has.
        if (!preview)
            Finished({row.order_id});
    }
    EndRun(painter, preview);
}

void ExpressPrinter::DrawPlatformLabel(QPainter *painter, const ORDER_LIST_STRUCT &row, const Order &order, int index,
                                       int count)
{
    WaybillValues::Label label;
    label.orderId = row.order_id;
    label.waybill = row.awb_no;
    label.index = index;
    label.count = count;
    label.mask = m_MaskPhone;
    label.date = utils::HubnestHelp::Instance()->GetServerTime().date();
    for (const TEMPLATE_ITEM_INFO &item : qAsConst(m_OtherItems)) {
        if (!item.show)
            continue;
        // Here the item's text says what the box holds. It is compared with the translated string,
        // so a translation of these two must match the text stored in the templates.
        if (item.text == tr("顶部条形码"))
            DrawBarcode(painter, LabelRect(item), WaybillValues::TopBarcodeText(label));
        else if (item.text == tr("底部条形码"))
            DrawBarcode(painter, LabelRect(item), label.waybill);
        else
            DrawLabelText(painter, item, WaybillValues::LabelValue(item.text, order, m_SenderInfo, label));
    }
}

// A label is blank paper: a value runs on below its box rather than being
// cut, down to the next item, never over it.
void ExpressPrinter::DrawLabelText(QPainter *painter, const TEMPLATE_ITEM_INFO &item, const QString &value) const
{
    const QRectF box = LabelRect(item);
    // Same corner and width as the box, with a height that may be larger. Fit returns both a font
    // and a text; these are drawn, not the originals.
    const QRectF room(box.topLeft(), QSizeF(box.width(), LabelRoom(item)));
    const LabelFit::Fitted fitted =
        LabelFit::Fit(PrintFonts::ItemFont(item), value, room.width(), room.height(), m_Printer.data());
    DrawText(painter, fitted.font, room, fitted.text);
}

// From the item's top down to the next shown item it would run into, or to
// the paper's end.
qreal ExpressPrinter::LabelRoom(const TEMPLATE_ITEM_INFO &item) const
{
    const QRectF box = LabelRect(item);
    qreal bottom = m_Printer->paperRect(QPrinter::DevicePixel).height();
    for (const TEMPLATE_ITEM_INFO &other : qAsConst(m_OtherItems)) {
        const QRectF next = LabelRect(other);
        // The item itself drops out, as its top is not below its own. Boxes side by side that just
        // touch don't limit each other, because the comparisons are strict.
        if (other.show && next.top() > box.top() && next.left() < box.right() && next.right() > box.left())
            bottom = qMin(bottom, next.top());
    }
    // Top 100, height 40 and a next item at 180 give 80. With the next item at 120 the result is
    // 40, as the box's own height is the minimum.
    return qMax(box.height(), bottom - box.top());
}

void ExpressPrinter::DrawBarcode(QPainter *painter, const QRectF &rect, const QString &text)
{
    ZintBarcode::Draw(painter, rect, text);
}

} // namespace trade
} // namespace Zentrova
