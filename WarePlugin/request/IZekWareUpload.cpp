/*
 * Builds the parameter JSON for uploading a ware and keeps the answer that comes back.
 * BuildWareJson runs the Add steps one after another on a single JSON object, and a derived class
 * contributes its own members at the end through BuildExtraJson. The user type taken at
 * construction decides which flags and SKU members are sent. The ware pointer must stay valid
 * while the JSON is built, as each step reads from it.
 */
#include "WarePlugin/request/IZekWareUpload.h"

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "common/network/request/JsonObjectText.h"

#include <QMetaProperty>

namespace Zentrova {
namespace ware {
namespace request {

namespace {

// id:v1,v2|id2:v3 becomes id:v1|id:v2|id2:v3; parts without exactly one
// colon are dropped.
QString SplitAttributePairs(const QString &attributes)
{
    QStringList entries;
    // An empty text yields one part without a colon and so an empty result. A part such as "5:"
    // has two pieces and is kept as "5:".
    for (const QString &part : attributes.split(QLatin1Char('|'))) {
        const QStringList pieces = part.split(QLatin1Char(':'));
        if (pieces.size() != 2)
            continue;
        for (const QString &value : pieces.at(1).split(QLatin1Char(',')))
            entries.append(pieces.at(0) + QLatin1Char(':') + value);
    }
    return entries.join(QLatin1Char('|'));
}

QString PriceText(qint64 cents)
{
    // Dividing by 100.0 keeps the fraction and the fixed format keeps both decimals: 1999 gives
    // "19.99" and 5 gives "0.05".
    return QString::number(cents / 100.0, 'f', 2);
}

QString PropertyText(const QVariant &value)
{
    // Fifteen significant digits hide binary rounding noise, so a stored 0.1 + 0.2 is sent as
    // "0.3".
    if (value.type() == QVariant::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// Add and update send the same fields of the record; each adds the key it names the ware by.
QSet<QString> UploadedRecordFields()
{
    return {"title", "upc_code", "item_num",     "producter", "wrap",      "length",         "wide",
            "high",  "weight",   "pack_listing", "service",   "stock_num", "property_alias", "ad_content"};
}

} // namespace

IZekWareUpload::IZekWareUpload(QObject *parent)
    : ZekRequestBase(parent)
    , m_propertyNames(UploadedRecordFields())
{
}

QByteArray IZekWareUpload::GetParamJson() const
{
    return BuildWareJson();
}

QByteArray IZekWareUpload::BuildWareJson() const
{
    if (!ware)
        return QByteArray();
    network::request::JsonObjectText json;
    AddSimpleFields(json);
    AddText(json, QStringLiteral("attributes"), SplitAttributePairs(ware->GetAttributes()));
    const QString shopCategory = ware->GetShopCategorys().trimmed();
    // A category of blanks only counts as none, and the member is left out rather than sent empty.
    if (!shopCategory.isEmpty())
        AddText(json, QStringLiteral("shop_category"), shopCategory);
    AddPrices(json);
    // Option 0, upload only, sends no option_type at all.
    if (optionType == 1 || optionType == 2)
        AddText(json, QStringLiteral("option_type"), optionType == 1 ? QStringLiteral("onsale") : QStringLiteral("offsale"));
    AddText(json, QStringLiteral("notes"), ware->GetDesc());
    // The input strings go out only together with their ids; without ids both members are missing.
    if (!ware->GetInputPids().isEmpty()) {
        AddText(json, QStringLiteral("input_pids"), ware->GetInputPids());
        AddText(json, QStringLiteral("input_strs"), ware->GetInputStrs());
    }
    AddSkuLists(json);
    AddFlags(json);
    // Comes last, so a derived class's members follow the shared ones.
    BuildExtraJson(json);
    return json.Utf8();
}

QVariant IZekWareUpload::GetResult() const
{
    return m_answer;
}

bool IZekWareUpload::ReadAnswer(const network::http::HTTP_RETURN_RESULT &result, const QString &name)
{
    QVariant json;
    // m_answer is written only when the reply passes the check; after a failure GetResult still
    // returns what it held before.
    return CheckAnswer(result, name, json, m_answer);
}

// In the order the record declares its properties.
void IZekWareUpload::AddSimpleFields(network::request::JsonObjectText &json) const
{
    const QMetaObject *meta = ware->metaObject();
    // Starting at propertyOffset skips inherited properties such as QObject's objectName. A name
    // in m_propertyNames that the record's class does not declare is passed over silently, so
    // renaming a property there drops it from the upload.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        if (m_propertyNames.contains(name))
            AddText(json, name, PropertyText(meta->property(i).read(ware)));
    }
}

void IZekWareUpload::AddPrices(network::request::JsonObjectText &json) const
{
    const QList<QPair<QString, qint64>> prices{{QStringLiteral("cost_price"), ware->GetCostPrice()},
                                               {QStringLiteral("market_price"), ware->GetMarketPrice()},
                                               {QStringLiteral("qx_price"), ware->GetQxPrice()}};
    for (const auto &price : prices) {
        // A price of 0 or below counts as not set and its member is left out.
        if (price.second > 0)
            AddText(json, price.first, PriceText(price.second));
    }
}

void IZekWareUpload::AddSkuLists(network::request::JsonObjectText &json) const
{
    // Four parallel lists: entry n of each belongs to the same SKU. Two SKUs priced 1000 and 1250
    // cents with stocks 3 and 0 give "10.00|12.50" and "3|0".
    QStringList prices, properties, stocks, outerIds;
    for (const entity::WareSkuEntityPtr &sku : ware->SkuList()) {
        // A SKU without attributes is left out of all four lists at once, which keeps their
        // positions aligned.
        if (sku->GetAttributes().isEmpty())
            continue;
        prices.append(PriceText(sku->GetQxPrice()));
        properties.append(sku->GetAttributes());
        stocks.append(QString::number(sku->GetStockNum()));
        // A single blank stands in for a missing outer id so that its position is not empty: "A1"
        // followed by none gives "A1| ".
        outerIds.append(sku->GetOuterId().isEmpty() ? QStringLiteral(" ") : sku->GetOuterId());
    }
    // Without any usable SKU the ware's own outer id takes the outer_id member, which otherwise
    // carries the joined SKU ids.
    if (properties.isEmpty()) {
        const QString outerId = ware->GetOuterId().trimmed();
        if (!outerId.isEmpty())
            AddText(json, QStringLiteral("outer_id"), outerId);
        return;
    }
    const QChar bar = QLatin1Char('|');
    AddText(json, QStringLiteral("sku_prices"), prices.join(bar));
    AddText(json, QStringLiteral("sku_properties"), properties.join(bar));
    // For QSF the stocks are still collected above but not sent.
    if (m_userType != QSF)
        AddText(json, QStringLiteral("sku_stocks"), stocks.join(bar));
    AddText(json, QStringLiteral("outer_id"), outerIds.join(bar));
}

void IZekWareUpload::AddFlags(network::request::JsonObjectText &json) const
{
    // Flags travel as the texts "true" and "false", quoted and escaped like other text members.
    const auto flag = [&json](const char *key, bool value) {
        AddText(json, QLatin1String(key), QString::fromLatin1(BoolText(value)));
    };
    flag("is_can_vat", ware->GetIsCanVat());
    // QSF sends the full set of flags, QSB and QSAL add two, and the remaining user types send
    // only is_can_vat.
    if (m_userType == QSF) {
        flag("is_special_wet", ware->GetIsSpecialWet());
        flag("is_pay_first", ware->GetIsPayFirst());
        flag("is_imported", ware->GetIsImported());
        flag("is_appliances_card", ware->GetIsAppliancesCard());
        flag("is_health_product", ware->GetIsHealthProduct());
        flag("is_serial_no", ware->GetIsSerialNo());
        flag("is_shelf_life", ware->GetIsShelfLife());
        // The number of days is sent only when the shelf life flag is set.
        if (ware->GetIsShelfLife())
            AddNumber(json, QStringLiteral("shelf_life_days"), ware->GetShelfLifeDays());
        AddNumber(json, QStringLiteral("ware_big_small_model"), ware->GetWareBigSmallModel());
        AddNumber(json, QStringLiteral("ware_pack_type"), ware->GetWarePackType());
    } else if (m_userType == QSB || m_userType == QSAL) {
        flag("is_special_wet", ware->GetIsSpecialWet());
        flag("is_pay_first", ware->GetIsPayFirst());
    }
}

} // namespace request
} // namespace ware
} // namespace Zentrova
