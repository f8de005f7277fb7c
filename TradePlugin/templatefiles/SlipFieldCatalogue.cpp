/*
 * Answers from one constant table which fields each group of a slip template may hold and which
 * texts belong to them. InitFieldCatalogue turns the rows into one list per group, while
 * GetDefaultItemText searches the same rows by key alone. The table holds untranslated source
 * texts, and tr translates them at each lookup. The hidden records of InitDefaultItems are built
 * apart from the table, with texts of their own.
 */
#include "TradePlugin/templatefiles/SlipFieldCatalogue.h"

namespace Zentrova {
namespace trade {

namespace {

// Plain pointers to literals, so the table is constant data without QString objects. Caption and
// sample are the source texts that tr looks up, so their QT_TRANSLATE_NOOP context must stay the
// name of this class.
struct SlipFieldRow
{
    const char *group;
    const char *key;
    const char *caption;
    const char *sample;
};

// The layout and the template records compare against literals of their own for some of these
// keys, so a renamed key has to change there too. ClientInfo and WaresInfo are each a group key
// and also the key of that group's heading field.
const char kHeader[] = "Header";
const char kClientInfo[] = "ClientInfo";
const char kWaresInfo[] = "WaresInfo";
const char kOtherInfo[] = "OtherInfo";

// The samples keep their line breaks and tabs and the full-width yuan sign:
// the printer lays the amounts out over two lines.
const SlipFieldRow kSlipFields[] = {
    {kHeader, "QXLogo", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "岚港logo"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "岚港logo")},
    {kHeader, "ShoppingList", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "购物清单"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "购物清单")},
    {kClientInfo, "Price", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "应收金额"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "应收金额：\n\t￥XXX.XX元")},
    {kClientInfo, "OrderSellerPrice", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "货款金额"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "货款金额：\n\t￥XXX.XX元")},
    {kClientInfo, "Freight", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "运费"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "运费：\n\t￥XXX.XX元")},
    {kClientInfo, "ClientInfo", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "客户信息"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "客户信息")},
    {kClientInfo, "OrderId", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "订单编号"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "订单编号：XXXXXXXXXXX")},
    {kClientInfo, "OrderTime", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "下单时间"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "下单时间：YYYY-MM-DD HH-MM-SS")},
    {kClientInfo, "ClientName", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "客户姓名"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "客户姓名：XXX")},
    {kClientInfo, "Phone", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "联系电话"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "联系电话：1XXXXXXXXXX XXX-XXXXXXXX")},
    {kClientInfo, "StockoutTime", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "出库时间"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "出库时间：YYYY-MM-DD HH-MM-SS")},
    {kClientInfo, "InformFirst", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "是否送货前通知"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "是否送货前通知：是/否")},
    {kClientInfo, "CodTime", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "送货时间"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "送货时间：工作日（或其他时间）")},
    {kClientInfo, "Address", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "客户地址"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "客户地址：XXXXX")},
    {kClientInfo, "BillInfo", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "发票信息"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "发票类型：个人（或其他）\t发票内容：xxxxx\n发票抬头：xxxxx")},
    {kClientInfo, "OrderRemark", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "订单备注"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "订单备注：XXXXX")},
    {kClientInfo, "SellerRemark", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "卖家备注"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "卖家备注：XXXXX")},
    {kWaresInfo, "WaresInfo", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "商品信息"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "商品信息")},
    {kWaresInfo, "WaresInfoDetail", QT_TRANSLATE_NOOP("SlipFieldCatalogue", "商品列表"),
     QT_TRANSLATE_NOOP("SlipFieldCatalogue", "商品详细信息列表")},
};

} // namespace

// Callers that need the display order must walk this list and not the keys of the catalogue map,
// because QMap sorts its keys and would put ClientInfo before Header.
QStringList SlipFieldCatalogue::Groups()
{
    return {QLatin1String(kHeader), QLatin1String(kClientInfo), QLatin1String(kWaresInfo), QLatin1String(kOtherInfo)};
}

QString SlipFieldCatalogue::GroupCaption(const QString &group)
{
    if (group == QLatin1String(kHeader))
        return tr("页头");
    if (group == QLatin1String(kClientInfo))
        return tr("客户信息");
    if (group == QLatin1String(kWaresInfo))
        return tr("商品信息");
    // A key outside the four groups gets an empty caption.
    return group == QLatin1String(kOtherInfo) ? tr("其它") : QString();
}

QMap<QString, SlipFieldCatalogue::FieldList> SlipFieldCatalogue::InitFieldCatalogue()
{
    QMap<QString, FieldList> catalogue;
    // Enters each group before the rows are read, so that OtherInfo, which has no row in the
    // table, is still a key with an empty list.
    for (const QString &group : Groups())
        catalogue.insert(group, FieldList());
    // Appending keeps the table's row order within a group. Moving a row therefore moves the field
    // in each new template's layout as well.
    for (const SlipFieldRow &row : kSlipFields)
        catalogue[QLatin1String(row.group)] << Field(QLatin1String(row.key), tr(row.caption));
    return catalogue;
}

// The key must be listed in the given group itself: Price is a field of ClientInfo but not of
// Header. An unknown group yields an empty list and so false.
bool SlipFieldCatalogue::IsCatalogueField(const QMap<QString, FieldList> &catalogue, const QString &group,
                                          const QString &key)
{
    for (const Field &field : catalogue.value(group)) {
        if (field.first == key)
            return true;
    }
    return false;
}

QString SlipFieldCatalogue::GetDefaultItemText(const QString &key)
{
    // The group is not compared and the first match wins, so a key has to be unique across the
    // whole table and not only within its group.
    for (const SlipFieldRow &row : kSlipFields) {
        if (key == QLatin1String(row.key))
            return tr(row.sample);
    }
    return QString();
}

// Only ClientInfo has such records, so a lookup of another group in the result finds none. The two
// texts repeat the table's samples for the same keys, and a changed sample needs the same change
// here.
SlipFieldCatalogue::GroupRecords SlipFieldCatalogue::InitDefaultItems()
{
    GroupRecords records;
    records[QLatin1String(kClientInfo)] << HiddenAmount(QStringLiteral("Freight"), tr("运费：\n\t￥XXX.XX元"))
                                        << HiddenAmount(QStringLiteral("OrderSellerPrice"),
                                                        tr("货款金额：\n\t￥XXX.XX元"));
    return records;
}

// Each record made here gets the same place and size. They do not disturb each other while hidden,
// but two that are shown without being moved lie on top of each other.
TEMPLATE_ITEM_INFO SlipFieldCatalogue::HiddenAmount(const QString &type, const QString &text)
{
    TEMPLATE_ITEM_INFO record;
    record.text = text;
    record.type = type;
    record.x = 10;
    record.y = 10;
    record.width = 117;
    record.height = 46;
    record.show = false;
    record.FontName = tr("宋体");
    record.FontSize = 10;
    record.FontLetterSpace = 100;
    return record;
}

} // namespace trade
} // namespace Zentrova
