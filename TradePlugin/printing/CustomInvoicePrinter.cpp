/*
 * Prints order slips from a merchant's template, or more exactly from the item groups stored under
 * its name. The constructor fixes paper, printer and offsets; ApplyPaperSettings must then run
 * before any order is drawn, since it gives m_base its scale. PrintOneOrder loads the order,
 * fetches the groups if they are not held yet, and passes both to the group methods. These pick
 * the shown items, turn each into a box in template pixels and leave the mapping to printer pixels
 * to m_base.
 */
#include "TradePlugin/printing/CustomInvoicePrinter.h"

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "TradePlugin/commands/SlipPapers.h"
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/printing/AssistantPrintBase.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/PaperForms.h"
#include "TradePlugin/printing/PrintFonts.h"
#include "TradePlugin/printing/SlipTexts.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/ZLog.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTextDocument>

namespace Zentrova {
namespace trade {

using utils::entity::OrderDataEntity;
using utils::entity::OrderItemEntityPtr;

namespace {

// Without an AM/PM marker Qt reads hh as the 24-hour clock, so two in the afternoon prints as 14.
const char kCustomSlipTime[] = "yyyy-MM-dd hh:mm:ss";

QString TableCell(const char *align, const QString &text)
{
    // Both values go in with a single arg call, so a %1 or %2 inside the text is not taken for a
    // placeholder.
    return QStringLiteral("<td align='%1' valign='middle'>%2</td>\n").arg(QLatin1String(align), text);
}

} // namespace

CustomInvoicePrinter::CustomInvoicePrinter(const QString &printerName, int paperType, const QString &templateName,
                                           QObject *parent, float horizontalOffsetMm, float verticalOffsetMm)
    : InvoicePrinterInterface(parent)
    , m_templateName(templateName)
{
    SetPaperType(paperType, templateName);
    // Creates m_base, so it must come before the resolution is read and the offsets are stored.
    SetPrinterName(printerName);
    QPrinter *printer = m_base->GetPrinter();
    const double resolution = printer ? printer->resolution() : 0;
    // Millimetres to printer pixels through 25.4 mm an inch: 5 mm at 600 dpi is 118.11, of which
    // m_base gets 118. Without a printer the resolution counts as 0 and so do both offsets.
    m_horizontalOffset = float(resolution * double(horizontalOffsetMm) / 25.4);
    m_verticalOffset = float(resolution * double(verticalOffsetMm) / 25.4);
    m_base->horizontalOffset = qint64(m_horizontalOffset);
    m_base->verticalOffset = qint64(m_verticalOffset);
}

CustomInvoicePrinter::~CustomInvoicePrinter() = default;

void CustomInvoicePrinter::SetPaperType(int paperType, QString paperName)
{
    InvoicePrinterInterface::SetPaperType(paperType, paperName);
    // Drops the held groups, so the next order looks its template up again.
    m_groups.reset();
    // The unsigned comparison also turns away negative types, which become very large numbers.
    // Paper size and template name then keep their former values.
    if (unsigned(paperType) > unsigned(CustomTemplate)) {
        ZLOG_ERROR("trade", tr("出库单打印纸张类型错误"));
        return;
    }
    if (paperType != CustomTemplate) {
        m_paperSize = SlipPapers::Size(paperType);
        return;
    }
    m_templateName = paperName;
    // Stays 0 by 0 when the store has no template of this name.
    m_paperSize = QSizeF(0, 0);
    if (const INVOICE_TEMPLATE_INFO *info = InvoiceTemplateStore::Instance()->FindTemplate(paperName))
        m_paperSize = QSizeF(double(info->width), double(info->height));
}

// The print dialog changes the printer on the QPrinter already here.
void CustomInvoicePrinter::SetPrinterName(QString printerName)
{
    // Only the first call takes effect; later ones leave the printer, its scale and its offsets
    // alone.
    if (m_base)
        return;
    InvoicePrinterInterface::SetPrinterName(printerName);
    m_base.reset(new AssistantPrintBase);
    m_base->SelectPrinter(printerName);
}

void CustomInvoicePrinter::ApplyPaperSettings()
{
    if (!m_base)
        return;
    // This selects the printer by name again and reassigns it inside m_base, so fetch the pointer
    // from GetPrinter after this call, not before.
    if (!m_base->SetPrinterAndPaper(m_base->GetPrinterName(), PaperForms::SlipForm, float(m_paperSize.width()),
                                    float(m_paperSize.height())))
        ZLOG_ERROR("trade", tr("设置打印机失败！"));
}

// Null both before m_base exists and when no printer could be made for the name. The pointer stays
// owned by m_base, so callers must not delete it.
QPrinter *CustomInvoicePrinter::GetPrinter()
{
    if (!m_base) {
        ZLOG_ERROR("trade", tr("获取当前打印机失败！"));
        return nullptr;
    }
    return m_base->GetPrinter();
}

bool CustomInvoicePrinter::FindGroups(const QString &templateName, Groups &groups)
{
    const INVOICE_TEMPLATE_INFO *info = InvoiceTemplateStore::Instance()->FindTemplate(templateName);
    if (!info)
        return false;
    // A copy, so the caller does not depend on the store's entry afterwards. When the template is
    // not found, groups is left as it was.
    groups = info->groups;
    return true;
}

bool CustomInvoicePrinter::PrintOneOrder(QPainter *painter, const qint64 &orderId, bool &drawFormLabels)
{
    OrderDataEntity order;
    if (!painter || !LoadOrderForPrint(orderId, &order)) {
        ZLOG_ERROR("trade", tr("打印面单时获取订单数据失败！"));
        return false;
    }
    // Filled by the first order and reused until SetPaperType resets it, so a template edit made
    // in between does not show in the orders that follow.
    if (!m_groups) {
        Groups groups;
        if (!FindGroups(m_templateName, groups))
            return false;
        m_groups = groups;
    }
    // Reached only once the order and the template are both there, so a failed order does not get
    // this far.
    StartOrderPage();
    DrawHeader(painter, *m_groups, &order);
    DrawClientInfo(painter, *m_groups, &order);
    // The goods table may run on to new pages, so the header and client items are drawn before it.
    // What follows lands on the page where the table ended.
    DrawWaresInfo(painter, *m_groups, &order);
    DrawOtherInfo(painter, *m_groups);
    return true;
}

QList<TEMPLATE_ITEM_INFO> CustomInvoicePrinter::ShownItems(const Groups &groups, const QString &group)
{
    QList<TEMPLATE_ITEM_INFO> shown;
    // A group the template lacks gives an empty list, so nothing is drawn for it. The template's
    // order is kept, and later items paint over earlier ones.
    for (const TEMPLATE_ITEM_INFO &item : groups.value(group)) {
        if (item.show)
            shown << item;
    }
    return shown;
}

QRect CustomInvoicePrinter::ItemBox(const TEMPLATE_ITEM_INFO &item)
{
    return QRect(item.x, item.y, int(item.width), int(item.height));
}

void CustomInvoicePrinter::DrawItemText(QPainter *painter, const TEMPLATE_ITEM_INFO &item, const QString &text)
{
    // A fresh box for each call, because DrawText maps it in place. Empty text is skipped there,
    // so unknown client types leave no trace.
    QRect box = ItemBox(item);
    m_base->DrawText(painter, box, PrintFonts::ItemFont(item), Qt::TextWrapAnywhere, text);
}

void CustomInvoicePrinter::DrawHeader(QPainter *painter, const Groups &groups, Order *order)
{
    if (!order)
        return;
    for (const TEMPLATE_ITEM_INFO &item : ShownItems(groups, QStringLiteral("Header"))) {
        if (item.type == QLatin1String("ShoppingList"))
            DrawItemText(painter, item, tr("购物清单"));
        else if (item.type == QLatin1String("QXLogo"))
            DrawLogo(painter, ItemBox(item));
    }
}

void CustomInvoicePrinter::DrawLogo(QPainter *painter, const QRect &box)
{
    if (!m_logo) {
        const QString file = network::config::GetSystemTradePluginDir() + QStringLiteral("images")
                             + QDir::separator() + QStringLiteral("logo.png");
        // A missing file is remembered as a null pixmap, so the disk is checked once and not for
        // every order.
        m_logo = QFileInfo::exists(file) ? QPixmap(file) : QPixmap();
    }
    if (m_logo->isNull())
        return;
    // DrawPixmap maps its rectangle in place, so it gets a copy.
    QRect target = box;
    m_base->DrawPixmap(painter, target, *m_logo);
}

// Types are matched by exact name. An empty value still prints its label, and a null time leaves
// the label with nothing after it.
QString CustomInvoicePrinter::ClientText(const QString &type, const Order &order) const
{
    const auto date = [](const QDateTime &time) { return time.isNull() ? QString() : time.toString(kCustomSlipTime); };
    if (type == QLatin1String("Price"))
        return tr("应收金额：￥%1元").arg(SlipTexts::Money(order.GetShouldPay()));
    if (type == QLatin1String("Freight"))
        return tr("运费：￥%1元").arg(SlipTexts::Money(order.GetFreightPrice()));
    if (type == QLatin1String("OrderSellerPrice"))
        return tr("货款金额：￥%1元").arg(SlipTexts::Money(order.GetOrderSellerPrice()));
    if (type == QLatin1String("ClientInfo"))
        return tr("客户信息");
    if (type == QLatin1String("OrderId"))
        return tr("订单编号：%1").arg(order.GetOrderId());
    if (type == QLatin1String("OrderTime"))
        return tr("下单时间：%1").arg(date(order.GetOrderStartTime()));
    if (type == QLatin1String("ClientName"))
        return tr("客户姓名：%1").arg(order.GetFullname());
    if (type == QLatin1String("Phone"))
        return tr("联系电话：%1").arg(SlipTexts::ContactPhones(order.GetMobile().trimmed(),
                                                              order.GetTelephone().trimmed(), IsMaskingContacts()));
    if (type == QLatin1String("InformFirst"))
        return tr("是否送货前通知：") + (order.GetBfDeliGoodGlag() ? tr("是") : tr("否"));
    if (type == QLatin1String("StockoutTime"))
        return tr("出库时间：%1").arg(date(order.GetOutBoundDate()));
    if (type == QLatin1String("CodTime"))
        return tr("送货时间：%1").arg(order.GetCodTimeName());
    if (type == QLatin1String("Address"))
        return tr("客户地址：%1").arg(order.GetFullAddress());
    if (type == QLatin1String("BillInfo"))
        return SlipTexts::InvoiceLines(order.GetInvoiceInfo());
    if (type == QLatin1String("OrderRemark"))
        return tr("订单备注：%1").arg(order.GetOrderRemark());
    if (type == QLatin1String("SellerRemark"))
        return tr("卖家备注：%1").arg(order.GetSellerRemark());
    return QString();
}

void CustomInvoicePrinter::DrawClientInfo(QPainter *painter, const Groups &groups, Order *order)
{
    if (!order)
        return;
    for (const TEMPLATE_ITEM_INFO &item : ShownItems(groups, QStringLiteral("ClientInfo")))
        DrawItemText(painter, item, ClientText(item.type, *order));
}

void CustomInvoicePrinter::DrawWaresInfo(QPainter *painter, const Groups &groups, Order *order)
{
    if (!order)
        return;
    for (const TEMPLATE_ITEM_INFO &item : ShownItems(groups, QStringLiteral("WaresInfo"))) {
        if (item.type == QLatin1String("WaresInfo"))
            DrawItemText(painter, item, tr("商品信息"));
        else if (item.type == QLatin1String("WaresInfoDetail"))
            DrawWareTable(painter, PrintFonts::ItemFont(item), ItemBox(item), order);
    }
}

void CustomInvoicePrinter::DrawOtherInfo(QPainter *painter, const Groups &groups)
{
    // Needs no order: the text comes from the template item itself.
    for (const TEMPLATE_ITEM_INFO &item : ShownItems(groups, QStringLiteral("OtherInfo"))) {
        if (item.type == QLatin1String(kCustomTextType))
            DrawItemText(painter, item, item.text);
    }
}

QString CustomInvoicePrinter::FormatSkuAttributes(const ItemPtr &item)
{
    if (!item || item->GetAttributes().isEmpty())
        return QString();
    // A '^' separates attribute values, so its presence means two words. The name "Cotton Shirt
    // Red XL" then gives "(Red XL)", and without '^' it gives "(XL)".
    const int count = item->GetAttributes().contains(QLatin1Char('^')) ? 2 : 1;
    const QStringList words = item->GetSkuName().split(QLatin1Char(' '));
    // At least one word must remain in front of the attribute words; a one-word name gives
    // nothing.
    if (count >= words.size())
        return QString();
    return QStringLiteral("(%1)").arg(words.mid(words.size() - count).join(QLatin1Char(' ')));
}

QString CustomInvoicePrinter::WareTableHtml(const Order &order)
{
    QString html = QStringLiteral("<table width = '100%' border=1 cellspacing=0> \n<tr>");
    for (const QString &caption : {tr("商品编号"), tr("商家SKUID"), tr("数量"), tr("货号(属性)"), tr("商品名称"),
                                   tr("价格"), tr("小计")})
        html += QStringLiteral("<th>%1</th>\n").arg(caption.toHtmlEscaped());
    html += QStringLiteral("</tr> \n ");
    for (const OrderItemEntityPtr &item : order.GetItemList()) {
        const quint32 quantity = item->GetItemTotal();
        const QString number = QStringLiteral("%1%2:%3").arg(item->GetProductNo(), FormatSkuAttributes(item)).arg(quantity);
        html += QStringLiteral("<tr>\n");
        html += TableCell("center", QString::number(item->GetSkuId()));
        // Marketplace text: markup in it must print as characters.
        html += TableCell("center", item->GetOuterSkuId().toHtmlEscaped());
        html += TableCell("center", QStringLiteral("<b>%1</b>").arg(quantity));
        html += TableCell("center", number.toHtmlEscaped());
        html += TableCell("left", item->GetSkuName().toHtmlEscaped());
        html += TableCell("right", SlipTexts::Money(item->GetQxPrice()));
        // The cast keeps the product out of unsigned 32-bit arithmetic. A price value of 1990 and
        // a quantity of 3 pass 5970 to Money.
        html += TableCell("right", SlipTexts::Money(item->GetQxPrice() * qint64(quantity)));
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>");
}

void CustomInvoicePrinter::DrawWareTable(QPainter *painter, const QFont &font, const QRect &box, Order *order)
{
    // An order without goods prints no table at all, not even the captions.
    if (!order || order->GetItemList().isEmpty())
        return;
    QTextDocument document;
    document.setHtml(WareTableHtml(*order));
    QRect target = box;
    // Only the box's position and width count here; its height does not limit the table, which
    // continues on further pages.
    m_base->DrawDocument(painter, font, &document, target);
}

} // namespace trade
} // namespace Zentrova
