/*
 * Holds one goods record with its ext entity, SKUs and images, and turns marketplace values into
 * what the record keeps. ConvertValue returns codes for prices and statuses, while for the size
 * and attribute texts it also writes neighbouring fields directly. SetSkus builds the SKU entities
 * and derives the price range from them; an empty list falls back on qx_price, which must be set
 * by then. One status table serves both directions, from market text to code and from code to
 * display text and tab. ToWareListStruct flattens the record into a list row.
 */
#include "WarePlugin/Database/entity/WareDataEntity.h"

#include "WarePlugin/Database/entity/EntityConversions.h"
#include "common/utils/entity/SetEntityProperties.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace Zentrova {
namespace ware {
namespace entity {

namespace {

// One row per ware status. The same row serves StatusFromMarketText, StatusDisplayText and
// StatusTab, so a new status needs a single entry in the table.
struct WareStatusInfo
{
    int code;
    // Compared as a whole and with case. Null for a status without a market text, which
    // StatusFromMarketText can therefore never return.
    const char *marketText;
    // Untranslated source text; StatusDisplayText translates it at the time of the call.
    const char *displayText;
    // 2 for the on-sale states, 3 for goods never listed or taken down, 1 for templates, 4 for the
    // local store, 5 for deleted goods. Waiting for an audit does not change the tab.
    int tab;
};

// QT_TRANSLATE_NOOP only marks the texts for the translation tools and leaves them as they are.
// Its context must stay the one StatusDisplayText passes to translate(), or the lookup falls back
// to the source text. Both searches take the first match, so a code or market text should appear
// once.
const WareStatusInfo kWareStatuses[] = {
    {WareDataEntity::NEVER_UP, "NEVER_UP", QT_TRANSLATE_NOOP("WareStatus", "从未上架"), 3},
    {WareDataEntity::CUSTORMER_DOWN, "CUSTORMER_DOWN", QT_TRANSLATE_NOOP("WareStatus", "自主下架"), 3},
    {WareDataEntity::SYSTEM_DOWN, "SYSTEM_DOWN", QT_TRANSLATE_NOOP("WareStatus", "系统下架"), 3},
    {WareDataEntity::ON_SALE, "ON_SALE", QT_TRANSLATE_NOOP("WareStatus", "在售"), 2},
    {WareDataEntity::NEVER_UP_AUDIT_AWAIT, "NEVER_UP AUDIT_AWAIT", QT_TRANSLATE_NOOP("WareStatus", "从未上架 待审核"), 3},
    {WareDataEntity::CUSTORMER_DOWN_AUDIT_AWAIT, "CUSTORMER_DOWN AUDIT_AWAIT",
     QT_TRANSLATE_NOOP("WareStatus", "自主下架 待审核"), 3},
    {WareDataEntity::SYSTEM_DOWN_AUDIT_AWAIT, "SYSTEM_DOWN AUDIT_AWAIT", QT_TRANSLATE_NOOP("WareStatus", "系统下架 待审核"),
     3},
    {WareDataEntity::ON_SALE_AUDIT_AWAIT, "ON_SALE AUDIT_AWAIT", QT_TRANSLATE_NOOP("WareStatus", "在售 待审核"), 2},
    {WareDataEntity::CUSTORMER_DOWN_AUDIT_FAIL, "CUSTORMER_DOWN AUDIT_FAIL",
     QT_TRANSLATE_NOOP("WareStatus", "自主下架 审核不通过"), 3},
    {WareDataEntity::SYSTEM_DOWN_AUDIT_FAIL, "SYSTEM_DOWN AUDIT_FAIL", QT_TRANSLATE_NOOP("WareStatus", "系统下架 审核不通过"),
     3},
    {WareDataEntity::WARE_TEMPLATE, nullptr, QT_TRANSLATE_NOOP("WareStatus", "模板"), 1},
    {WareDataEntity::WARE_LOCAL, nullptr, QT_TRANSLATE_NOOP("WareStatus", "本地仓库"), 4},
    {WareDataEntity::WARE_DELETED, nullptr, QT_TRANSLATE_NOOP("WareStatus", "删除"), 5},
};

// The result points into the static table, so it stays valid and must not be freed. It is null for
// a code without a row, which both callers test for.
const WareStatusInfo *FindWareStatus(int code)
{
    for (const WareStatusInfo &info : kWareStatuses) {
        if (info.code == code)
            return &info;
    }
    return nullptr;
}

// Expects upper-case words, where SkuStatusFromText expects "Invalid" and "Delete". An unknown or
// empty text gives -1 here, so it is not mistaken for "VALID", which is 2.
qint16 ItemStatusFromText(const QString &text)
{
    if (text == QLatin1String("DELETE"))
        return 0;
    if (text == QLatin1String("INVALID"))
        return 1;
    if (text == QLatin1String("VALID"))
        return 2;
    return -1;
}

// A typed-in value travels with its separators escaped.
QString UnescapeTypedValue(QString text)
{
    // "a{DouHao}b{MaoHao}c" becomes "a,b:c". The order of the replacements does not matter, since
    // none of the inserted characters occurs in a placeholder. The parameter is a copy, so the
    // caller's text stays as it was.
    return text.replace(QLatin1String("{DouHao}"), QLatin1String(","))
        .replace(QLatin1String("{MaoHao}"), QLatin1String(":"))
        .replace(QLatin1String("{JianHao}"), QLatin1String("^"));
}

} // namespace

// The ext entity is created together with the record, so the producter, wrap, pack listing and
// service accessors have somewhere to store from the start.
WareDataEntity::WareDataEntity(const QString &clientId, QObject *parent)
    : IEntity(parent)
    , m_ext(new WareDataExtEntity)
{
    // Each name here has a branch in ConvertValue, the three prices through IsPriceKey. Keep the
    // two lists in step.
    SpecialKeys() << QStringLiteral("cost_price") << QStringLiteral("market_price") << QStringLiteral("qx_price")
                  << QStringLiteral("ware_status") << QStringLiteral("status") << QStringLiteral("cubage")
                  << QStringLiteral("ware_attribute");
    m_f.clientId = clientId;
    // The ext entity keeps a client id of its own, so it has to be told as well.
    m_ext->SetClientId(clientId);
}

// A QObject cannot be copied, so the base is built anew and without a parent. The plain fields in
// m_f are copied by value, but the ext entity, SKUs and images are copied as pointers: both
// records then refer to the same objects, and a change made inside one of them shows in both.
WareDataEntity::WareDataEntity(const WareDataEntity &other)
    : IEntity(nullptr)
    , m_f(other.m_f)
    , m_ext(other.m_ext)
    , m_skus(other.m_skus)
    , m_images(other.m_images)
{
    // The base was built from scratch and knows nothing of the other record's keys, so they are
    // carried over by hand.
    SpecialKeys() = other.SpecialKeys();
}

WareDataEntity::~WareDataEntity() = default;

QString WareDataEntity::GetClientId() const { return m_f.clientId; }
qint64 WareDataEntity::GetWareId() const { return m_f.wareId; }

// The client id is repeated in the ext entity and in the SKUs and images, so a change is passed on
// to all of them; writing m_f.clientId alone would leave them with the old id.
void WareDataEntity::SetClientId(const QString &value)
{
    m_f.clientId = value;
    if (m_ext)
        m_ext->SetClientId(value);
    // qAsConst keeps the loop from detaching the shared list; only the objects behind the pointers
    // are changed, not the list.
    for (const WareSkuEntityPtr &sku : qAsConst(m_skus))
        sku->SetClientId(value);
    for (const QList<WareImgEntityPtr> &images : qAsConst(m_images)) {
        for (const WareImgEntityPtr &image : images)
            image->SetClientId(value);
    }
}

// Passes the id on to the ext entity only; SKUs and images are not touched here.
void WareDataEntity::SetWareId(qint64 value)
{
    m_f.wareId = value;
    if (m_ext)
        m_ext->SetWareId(value);
}

// This text and the next three live in the ext entity, not in m_f. Without an ext entity the
// getters give a null string and the setters drop the value.
QString WareDataEntity::GetProducter() const { return m_ext ? m_ext->GetProducter() : QString(); }
QString WareDataEntity::GetWrap() const { return m_ext ? m_ext->GetWrap() : QString(); }
QString WareDataEntity::GetPackListing() const { return m_ext ? m_ext->GetPackListing() : QString(); }
QString WareDataEntity::GetService() const { return m_ext ? m_ext->GetService() : QString(); }

void WareDataEntity::SetProducter(const QString &value)
{
    if (m_ext)
        m_ext->SetProducter(value);
}

void WareDataEntity::SetWrap(const QString &value)
{
    if (m_ext)
        m_ext->SetWrap(value);
}

void WareDataEntity::SetPackListing(const QString &value)
{
    if (m_ext)
        m_ext->SetPackListing(value);
}

void WareDataEntity::SetService(const QString &value)
{
    if (m_ext)
        m_ext->SetService(value);
}

// Only an entry for writing the SKU list.
QVariant WareDataEntity::GetSkus() const
{
    return QVariant();
}

// Replaces the whole SKU list and recomputes the price range. A value that is no list converts to
// an empty one, which clears the SKUs. With prices 1500, 900 and 2100 the first sets both ends to
// 1500, the second lowers the minimum to 900 and the third raises the maximum to 2100.
void WareDataEntity::SetSkus(const QVariant &value)
{
    m_skus.clear();
    const QVariantList list = value.toList();
    for (const QVariant &element : list) {
        WareSkuEntityPtr sku(new WareSkuEntity);
        utils::entity::SetEntityProperties(element, sku.data());
        // Set after the properties, so the record's own client id wins over one contained in the
        // element.
        sku->SetClientId(m_f.clientId);
        // The list is still empty for the first SKU, which makes it set both ends whatever range
        // was stored before. The SKU must therefore be appended only after both comparisons.
        if (m_skus.isEmpty() || sku->GetQxPrice() > m_f.maxQxprice)
            m_f.maxQxprice = sku->GetQxPrice();
        if (m_skus.isEmpty() || sku->GetQxPrice() < m_f.minQxprice)
            m_f.minQxprice = sku->GetQxPrice();
        m_skus << sku;
    }
    // Without SKUs the range shrinks to the record's own price as it is at this moment; a later
    // SetQxPrice does not move it.
    if (m_skus.isEmpty()) {
        m_f.minQxprice = m_f.qxPrice;
        m_f.maxQxprice = m_f.qxPrice;
    }
}

qint64 WareDataEntity::GetSpuId() const { return m_f.spuId; }
void WareDataEntity::SetSpuId(qint64 value) { m_f.spuId = value; }
qint64 WareDataEntity::GetCid() const { return m_f.cid; }
void WareDataEntity::SetCid(qint64 value) { m_f.cid = value; }
qint64 WareDataEntity::GetBrandId() const { return m_f.brandId; }
void WareDataEntity::SetBrandId(qint64 value) { m_f.brandId = value; }
QString WareDataEntity::GetShopCategorys() const { return m_f.shopCategorys; }
void WareDataEntity::SetShopCategorys(const QString &value) { m_f.shopCategorys = value; }
QString WareDataEntity::GetTitle() const { return m_f.title; }
void WareDataEntity::SetTitle(const QString &value) { m_f.title = value; }
QString WareDataEntity::GetUpcCode() const { return m_f.upcCode; }
void WareDataEntity::SetUpcCode(const QString &value) { m_f.upcCode = value; }
qint16 WareDataEntity::GetWareStatus() const { return m_f.wareStatus; }
void WareDataEntity::SetWareStatus(qint16 value) { m_f.wareStatus = value; }
QString WareDataEntity::GetItemNum() const { return m_f.itemNum; }
void WareDataEntity::SetItemNum(const QString &value) { m_f.itemNum = value; }
qint64 WareDataEntity::GetLength() const { return m_f.length; }
void WareDataEntity::SetLength(qint64 value) { m_f.length = value; }
qint64 WareDataEntity::GetWide() const { return m_f.wide; }
void WareDataEntity::SetWide(qint64 value) { m_f.wide = value; }
qint64 WareDataEntity::GetHigh() const { return m_f.high; }
void WareDataEntity::SetHigh(qint64 value) { m_f.high = value; }
double WareDataEntity::GetWeight() const { return m_f.weight; }
void WareDataEntity::SetWeight(double value) { m_f.weight = value; }
qint64 WareDataEntity::GetCostPrice() const { return m_f.costPrice; }
void WareDataEntity::SetCostPrice(qint64 value) { m_f.costPrice = value; }
qint64 WareDataEntity::GetMarketPrice() const { return m_f.marketPrice; }
void WareDataEntity::SetMarketPrice(qint64 value) { m_f.marketPrice = value; }
qint64 WareDataEntity::GetQxPrice() const { return m_f.qxPrice; }
void WareDataEntity::SetQxPrice(qint64 value) { m_f.qxPrice = value; }
qint64 WareDataEntity::GetMinQxprice() const { return m_f.minQxprice; }
void WareDataEntity::SetMinQxprice(qint64 value) { m_f.minQxprice = value; }
qint64 WareDataEntity::GetMaxQxprice() const { return m_f.maxQxprice; }
void WareDataEntity::SetMaxQxprice(qint64 value) { m_f.maxQxprice = value; }
QString WareDataEntity::GetDesc() const { return m_f.desc; }
void WareDataEntity::SetDesc(const QString &value) { m_f.desc = value; }
QString WareDataEntity::GetLogo() const { return m_f.logo; }
void WareDataEntity::SetLogo(const QString &value) { m_f.logo = value; }
qint64 WareDataEntity::GetStockNum() const { return m_f.stockNum; }
void WareDataEntity::SetStockNum(qint64 value) { m_f.stockNum = value; }
QString WareDataEntity::GetPropertyAlias() const { return m_f.propertyAlias; }
void WareDataEntity::SetPropertyAlias(const QString &value) { m_f.propertyAlias = value; }
QString WareDataEntity::GetAttributes() const { return m_f.attributes; }
void WareDataEntity::SetAttributes(const QString &value) { m_f.attributes = value; }
QString WareDataEntity::GetInputPids() const { return m_f.inputPids; }
void WareDataEntity::SetInputPids(const QString &value) { m_f.inputPids = value; }
QString WareDataEntity::GetInputStrs() const { return m_f.inputStrs; }
void WareDataEntity::SetInputStrs(const QString &value) { m_f.inputStrs = value; }
QString WareDataEntity::GetWareAttribute() const { return m_f.wareAttribute; }
void WareDataEntity::SetWareAttribute(const QString &value) { m_f.wareAttribute = value; }
QDateTime WareDataEntity::GetCreated() const { return m_f.created; }
void WareDataEntity::SetCreated(const QDateTime &value) { m_f.created = value; }
QDateTime WareDataEntity::GetModified() const { return m_f.modified; }
void WareDataEntity::SetModified(const QDateTime &value) { m_f.modified = value; }
QString WareDataEntity::GetOuterId() const { return m_f.outerId; }
void WareDataEntity::SetOuterId(const QString &value) { m_f.outerId = value; }
qint16 WareDataEntity::GetStatus() const { return m_f.status; }
void WareDataEntity::SetStatus(qint16 value) { m_f.status = value; }
qint64 WareDataEntity::GetTransportId() const { return m_f.transportId; }
void WareDataEntity::SetTransportId(qint64 value) { m_f.transportId = value; }
QDateTime WareDataEntity::GetOnlineTime() const { return m_f.onlineTime; }
void WareDataEntity::SetOnlineTime(const QDateTime &value) { m_f.onlineTime = value; }
QDateTime WareDataEntity::GetOfflineTime() const { return m_f.offlineTime; }
void WareDataEntity::SetOfflineTime(const QDateTime &value) { m_f.offlineTime = value; }
QString WareDataEntity::GetCubage() const { return m_f.cubage; }
void WareDataEntity::SetCubage(const QString &value) { m_f.cubage = value; }
QString WareDataEntity::GetTemplateName() const { return m_f.templateName; }
void WareDataEntity::SetTemplateName(const QString &value) { m_f.templateName = value; }
QString WareDataEntity::GetAdContent() const { return m_f.adContent; }
void WareDataEntity::SetAdContent(const QString &value) { m_f.adContent = value; }
bool WareDataEntity::GetIsPayFirst() const { return m_f.isPayFirst; }
void WareDataEntity::SetIsPayFirst(bool value) { m_f.isPayFirst = value; }
bool WareDataEntity::GetIsShelfLife() const { return m_f.isShelfLife; }
void WareDataEntity::SetIsShelfLife(bool value) { m_f.isShelfLife = value; }
bool WareDataEntity::GetIsImported() const { return m_f.isImported; }
void WareDataEntity::SetIsImported(bool value) { m_f.isImported = value; }
bool WareDataEntity::GetIsCanVat() const { return m_f.isCanVat; }
void WareDataEntity::SetIsCanVat(bool value) { m_f.isCanVat = value; }
bool WareDataEntity::GetIsSpecialWet() const { return m_f.isSpecialWet; }
void WareDataEntity::SetIsSpecialWet(bool value) { m_f.isSpecialWet = value; }
bool WareDataEntity::GetIsAppliancesCard() const { return m_f.isAppliancesCard; }
void WareDataEntity::SetIsAppliancesCard(bool value) { m_f.isAppliancesCard = value; }
bool WareDataEntity::GetIsHealthProduct() const { return m_f.isHealthProduct; }
void WareDataEntity::SetIsHealthProduct(bool value) { m_f.isHealthProduct = value; }
bool WareDataEntity::GetIsSerialNo() const { return m_f.isSerialNo; }
void WareDataEntity::SetIsSerialNo(bool value) { m_f.isSerialNo = value; }
qint32 WareDataEntity::GetShelfLifeDays() const { return m_f.shelfLifeDays; }
void WareDataEntity::SetShelfLifeDays(qint32 value) { m_f.shelfLifeDays = value; }
qint16 WareDataEntity::GetWareBigSmallModel() const { return m_f.wareBigSmallModel; }
void WareDataEntity::SetWareBigSmallModel(qint16 value) { m_f.wareBigSmallModel = value; }
qint16 WareDataEntity::GetWarePackType() const { return m_f.warePackType; }
void WareDataEntity::SetWarePackType(qint16 value) { m_f.warePackType = value; }
QString WareDataEntity::GetErrorMsg() const { return m_f.errorMsg; }
void WareDataEntity::SetErrorMsg(const QString &value) { m_f.errorMsg = value; }
qint16 WareDataEntity::GetUploadStatus() const { return m_f.uploadStatus; }
void WareDataEntity::SetUploadStatus(qint16 value) { m_f.uploadStatus = value; }
bool WareDataEntity::GetIsWareinfoComplete() const { return m_f.isWareinfoComplete; }
void WareDataEntity::SetIsWareinfoComplete(bool value) { m_f.isWareinfoComplete = value; }

// Not a pure conversion: "cubage" and "ware_attribute" also write to m_f. A name without a branch
// gives an invalid variant, whereas the category entities hand the value back.
QVariant WareDataEntity::ConvertValue(const QString &name, const QVariant &value)
{
    // "12.50" becomes 1250; an unreadable price gives an invalid variant.
    if (IsPriceKey(name))
        return PriceFromText(value);
    if (name == QLatin1String("ware_status"))
        return qint16(StatusFromMarketText(value.toString()));
    if (name == QLatin1String("status"))
        return ItemStatusFromText(value.toString());
    if (name == QLatin1String("cubage")) {
        // The text is spread over length, wide and high right here, so there is no value left to
        // return.
        SetCubageParts(value.toString());
        return QVariant();
    }
    // Returns the chosen values only; the typed-in ones have already gone to inputPids and
    // inputStrs.
    if (name == QLatin1String("ware_attribute"))
        return SplitAttributes(value.toString());
    return QVariant();
}

// "length:wide:high"; fewer than three parts change nothing.
void WareDataEntity::SetCubageParts(const QString &cubage)
{
    // "300:200:100" gives length 300, wide 200 and high 100. Parts after the third are ignored,
    // and a part that is no whole number becomes 0.
    const QStringList parts = cubage.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return;
    m_f.length = parts.at(0).toLongLong();
    m_f.wide = parts.at(1).toLongLong();
    m_f.high = parts.at(2).toLongLong();
}

// The marketplace's "^"-separated attribute text: typed-in values
// ("pid:0,text") go to input_pids and input_strs, chosen values ("pid:vid")
// are returned joined by "|".
QString WareDataEntity::SplitAttributes(const QString &text)
{
    // Static, so the pattern is compiled once. The \S+ demands at least one non-blank character
    // straight after ":0,".
    static const QRegularExpression typed(QStringLiteral("[0-9]+(:0,)\\S+"));
    QStringList pids;
    QStringList strs;
    QStringList pairs;
    // "11:22^33:0,a{DouHao}b^x" returns "11:22" and leaves "33" in inputPids and "a,b" in
    // inputStrs; the "x" has no colon and is dropped.
    for (const QString &item : text.split(QLatin1Char('^'))) {
        // Skips entries without a colon as well as those that begin with one, since they carry no
        // attribute id.
        if (item.indexOf(QLatin1Char(':')) <= 0)
            continue;
        if (!typed.match(item).hasMatch()) {
            pairs << item;
            continue;
        }
        // An entry with a second ":0," in its text splits into three parts and is left out.
        const QStringList parts = item.split(QStringLiteral(":0,"), Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        // Both lists grow together, so the id and the text at the same position belong to each
        // other. Unescaping has to wait until here: a restored "^" or ":" would otherwise be taken
        // for a separator by the splits above.
        pids << parts.at(0);
        strs << UnescapeTypedValue(parts.at(1));
    }
    // Assigned on each call, so an attribute text without typed-in values empties both fields
    // instead of keeping old ones.
    m_f.inputPids = pids.join(QLatin1Char('|'));
    m_f.inputStrs = strs.join(QLatin1Char('|'));
    return pairs.join(QLatin1Char('|'));
}

// Hands out the record's own ext object, so a change made through it shows in GetProducter and its
// siblings.
WareDataExtEntityPtr WareDataEntity::GetExtEntity() const
{
    return m_ext;
}

// Gives the live list, not a copy. SKUs added through it get neither the client id nor a share in
// the price range; SetSkus does both.
QList<WareSkuEntityPtr> &WareDataEntity::SkuList()
{
    return m_skus;
}

// Also the live container: images put in here need their client id from the caller, or from a
// later SetClientId.
QMap<qint64, QList<WareImgEntityPtr>> &WareDataEntity::ImageMap()
{
    return m_images;
}

// Resets the record field by field for reuse, without replacing m_f as a whole. A new field is
// therefore not reset until it is named here.
void WareDataEntity::Clear()
{
    const QString empty = QLatin1String("");
    for (QString *text : {&m_f.clientId, &m_f.shopCategorys, &m_f.title, &m_f.adContent, &m_f.upcCode, &m_f.itemNum,
                          &m_f.desc, &m_f.logo, &m_f.propertyAlias, &m_f.attributes, &m_f.inputPids, &m_f.inputStrs,
                          &m_f.cubage, &m_f.templateName, &m_f.errorMsg})
        *text = empty;
    m_f.wareId = m_f.spuId = m_f.cid = 0;
    m_f.wareStatus = -1;
    m_f.weight = 0.0;
    m_f.length = m_f.wide = m_f.high = 0;
    // -1 stands for "no price", which an empty price text cannot produce, since that converts to
    // 0.
    m_f.costPrice = m_f.marketPrice = m_f.qxPrice = -1;
    m_f.minQxprice = m_f.maxQxprice = 0;
    m_f.stockNum = -1;
    // One call supplies both times, so they are exactly equal after a reset.
    m_f.created = m_f.modified = QDateTime::currentDateTime();
    for (bool *flag : {&m_f.isPayFirst, &m_f.isShelfLife, &m_f.isImported, &m_f.isCanVat, &m_f.isSpecialWet,
                       &m_f.isAppliancesCard, &m_f.isHealthProduct, &m_f.isSerialNo, &m_f.isWareinfoComplete})
        *flag = false;
    m_f.shelfLifeDays = -1;
    m_f.wareBigSmallModel = m_f.warePackType = 0;
    // The code ItemStatusFromText gives for "VALID".
    m_f.status = 2;
    m_f.transportId = -1;
    // Only the pointers are dropped; a SKU or image still held elsewhere, for instance by a copy
    // of this record, lives on.
    m_skus.clear();
    m_images.clear();
    // Clears the ext object in place, so a copy that shares it sees the cleared texts too.
    if (m_ext)
        m_ext->Clear();
}

// Overwrites the row's defaults with the record's values; prices are copied as stored, without
// scaling. The tick box in row.checked is not written, so refilling an existing row keeps the
// user's selection.
void WareDataEntity::ToWareListStruct(WARE_LIST_STRUCT &row) const
{
    row.client_id = m_f.clientId;
    row.ware_id = m_f.wareId;
    row.title = m_f.title;
    row.ad_content = m_f.adContent;
    row.cid = m_f.cid;
    row.ware_status = m_f.wareStatus;
    row.item_num = m_f.itemNum;
    row.cost_price = m_f.costPrice;
    row.market_price = m_f.marketPrice;
    row.qx_price = m_f.qxPrice;
    row.min_qxprice = m_f.minQxprice;
    row.max_qxprice = m_f.maxQxprice;
    row.stock_num = m_f.stockNum;
    row.modified = m_f.modified;
    row.template_name = m_f.templateName;
    row.shop_categorys = m_f.shopCategorys;
    row.upload_status = m_f.uploadStatus;
    row.error_msg = m_f.errorMsg;
}

int WareDataEntity::StatusFromMarketText(const QString &text)
{
    for (const WareStatusInfo &info : kWareStatuses) {
        // The null test keeps templates, local and deleted goods out: a null QLatin1String equals
        // an empty string, so an empty text would otherwise match the template row. "ON_SALE
        // AUDIT_AWAIT" matches its own row, not "ON_SALE", because whole texts are compared.
        if (info.marketText && text == QLatin1String(info.marketText))
            return info.code;
    }
    return WARE_STATUS_UNKNOWN;
}

// Translated on each call, so the text follows the translator installed at that time. An unknown
// code gives a null string.
QString WareDataEntity::StatusDisplayText(int code)
{
    const WareStatusInfo *info = FindWareStatus(code);
    return info ? QCoreApplication::translate("WareStatus", info->displayText) : QString();
}

// -1 for a code without a row, which is none of the tab numbers in the table.
int WareDataEntity::StatusTab(int code)
{
    const WareStatusInfo *info = FindWareStatus(code);
    return info ? info->tab : -1;
}

// Worked out from the current ware status on each call, so there is no stored tab to keep up to
// date after SetWareStatus.
int WareDataEntity::GetStatusTab() const
{
    return StatusTab(m_f.wareStatus);
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
