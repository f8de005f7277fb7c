/*
 * Holds the table that describes the order list's columns and answers questions about titles,
 * export names and visibility from it. A column is one record with a cell function, a sort
 * function, a width and a display rule, and its position in the table equals its id, which lets
 * Column index directly. That order is checked at compile time for the built-in table and again at
 * run time for records handed to the constructor. Titles are stored untranslated and translated on
 * each request, while cell functions receive a TradeCellText for texts that depend on the merchant
 * or the logistics list.
 */
#include "TradePlugin/table/TableInfo.h"

#include "TradePlugin/Database/entity/OrderTexts.h"
#include "TradePlugin/core/PhoneMasks.h"
#include "TradePlugin/table/TradeCellText.h"

#include <QCoreApplication>

namespace Zentrova {
namespace trade {

namespace {

using Order = ORDER_LIST_STRUCT;
using Texts = TradeCellText;

const char kTitleContext[] = "Zentrova::trade::TableInfo";
const char kExportContext[] = "TradeExportDlg";

// Uses the context TradeCellText translates in, so a word such as 无优惠信息 needs one translation for
// both.
QString CellWord(const char *text)
{
    return QCoreApplication::translate("TradeCellText", text);
}

QString Lines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// Items downloaded without attributes each hold a blank line: joined they
// would show as an elided cell over an empty tool tip.
QString AttributeLines(const QStringList &lines)
{
    const QString text = Lines(lines);
    return text.trimmed().isEmpty() ? QString() : text;
}

// Needs only operator<, so one template serves numbers, texts and times: Ordered(3, 5) is -1 and
// Ordered(5, 3) is 1.
template <typename T>
int Ordered(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Numbers, amounts and times compare as such, texts by their UTF-16 code units.
template <auto Field>
int ByField(const Order &a, const Order &b)
{
    // The field is a template argument rather than a captured value, so each instance is a plain
    // function that fits the SortKey pointer and can stand in a constexpr table.
    return Ordered(a.*Field, b.*Field);
}

template <auto Field>
int ByJoined(const Order &a, const Order &b)
{
    // The lists compare as one comma-joined text, so "a", "b" and a single "a,b" count as equal.
    // The size of the result has no meaning, only its sign.
    return (a.*Field).join(QLatin1Char(',')).compare((b.*Field).join(QLatin1Char(',')));
}

// Every order's key is the same: the order id decides.
int SameKey(const Order &, const Order &)
{
    return 0;
}

// Share(75) is 7.5 percent of the screen's width, or 144 pixels on a screen 1920 pixels wide.
constexpr ColumnWidth Share(int perMille)
{
    return {ColumnWidth::PerMille, perMille};
}

constexpr ColumnWidth Pixels(int pixels)
{
    return {ColumnWidth::Pixels, pixels};
}

constexpr ColumnWidth HeaderOwn()
{
    return {ColumnWidth::HeaderOwn, 0};
}

// The macro only marks the text for Qt's translation tools and leaves the plain literal, which
// keeps the table constexpr. The context here must stay the same as kTitleContext, and the one in
// EXPORT the same as kExportContext, or the lookup at run time finds no translation.
#define TITLE(text) QT_TRANSLATE_NOOP("Zentrova::trade::TableInfo", text)
#define EXPORT(text) QT_TRANSLATE_NOOP("TradeExportDlg", text)

// The lambdas capture nothing, so they convert to the function pointers of the record; whatever a
// cell needs must come from its two arguments. A new record goes at the end, matching its new enum
// value. A column without an export title takes "" and not a null pointer, which Complete rejects.
constexpr OrderColumnRecord kColumns[] = {
    {kColumnOrderId, TITLE("订单编号"), [](const Texts &, const Order &o) -> QVariant { return o.order_id; },
     ByField<&Order::order_id>, Share(75), ColumnShown::Always, EXPORT("订单编号")},
    {kColumnGoods, TITLE("商品信息"), [](const Texts &, const Order &o) -> QVariant { return Lines(o.item_texts); },
     ByJoined<&Order::item_texts>, Pixels(200), ColumnShown::Chosen, EXPORT("商品信息")},
    {kColumnAttributes, TITLE("商品属性"),
     [](const Texts &, const Order &o) -> QVariant { return AttributeLines(o.attribute_texts); },
     ByJoined<&Order::attribute_texts>, Share(60), ColumnShown::Chosen, ""},
    {kColumnCustomerType, TITLE("客户类型"),
     [](const Texts &, const Order &o) -> QVariant { return Texts::CustomerTypeText(o.userSign_type); },
     ByField<&Order::userSign_type>, Share(40), ColumnShown::Never, ""},
    {kColumnPayType, TITLE("支付方式"),
     [](const Texts &, const Order &o) -> QVariant {
         // An empty text for the pay type is replaced so that the cell does not stay blank.
         // Sorting still goes by the code, not by the word shown.
         const QString text = utils::entity::PayTypeText(o.pay_type);
         return text.isEmpty() ? CellWord("未知") : text;
     },
     ByField<&Order::pay_type>, Share(60), ColumnShown::Chosen, EXPORT("支付方式")},
    {kColumnStartTime, TITLE("下单时间"),
     [](const Texts &, const Order &o) -> QVariant {
         // An invalid time converts to an empty string, so the cell is then blank.
         return o.order_start_time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
     },
     ByField<&Order::order_start_time>, Share(75), ColumnShown::Chosen, EXPORT("下单时间")},
    {kColumnTotalPrice, TITLE("订单金额"),
     [](const Texts &, const Order &o) -> QVariant { return Texts::Yuan(o.order_total_price); },
     ByField<&Order::order_total_price>, Share(60), ColumnShown::Chosen, EXPORT("订单金额")},
    {kColumnSellerPrice, TITLE("货款金额"),
     [](const Texts &, const Order &o) -> QVariant { return Texts::Yuan(o.order_seller_price); },
     ByField<&Order::order_seller_price>, Share(60), ColumnShown::Chosen, EXPORT("货款金额")},
    {kColumnFreight, TITLE("运费金额"),
     [](const Texts &, const Order &o) -> QVariant { return Texts::Yuan(o.freight_price); },
     ByField<&Order::freight_price>, Share(60), ColumnShown::Chosen, ""},
    {kColumnCoupons, TITLE("优惠信息"),
     [](const Texts &, const Order &o) -> QVariant {
         // The placeholder is for display only. The sort key stays the empty joined text, so
         // orders without coupons come first in ascending order.
         return o.coupon_texts.isEmpty() ? CellWord("无优惠信息") : Lines(o.coupon_texts);
     },
     ByJoined<&Order::coupon_texts>, Share(95), ColumnShown::Chosen, ""},
    {kColumnCky2Name, TITLE("配送中心"), [](const Texts &, const Order &o) -> QVariant { return o.cky2_name; },
     ByField<&Order::cky2_name>, Share(50), ColumnShown::NeverForQsa, ""},
    {kColumnState, TITLE("当前状态"),
     [](const Texts &t, const Order &o) -> QVariant { return Texts::StateText(o.order_state, t.UserType()); },
     ByField<&Order::order_state>, Share(50), ColumnShown::Chosen, EXPORT("当前状态")},
    {kColumnRegion, TITLE("配送区域"), [](const Texts &, const Order &o) -> QVariant { return o.region; },
     ByField<&Order::region>, HeaderOwn(), ColumnShown::OnlyForQsa, ""},
    {kColumnInvoice, TITLE("发票信息"),
     [](const Texts &, const Order &o) -> QVariant {
         // replace changes the string in place and the order is const, so it works on a copy. Each
         // semicolon becomes eight spaces; sorting uses the stored text.
         return QString(o.invoice_info).replace(QLatin1Char(';'), QString(8, QLatin1Char(' ')));
     },
     ByField<&Order::invoice_info>, Share(105), ColumnShown::Chosen, EXPORT("发票信息")},
    {kColumnLogistics, TITLE("物流"),
     [](const Texts &t, const Order &o) -> QVariant { return t.LogisticsText(o.logisticsid); },
     ByField<&Order::logisticsid>, Share(70), ColumnShown::Chosen, EXPORT("物流")},
    {kColumnAwbNo, TITLE("运单号"), [](const Texts &, const Order &o) -> QVariant { return o.awb_no; },
     ByField<&Order::awb_no>, Share(80), ColumnShown::Chosen, EXPORT("运单号")},
    {kColumnSlip, TITLE("出库单"),
     [](const Texts &, const Order &o) -> QVariant { return Texts::PrintedText(o.print_state); },
     ByField<&Order::print_state>, Share(40), ColumnShown::Chosen, ""},
    {kColumnWaybill, TITLE("快递单"),
     [](const Texts &, const Order &o) -> QVariant { return Texts::PrintedText(o.awb_print_state); },
     ByField<&Order::awb_print_state>, Share(40), ColumnShown::Chosen, ""},
    {kColumnPackageNum, TITLE("包裹数"), [](const Texts &, const Order &o) -> QVariant { return o.package_num; },
     ByField<&Order::package_num>, Share(40), ColumnShown::Chosen, ""},
    {kColumnFailure, TITLE("失败原因"), [](const Texts &, const Order &) -> QVariant { return CellWord("订单取消"); },
     SameKey, Share(75), ColumnShown::Never, ""},
    {kColumnOrderRemark, TITLE("订单备注"), [](const Texts &, const Order &o) -> QVariant { return o.order_remark; },
     ByField<&Order::order_remark>, Share(80), ColumnShown::Chosen, EXPORT("订单备注")},
    {kColumnSellerRemark, TITLE("卖家备注"), [](const Texts &, const Order &o) -> QVariant { return o.seller_remark; },
     ByField<&Order::seller_remark>, Share(80), ColumnShown::Chosen, EXPORT("卖家备注")},
    {kColumnGuaranteeAmount, TITLE("保价金额"),
     [](const Texts &, const Order &o) -> QVariant { return QString::number(double(o.guaranteeValueAmount), 'f', 2); },
     ByField<&Order::guaranteeValueAmount>, Share(40), ColumnShown::Chosen, ""},
    {kColumnPin, TITLE("用户名"), [](const Texts &, const Order &o) -> QVariant { return o.pin; },
     ByField<&Order::pin>, Share(40), ColumnShown::Chosen, ""},
    {kColumnFullname, TITLE("客户姓名"), [](const Texts &, const Order &o) -> QVariant { return o.fullname; },
     ByField<&Order::fullname>, Share(40), ColumnShown::Chosen, EXPORT("客户姓名")},
    {kColumnMobile, TITLE("手机号码"),
     [](const Texts &, const Order &o) -> QVariant { return PhoneMasks::ElevenCharacterMobile(o.mobile); },
     ByField<&Order::mobile>, Share(40), ColumnShown::Chosen, EXPORT("手机号码")},
};

#undef TITLE
#undef EXPORT

// Being constexpr, it serves both the static_assert on the built-in table and the constructor's
// check at run time. It tests pointers, so an empty string passes as a given part, and a count of
// 0 passes as well.
constexpr bool Complete(const OrderColumnRecord *records, int count)
{
    for (int i = 0; i < count; ++i) {
        const OrderColumnRecord &record = records[i];
        if (record.id != i || !record.title || !record.value || !record.compare || !record.exportTitle)
            return false;
    }
    return true;
}

constexpr int kRecordCount = int(sizeof kColumns / sizeof *kColumns);
// An enum value added without a record, or the reverse, stops the build here.
static_assert(kRecordCount == kOrderColumnCount, "one record per order column");
static_assert(Complete(kColumns, kRecordCount), "records in id order, every part given");

} // namespace

const TableInfo *TableInfo::Instance()
{
    // Built on the first call, which C++ makes safe when threads arrive together, and then shared;
    // callers must not delete it.
    static const TableInfo standard(QVector<OrderColumnRecord>(std::begin(kColumns), std::end(kColumns)));
    return &standard;
}

// The records are copied but their titles remain pointers, so the strings behind them must outlive
// this object. The check has to pass before anything else is used, because Column treats an id as
// an index.
TableInfo::TableInfo(const QVector<OrderColumnRecord> &records)
    : m_records(records)
{
    if (!Complete(m_records.constData(), m_records.size()))
        qFatal("The order list's column records are incomplete or out of id order");
}

const OrderColumnRecord &TableInfo::Column(int id) const
{
    // A wrong id ends the program, so code holding an id from outside must compare it with Count()
    // first, as TradeCellText::Value does.
    if (id < 0 || id >= Count())
        qFatal("No order list column %d", id);
    return m_records.at(id);
}

QString TableInfo::Title(int id) const
{
    return QCoreApplication::translate(kTitleContext, Column(id).title);
}

QMap<int, QString> TableInfo::GetColumnTitles() const
{
    QMap<int, QString> titles;
    for (const OrderColumnRecord &record : m_records)
        titles.insert(record.id, Title(record.id));
    return titles;
}

QString TableInfo::ExportTitle(int id) const
{
    const char *title = Column(id).exportTitle;
    // Reading the first character needs no null test, since the constructor has refused null
    // titles.
    return *title ? QCoreApplication::translate(kExportContext, title) : QString();
}

bool TableInfo::HiddenFor(int id, int userType) const
{
    // For user type 2 the region column is hidden and the distribution centre column is not; for 0
    // and 911 it is the other way round.
    const bool qsa = userType == 0 || userType == 911;
    switch (Column(id).shown) {
    case ColumnShown::Never: return true;
    case ColumnShown::NeverForQsa: return qsa;
    case ColumnShown::OnlyForQsa: return !qsa;
    case ColumnShown::Chosen:
    case ColumnShown::Always: return false;
    }
    // Reached only by a rule value the switch does not name. With no default case there, a
    // compiler can warn when ColumnShown gains a value.
    qFatal("Unknown column rule of order list column %d", id);
}

QMap<int, QString> TableInfo::ChoosableTitles(int userType) const
{
    QMap<int, QString> titles;
    for (const OrderColumnRecord &record : m_records) {
        // An Always column is left out because there is nothing to choose, and a hidden one
        // because the choice would have no effect.
        if (record.shown != ColumnShown::Always && !HiddenFor(record.id, userType))
            titles.insert(record.id, Title(record.id));
    }
    return titles;
}

} // namespace trade
} // namespace Zentrova
