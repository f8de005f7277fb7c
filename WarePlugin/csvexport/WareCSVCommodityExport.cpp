/*
 * Writes goods as CSV records and copies their local pictures into a folder beside the CSV. The
 * title line and the records both follow m_columns. For each column the inherited formatter is
 * asked first, then the special fields of this class, and what remains is read from the entity as
 * a property of the same name. Building a picture cell also copies files, and a picture that
 * cannot be copied is left out of the cell. Colour lookups are kept in m_colours for later items.
 */
#include "WarePlugin/csvexport/WareCSVCommodityExport.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/csvexport/ExportValueFormats.h"
#include "WarePlugin/csvimport/CopyFileToDir.h"
#include "common/utils/ZLog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Zentrova {
namespace ware {

namespace {

// Without the Unicode option Qt's \w takes ASCII letters only, and pictures
// with Chinese names would be dropped.
bool IsPictureFileName(const QString &name)
{
    // The pattern is tied only to the end of the text, so a path or address ending in such a name
    // matches as well; "photo.jpeg" does not.
    static const QRegularExpression picture(QStringLiteral("\\w+\\.(png|jpg)$"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::UseUnicodePropertiesOption);
    return picture.match(name).hasMatch();
}

} // namespace

// Only the last suffix is dropped: "out/goods.v2.csv" gives "out/goods.v2".
QString ExportPictureFolder(const QString &csvPath)
{
    const QFileInfo file(csvPath);
    return file.dir().filePath(file.completeBaseName());
}

WareCSVCommodityExport::WareCSVCommodityExport(int kind, QObject *parent)
    : WareCSVExportImpl(kind, parent)
{
    // A virtual call in a constructor stops at the class being built, so a derived class with its
    // own InitFieldMap has to call it again.
    InitFieldMap();
}

WareCSVCommodityExport::~WareCSVCommodityExport() = default;

void WareCSVCommodityExport::InitFieldMap()
{
    WareCSVExportImpl::InitFieldMap();
    m_titles = {{"ware_id", tr("商品编号")},      {"title", tr("商品名称")},
                {"attributes", tr("商品属性")},   {"cid", tr("岚港分类")},
                {"shop_categorys", tr("店内分类")}, {"sku_id", tr("sku编号")},
                {"skus", tr("sku信息")},          {"item_num", tr("货号")},
                {"cost_price", tr("成本价")},     {"qx_price", tr("岚港价")},
                {"market_price", tr("市场价")},   {"weight", tr("毛重")},
                {"upc_code", tr("UPC编码")},      {"stock_num", tr("库存")},
                {"pack_listing", tr("包装清单")}, {"service", tr("售后服务")},
                {"desc", tr("商品描述")},         {"special_attr", tr("特殊属性")},
                {"outer_id", tr("外部ID")},       {"logo", tr("统一主图")},
                {"ware_propimgs", tr("商品图片")}, {"property_alias", tr("销售属性别名")}};
    // A name listed here that neither AppendFormattedValue nor a branch of OwnSpecialFieldText
    // handles is written as a count, so a new field of another sort needs its own branch.
    m_specialFields = QStringList{"shop_categorys", "qx_price", "cost_price", "market_price", "weight",
                                  "sku_id", "skus", "special_attr", "logo", "ware_id", "cid", "stock_num",
                                  "ware_propimgs"};
}

bool WareCSVCommodityExport::WriteHeader()
{
    QStringList titles;
    // The titles are collected before Open, so a failure up to here returns before the file is
    // opened for writing.
    if (m_columns.isEmpty() || !EnsureWriter() || !CollectTitles(true, titles))
        return false;
    return m_csv->Open(QIODevice::WriteOnly) && m_csv->WriteRecord(titles);
}

bool WareCSVCommodityExport::Export()
{
    // EndRun is called on this path as well, so a failed preparation ends through the same step as
    // a finished run.
    if (!Prepare())
        return EndRun(false);
    entity::WareDataEntity ware;
    const bool ok = RunItems([&](const QString &clientId) { return ExportWare(clientId, ware); },
                             tr("共需导出%1个商品，正在导出第%2个商品，已成功%3个，失败%4个"),
                             QStringLiteral("WareCSVCommodityExport"));
    return EndRun(ok);
}

bool WareCSVCommodityExport::ExportWare(const QString &clientId, entity::WareDataEntity &ware)
{
    // An item that fails to load writes no line at all.
    return LoadWare(clientId, ware) && WriteRecordLine(BuildRecord(ware));
}

QStringList WareCSVCommodityExport::BuildRecord(entity::WareDataEntity &ware)
{
    QStringList record;
    // A column may add several cells, which is why AppendValues writes into the record and does
    // not return a single text.
    for (const QString &column : qAsConst(m_columns))
        AppendValues(column, ware, record);
    return record;
}

void WareCSVCommodityExport::AppendValues(const QString &column, entity::WareDataEntity &ware, QStringList &record)
{
    // True means the inherited formatter has dealt with the column; appending again would shift
    // the cells after it. Otherwise exactly one cell follows, even if its text is empty.
    if (AppendFormattedValue(column, ware, record))
        return;
    if (m_specialFields.contains(column))
        record << OwnSpecialFieldText(column, ware);
    else
        record << ware.property(column.toLatin1().constData()).toString();
}

// ware_id, cid and stock_num are counts.
QString WareCSVCommodityExport::OwnSpecialFieldText(const QString &name, entity::WareDataEntity &ware)
{
    if (name == QLatin1String("sku_id"))
        return SkuIdsText(ware);
    if (name == QLatin1String("skus"))
        return SkuListText(ware);
    if (name == QLatin1String("logo"))
        return MainImageText(ware.GetLogo());
    if (name == QLatin1String("ware_propimgs"))
        return ImageListText(ware);
    // A negative count, or a property that holds no number, is written as "0".
    return ExportCountText(ware.property(name.toLatin1().constData()).toLongLong());
}

QString WareCSVCommodityExport::SkuIdsText(entity::WareDataEntity &ware) const
{
    QStringList ids;
    for (const entity::WareSkuEntityPtr &sku : qAsConst(ware.SkuList())) {
        // Ids 5, 0 and 7 give "5;7", so positions here need not match the entries of the "skus"
        // column, which lists every SKU.
        if (sku->GetSkuId() > 0)
            ids << QString::number(sku->GetSkuId());
    }
    return ids.join(QLatin1Char(';'));
}

// A QSF merchant's stock is kept by the platform, so its entries have no stock part.
QString WareCSVCommodityExport::SkuListText(entity::WareDataEntity &ware) const
{
    const bool withStock = UserInfo::Instance()->GetUserType() != 1;
    QStringList entries;
    for (const entity::WareSkuEntityPtr &sku : qAsConst(ware.SkuList())) {
        // SKU 9 with attributes "a:b", price 1250 and outer id "X" gives "9|a:b|12.50|X", and "|3"
        // follows for a stock of 3. The four texts go in with one arg call, so a "%1" inside the
        // attributes is left alone.
        QString entry = QStringLiteral("%1|%2|%3|%4")
                            .arg(ExportCountText(sku->GetSkuId()), sku->GetAttributes(),
                                 ExportPriceText(sku->GetQxPrice()), sku->GetOuterId());
        if (withStock)
            entry += QLatin1Char('|') + ExportCountText(sku->GetStockNum());
        entries << entry;
    }
    return entries.join(QLatin1Char(';'));
}

// Only addresses and names of the user's pictures folder leave: a path
// elsewhere in the database would copy any file of the machine beside the CSV.
QString WareCSVCommodityExport::MainImageText(const QString &logo) const
{
    if (!IsPictureFileName(logo))
        return QString();
    const QString name = logo.trimmed();
    // A remote picture stays an address and nothing is copied for it.
    if (IsRemoteImageName(name))
        return name;
    // The copy keeps the name written in the cell, so a reader can find the file in the picture
    // folder by that name.
    if (CopyPicture(name, name))
        return name;
    ZLOG_DEBUG("contol", tr("图片：%1 不存在或者复制失败！").arg(name));
    return QString();
}

bool WareCSVCommodityExport::CopyPicture(const QString &localName, const QString &fileName) const
{
    const QString source = LocalImageFilePath(CurrentUid(), localName);
    // An empty source means no local path was found for the name, and the copy is not tried.
    return !source.isEmpty() && CopyFileToDir(source, fileName, ExportPictureFolder(m_filePath));
}

QString WareCSVCommodityExport::ImageListText(entity::WareDataEntity &ware)
{
    QStringList entries;
    const QMap<qint64, QList<entity::WareImgEntityPtr>> &images = ware.ImageMap();
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        QPair<qint64, QString> colour(0, QString());
        // Key 0 holds the pictures without a colour and needs no lookup. For another key that
        // cannot be found, all of its pictures are left out.
        if (it.key() != 0 && !FindColour(it.key(), colour))
            continue;
        for (const entity::WareImgEntityPtr &image : it.value()) {
            if (IsListedImage(*image))
                entries << ImageEntry(*image, colour);
        }
    }
    return entries.join(QLatin1Char(';'));
}

bool WareCSVCommodityExport::IsListedImage(const entity::WareImgEntity &image) const
{
    if (!IsPictureFileName(image.GetName()))
        return false;
    // Not a mere test: a local picture is copied here, from the name in GetImgUrl to the one in
    // GetName. The entry carries both.
    return IsRemoteImageName(image.GetImgUrl()) || CopyPicture(image.GetImgUrl(), image.GetName());
}

QString WareCSVCommodityExport::ImageEntry(const entity::WareImgEntity &image,
                                           const QPair<qint64, QString> &colour) const
{
    // A main picture without a colour, index 0 and picture id 0 gives "0,,a.jpg,a.jpg,1,0,0". For
    // a coloured one the first number is the id that the lookup returned, not the key of the image
    // map.
    return QStringList{QString::number(colour.first), colour.second, image.GetName(), image.GetImgUrl(),
                       image.GetIsMain() ? QStringLiteral("1") : QStringLiteral("0"),
                       QString::number(image.GetIndexId()), QString::number(image.GetImgId())}
        .join(QLatin1Char(','));
}

bool WareCSVCommodityExport::FindColour(qint64 colourId, QPair<qint64, QString> &colour)
{
    // Only found colours are remembered, so an unknown id is looked up again each time it appears.
    const auto cached = m_colours.constFind(colourId);
    if (cached != m_colours.cend()) {
        colour = cached.value();
        return true;
    }
    if (!CatsLoader::Instance()->GetAttValueNameAndAid(colourId, colour.second, colour.first))
        return false;
    m_colours.insert(colourId, colour);
    return true;
}

} // namespace ware
} // namespace Zentrova
