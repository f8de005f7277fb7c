/*
 * Builds one new local goods item from each CSV record. MakeWare starts a property map with a
 * fresh client_id, StoreColumn sends each column to the map, a special parser or the picture list,
 * and ApplyPropertyAlias rewrites the SKU attributes once all columns are in. Pictures are brought
 * into the user's folder while the columns are parsed, so the client_id has to exist first. Import
 * opens the request exchange and starts the deadline that all picture downloads of the run share;
 * a picture that fails is left out while the item itself goes on.
 */
#include "WarePlugin/csvimport/WareCSVItemsImport.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/core/SpecialAttributeNames.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/csvimport/CSVFieldRules.h"
#include "WarePlugin/csvimport/CopyFileToDir.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace Zentrova {
namespace ware {

namespace {

// Upper bound for a single picture; PictureFetchTimeOut shortens it when less of the import's
// shared time is left.
const int kImageTimeOutMs = 60000;
// The user types the SKU text depends on.
const int kUserWithoutStock = 1;
const int kFlashSaleUser = 8;

const QRegularExpression &PictureEnd()
{
    // The match keeps the dot and the case, so "front.JPG" yields ".JPG", which
    // DownloadImportImage appends to its digest as it stands.
    static const QRegularExpression pattern(QStringLiteral("\\.(png|jpg)$"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

int FlashSaleMark()
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    // Without a current user the mark is 0, which differs from kFlashSaleUser, so ParseSkus keeps
    // the last field.
    return user ? user->GetFlashSaleMark() : 0;
}

} // namespace

WareCSVItemsImport::WareCSVItemsImport(QObject *parent)
    : LocalWareImportImpl(parent)
{
    // A virtual call in a constructor reaches this class's own version; a subclass that overrides
    // InitFieldMap has to call it again itself.
    InitFieldMap();
}

bool WareCSVItemsImport::Import()
{
    // The deadline starts anew with each import, before the first record, and the flag is reset
    // with it so that running out of time is logged once per import.
    m_pictureFetches.setRemainingTime(m_pictureFetchLimitMs);
    m_fetchesStopped = false;
    network::http::SyncHttpRequest exchange;
    // The limit is set before the loop starts because DownloadImportImage later fetches pictures
    // over this same exchange, obtained through RequestExchange().
    exchange.SetBodyLimit(network::http::ReplyLimits::kPicture);
    return RunWithRequestExchange(exchange, [this] { return LocalWareImportImpl::Import(); });
}

bool WareCSVItemsImport::SaveTemplate()
{
    // The template offers 16 of the mapped columns. Those with a syntax of their own, such as
    // sku信息, 特殊属性 and 商品图片, are still read when a file has them.
    static const QStringList titles{
        QStringLiteral("商品名称"), QStringLiteral("货号"),     QStringLiteral("[包装]长"), QStringLiteral("[包装]宽"),
        QStringLiteral("[包装]高"), QStringLiteral("成本价"),   QStringLiteral("岚港价"),   QStringLiteral("市场价"),
        QStringLiteral("毛重"),     QStringLiteral("UPC编码"),  QStringLiteral("库存"),     QStringLiteral("包装清单"),
        QStringLiteral("售后服务"), QStringLiteral("商品描述"), QStringLiteral("外部ID"),   QStringLiteral("统一主图")};
    return WriteTemplateTitles(titles);
}

bool WareCSVItemsImport::CheckFieldValue(const QString &title, QString &value, QString &error) const
{
    // An empty value fails without setting error, which tells it apart from a value that breaks a
    // rule.
    if (title.isEmpty() || value.isEmpty())
        return false;
    if (title.contains(QStringLiteral("商品名称")))
        return CheckTitleValue(title, value, error);
    // Columns that no branch below names keep this true, so they accept any non-empty text.
    bool valid = true;
    if (title.contains(QStringLiteral("毛重")))
        valid = IsPositiveDecimal(value, WeightPattern());
    else if (TitleContainsAny(title, {QStringLiteral("岚港价"), QStringLiteral("市场价"), QStringLiteral("成本价")}))
        valid = IsPositiveDecimal(value, PricePattern());
    else if (title.contains(QStringLiteral("库存")))
        valid = IsPositiveInteger(value, StockPattern());
    if (!valid)
        error = InvalidFieldText(title);
    return valid;
}

const QStringList &WareCSVItemsImport::SpecialAttributeKeys()
{
    static const QStringList keys = SpecialAttributeNames();
    return keys;
}

void WareCSVItemsImport::InitFieldMap()
{
    static const ColumnPairs columns{
        {"商品编号", "ware_id"},        {"商品名称", "title"},
        {"商品属性", "attributes"},     {"岚港分类", "cid"},
        {"店内分类", "shop_categorys"}, {"sku信息", "skus"},
        {"货号", "item_num"},           {"[包装]长", "length"},
        {"[包装]宽", "wide"},           {"[包装]高", "high"},
        {"成本价", "cost_price"},       {"岚港价", "qx_price"},
        {"市场价", "market_price"},     {"毛重", "weight"},
        {"UPC编码", "upc_code"},        {"库存", "stock_num"},
        {"包装清单", "pack_listing"},   {"售后服务", "service"},
        {"商品描述", "desc"},           {"特殊属性", "special_attr"},
        {"外部ID", "outer_id"},         {"统一主图", "logo"},
        {"商品图片", "ware_propimgs"},  {"销售属性别名", "property_alias"}};
    MapFields(columns);
    // StoreColumn hands these to HandleSpecialField instead of storing the text. ware_id is listed
    // although no branch there handles it: that is how the goods number gets dropped.
    m_specialProps = QStringList{QStringLiteral("shop_categorys"), QStringLiteral("skus"),
                                 QStringLiteral("special_attr"), QStringLiteral("logo"), QStringLiteral("ware_id")};
}

// An empty first record leaves the titles empty, so that the field check refuses the file.
bool WareCSVItemsImport::ReadHeader()
{
    return ReadTitleRecord();
}

entity::WareDataEntity *WareCSVItemsImport::MakeWare(const QStringList &fields, QString &error)
{
    QVariantMap record;
    WareImageMap images;
    // The first entry, because the picture parsers read it back from the record to name files and
    // tag images. It also makes the size of an otherwise empty record 1.
    record.insert(QStringLiteral("client_id"), QUuid::createUuid().toString());
    StoreCheckedColumns(fields, tr("导入 qx 商品 %2 : %1！"),
                        [&](const QString &title, const QString &value) { StoreColumn(title, value, record, images); });
    // Only after the last column, since the aliases and the SKUs may stand in either order in the
    // file.
    ApplyPropertyAlias(record);
    // Size 1 means that only the generated client_id is there. A record whose sole filled column
    // is 商品编号 ends here, whereas one with nothing but a usable colour picture is still imported.
    if (record.size() == 1 && images.isEmpty()) {
        error = tr("数据全部无效或为空！");
        return nullptr;
    }
    entity::WareDataEntity *ware = NewLocalWare(record);
    ware->ImageMap() = images;
    return ware;
}

QString WareCSVItemsImport::DotLogName() const
{
    return QStringLiteral("WareCSVItemsImport");
}

void WareCSVItemsImport::StoreColumn(const QString &title, const QString &value, QVariantMap &record,
                                     WareImageMap &images)
{
    // A title missing from the map gives an empty property and falls through to the last two
    // branches, where a longer title containing 统一主图 can still supply the main picture's name or
    // address, stored as given.
    const QString property = m_fieldMap.value(title);
    if (m_specialProps.contains(property))
        HandleSpecialField(property, value, record);
    else if (property == QLatin1String("ware_propimgs"))
        ParsePropertyImages(value, images, record.value(QStringLiteral("client_id")).toString());
    else if (!property.isEmpty())
        record.insert(property, value);
    else if (title.contains(QStringLiteral("统一主图")) && (IsLocalImageName(value) || IsRemoteImageName(value)))
        record.insert(QStringLiteral("logo"), value);
    else
        ZLOG_DEBUG("contol", tr("Import ware %1 : 该属性中%2不存在").arg(m_counts.current).arg(title));
}

// Every imported item is new: a goods number in the file stores nothing.
void WareCSVItemsImport::HandleSpecialField(const QString &property, const QString &value, QVariantMap &record)
{
    if (value.trimmed().isEmpty())
        return;
    if (property == QLatin1String("skus"))
        ParseSkus(value, record);
    else if (property == QLatin1String("special_attr"))
        ParseSpecialAttributes(value, record);
    else if (property == QLatin1String("logo"))
        ImportLogoImage(value, record);
    else if (property == QLatin1String("shop_categorys"))
        ConvertShopCategories(value, record);
}

// sku_id|aid:vid^aid:vid|price|outer id|stock; the id leads only when the
// first field holds no ":", and is never taken over: the item is new.
void WareCSVItemsImport::ParseSkus(const QString &value, QVariantMap &record) const
{
    // Empty parts are skipped, so a ";" at the end adds no empty SKU.
    const QStringList texts = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList keys{QStringLiteral("sku_id"), QStringLiteral("attributes"), QStringLiteral("qx_price"),
                     QStringLiteral("outer_id")};
    // For this user type the key list ends at outer_id, and a stock field in the file finds no key
    // and is ignored.
    if (UserInfo::Instance()->GetUserType() != kUserWithoutStock)
        keys << QStringLiteral("stock_num");
    // The first SKU decides for the whole cell. "10:20|9.90|A1|5" has a colon in its first field,
    // so the keys start at attributes and 9.90 becomes qx_price; with "123456|10:20|9.90|A1|5"
    // they start at sku_id.
    if (!texts.isEmpty() && texts.first().section(QLatin1Char('|'), 0, 0).contains(QLatin1Char(':')))
        keys.removeFirst();
    const bool flashSale = FlashSaleMark() == kFlashSaleUser;
    QVariantList skus;
    for (const QString &text : texts) {
        QStringList fields = text.split(QLatin1Char('|'));
        // Only a full set of fields loses its last one. With the five keys up to stock_num,
        // "123456|10:20|9.90|A1|5" is stored without the 5, while an entry of four fields stays
        // whole.
        if (flashSale && fields.size() == keys.size())
            fields.removeLast();
        QVariantMap sku;
        // Bounded by both lists: surplus fields are dropped, and a short entry leaves its later
        // keys out of the map.
        for (int i = 0; i < fields.size() && i < keys.size(); ++i)
            sku.insert(keys.at(i),
                       keys.at(i) == QLatin1String("sku_id") ? QVariant(qint64(0)) : QVariant(fields.at(i)));
        skus << sku;
    }
    record.insert(QStringLiteral("skus"), skus);
}

// Only the flags the goods export writes: any other key would let a file set
// the item's client_id or status.
void WareCSVItemsImport::ParseSpecialAttributes(const QString &value, QVariantMap &record) const
{
    // Exactly one colon is accepted: "key:" stores an empty value, while ":1" and "a:b:c" do not
    // match and are skipped.
    static const QRegularExpression entryPattern(QStringLiteral("(^[^:]+):([^:]*$)"));
    for (const QString &entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entryPattern.match(entry);
        if (!match.hasMatch())
            continue;
        const QString key = match.captured(1).trimmed();
        if (SpecialAttributeKeys().contains(key))
            record.insert(key, match.captured(2).trimmed());
        else
            ZLOG_DEBUG("contol", tr("Import ware %1 : 该属性中%2不存在").arg(m_counts.current).arg(key));
    }
}

// An entry that is not "parent/child" (the empty one after a last ";" too)
// empties the whole result.
void WareCSVItemsImport::ConvertShopCategories(const QString &value, QVariantMap &record) const
{
    QStringList ids;
    CatsLoader::Instance()->ConvertSellerCatsToIds(ids, value.split(QLatin1Char(';')));
    // Stored even when the list came out empty, so the key then holds an empty text.
    record.insert(QStringLiteral("shop_categorys"), ids.join(QLatin1Char(';')));
}

void WareCSVItemsImport::ImportLogoImage(const QString &value, QVariantMap &record)
{
    static const QRegularExpression address(QStringLiteral("^https?://\\S+\\.(\\S{3})$"));
    const QString clientId = record.value(QStringLiteral("client_id")).toString();
    // Other picture types are refused before any copy or download, and without a client_id there
    // would be nothing to tie the file name to the item.
    if (!PictureEnd().match(value).hasMatch() || clientId.isEmpty())
        return;
    // The time-out is only asked for when the value is an address, so copying local files neither
    // depends on the deadline nor triggers its log line.
    const QString name = address.match(value).hasMatch() ? DownloadImportImage(clientId, value, PictureFetchTimeOut())
                                                         : CopyImportImage(clientId, value);
    if (!name.isEmpty())
        record.insert(QStringLiteral("logo"), name);
}

// Named after the address, user and item, so each item keeps a file of its own.
QString WareCSVItemsImport::DownloadImportImage(const QString &clientId, const QString &address, int timeOutMs)
{
    const QString uid = CurrentUid();
    const QString folder = GetUserImagesPath(uid);
    network::http::SyncHttpRequest *exchange = RequestExchange();
    // Checked before the path is built: with an empty folder, folder + name would be a bare
    // relative file name.
    if (folder.isEmpty() || !exchange)
        return QString();
    // The digest replaces the address, whose slashes could not stand in a file name; only the
    // picture extension is carried over.
    const QString name = ImageNameDigest(address + uid + clientId) + PictureEnd().match(address).captured(0);
    if (QFile::exists(folder + name)) {
        ZLOG_DEBUG("contol", tr("图片文件已存在！"));
        return name;
    }
    // A time-out of 0 means that the shared deadline has passed, so no request is sent. After a
    // download the name is returned only if PictureTaken accepts what KeepFetchedPicture reports.
    if (timeOutMs > 0 && exchange->SyncDownloadFile(address, folder + name, timeOutMs, true))
        return PictureTaken(address, KeepFetchedPicture(folder + name)) ? name : QString();
    ZLOG_DEBUG("contol", tr("下载导入的图片失败！"));
    return QString();
}

QString WareCSVItemsImport::CopyImportImage(const QString &clientId, const QString &name)
{
    // Group 2 is the dot and three characters: "front.jpg" gives ".jpg", which is put behind the
    // digest.
    static const QRegularExpression withExtension(QStringLiteral("(^[\\w\\W]+)(\\.\\S{3})$"));
    const QRegularExpressionMatch match = withExtension.match(name);
    const QString folder = PictureFolder();
    if (!match.hasMatch() || !IsLocalImageName(name) || folder.isEmpty())
        return QString();
    const QString uid = CurrentUid();
    const QString copied = ImageNameDigest(name + uid + clientId) + match.captured(2);
    QString refusal;
    // The name actually used is returned, not the one asked for, because the copy may have to take
    // another free name.
    const QString stored = CopyFileToDirUnderFreeName(folder + name, copied, GetUserImagesPath(uid), &refusal);
    return PictureTaken(name, refusal) ? stored : QString();
}

void WareCSVItemsImport::ParsePropertyImages(const QString &value, WareImageMap &images, const QString &clientId)
{
    const QString sourceFolder = PictureFolder();
    const QString targetFolder = GetUserImagesPath(CurrentUid());
    for (const QString &entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        entity::WareImgEntityPtr image(new entity::WareImgEntity);
        image->SetClientId(clientId);
        // Parsing comes first as it fills in the name and address that BringImageIn needs. An
        // entry that fails either step is dropped and the next one is tried; the rest are grouped
        // by colour id.
        if (ParsePropertyImage(entry, *image) && BringImageIn(*image, sourceFolder, targetFolder))
            images[image->GetColorId()].append(image);
    }
}

// aid,colour name,name,address,main,index[,image id]; colour 0 is "0" with no name.
bool WareCSVItemsImport::ParsePropertyImage(const QString &entry, entity::WareImgEntity &image)
{
    const QStringList fields = entry.split(QLatin1Char(','));
    if (fields.size() < 6)
        return false;
    const qint64 aid = fields.at(0).toLongLong();
    qint64 colourId = 0;
    // "0,,a.jpg,b.jpg,1,0" skips the lookup and keeps colour 0. With an attribute id or a colour
    // name given, the name must be known for that attribute or the entry is refused.
    if ((aid != 0 || !fields.at(1).isEmpty()) && !FindAttributeValueId(aid, fields.at(1), colourId))
        return false;
    image.SetColorId(colourId);
    image.SetName(fields.at(2));
    image.SetImgUrl(fields.at(3));
    image.SetIsMain(fields.at(4).toInt() != 0);
    image.SetIndexId(fields.at(5).toLongLong());
    if (fields.size() >= 7)
        image.SetImgId(fields.at(6).toLongLong());
    image.SetState(2);
    image.SetIsOnlineMainPic(-1);
    return true;
}

// Names from the file must stay plain file names: "../x.jpg" would be
// copied from, and later deleted, outside the folders.
bool WareCSVItemsImport::BringImageIn(entity::WareImgEntity &image, const QString &sourceFolder,
                                      const QString &targetFolder)
{
    static const QRegularExpression pictureName(QStringLiteral("\\w+\\.(png|jpg)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QString url = image.GetImgUrl();
    if (!pictureName.match(image.GetName()).hasMatch() || targetFolder.isEmpty())
        return false;
    if (IsRemoteImageName(url)) {
        const int timeOutMs = PictureFetchTimeOut();
        // fileName() leaves out a query, so an address ending in "a.jpg?x=1" gives "a.jpg".
        // DownloadWareImage has to store under this same name, since the lines below look for it
        // there.
        const QString name = QUrl(url).fileName();
        // Asked before the download, because afterwards the file exists in either case. Only a
        // file this call brought in goes through KeepFetchedPicture, not one that was already in
        // the folder.
        const bool fetched = !QFile::exists(targetFolder + name);
        if (timeOutMs <= 0 || !DownloadWareImage(url, targetFolder, timeOutMs)
            || (fetched && !PictureTaken(url, KeepFetchedPicture(targetFolder + name))))
            return false;
        image.SetName(name);
        image.SetImgUrl(name);
        return true;
    }
    if (!IsLocalImageName(image.GetName()) || !IsLocalImageName(url) || sourceFolder.isEmpty())
        return false;
    // Another import's picture of the same name stays that goods' own.
    QString refusal;
    const QString stored = CopyFileToDirUnderFreeName(sourceFolder + url, url, targetFolder, &refusal);
    // Set before the check below; if that fails, ParsePropertyImages drops the image, so an empty
    // name is not kept.
    image.SetImgUrl(stored);
    return PictureTaken(url, refusal) && !stored.isEmpty();
}

void WareCSVItemsImport::SetPictureFetchLimitMs(int limitMs)
{
    // Takes effect with the next Import, which reads it when it starts the deadline; a running
    // import keeps its own.
    m_pictureFetchLimitMs = limitMs;
}

// A slow server could hold every picture of a large file for its whole
// time-out; the fetches of one import share one deadline instead, and once
// it passed the remaining addresses are left out.
int WareCSVItemsImport::PictureFetchTimeOut()
{
    const qint64 remaining = m_pictureFetches.remainingTime();
    // With 90000 ms left the picture gets 60000, with 12000 ms left it gets 12000, so no time-out
    // reaches past the deadline.
    if (remaining > 0)
        return int(qMin<qint64>(remaining, kImageTimeOutMs));
    if (!m_fetchesStopped)
        ZLOG_INFO("ware", tr("本次导入的网络图片下载已用尽%1秒的总时限，其余网络图片不再下载").arg(m_pictureFetchLimitMs / 1000));
    m_fetchesStopped = true;
    return 0;
}

bool WareCSVItemsImport::FindAttributeValueId(qint64 aid, const QString &valueName, qint64 &vid)
{
    // The value names of an attribute are loaded once and kept for later records and imports. A
    // failed load is not cached, so the next use of that attribute tries again.
    auto values = m_attValueCache.constFind(aid);
    if (values == m_attValueCache.constEnd()) {
        QMap<QString, qint64> names;
        if (!CatsLoader::Instance()->GetAttValueNames(aid, names))
            return false;
        values = m_attValueCache.insert(aid, names);
    }
    const auto found = values->constFind(valueName);
    // vid is left untouched when the name is unknown, so callers have to go by the return value.
    if (found == values->constEnd())
        return false;
    vid = found.value();
    return true;
}

// "aid:vid:alias" entries joined by "^": a SKU's pair aid:vid becomes
// aid:(the value named alias); the alias text itself stays stored.
void WareCSVItemsImport::ApplyPropertyAlias(QVariantMap &record)
{
    const QString skusKey = QStringLiteral("skus");
    const QString aliasKey = QStringLiteral("property_alias");
    if (!record.contains(skusKey) || !record.contains(aliasKey))
        return;
    QVariantList skus = record.value(skusKey).toList();
    for (const QString &entry : record.value(aliasKey).toString().split(QLatin1Char('^'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        qint64 aliasId = 0;
        // Only this alias is skipped when a part is missing or the alias names no known value; the
        // others still apply.
        if (parts.size() < 3 || !FindAttributeValueId(parts.at(0).toLongLong(), parts.at(2), aliasId))
            continue;
        // With the alias "10:20:Navy" and 77 as the id of Navy, from is "10:20" and to is "10:77",
        // so a SKU holding "10:20^11:5" ends up with "10:77^11:5".
        const QString from = QStringLiteral("%1:%2").arg(parts.at(0).toLongLong()).arg(parts.at(1).toLongLong());
        const QString to = QStringLiteral("%1:%2").arg(parts.at(0).toLongLong()).arg(aliasId);
        for (QVariant &sku : skus) {
            QVariantMap map = sku.toMap();
            QStringList pairs =
                map.value(QStringLiteral("attributes")).toString().split(QLatin1Char('^'), Qt::SkipEmptyParts);
            // Whole pairs are compared, so "10:2" does not hit "10:20" as a plain text replacement
            // would.
            const int at = pairs.indexOf(from);
            if (at < 0)
                continue;
            pairs[at] = to;
            map.insert(QStringLiteral("attributes"), pairs.join(QLatin1Char('^')));
            // toMap() gave a copy, so the change is lost unless it is put back into the list, and
            // likewise the list into the record at the end.
            sku = map;
        }
    }
    record.insert(skusKey, skus);
}

} // namespace ware
} // namespace Zentrova
