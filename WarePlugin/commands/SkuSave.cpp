/*
 * Validates the sheet's rows and builds a goods item's SKU entities from them. BuildSkus does the
 * shared work: it gathers problems, SKUs and the price range in one SkuBuildPass, then carries
 * platform ids over from the item's old SKU list before replacing it. Save follows with the
 * statements on the stored SKUs and a check of the goods' own price, while FillPreview only
 * rewrites the attribute texts. Prices are compared and stored in cents.
 */
#include "WarePlugin/commands/SkuSave.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/commands/SkuAttributeText.h"
#include "WarePlugin/commands/SkuSheet.h"
#include "WarePlugin/core/RoundHalfUp.h"
#include "WarePlugin/core/StringToDouble.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QSet>

namespace Zentrova {
namespace ware {

namespace {

QString SaveText(const char *text)
{
    return QCoreApplication::translate("SkuSave", text);
}

// Problems in the order first met, each once.
void AddProblem(QStringList &problems, const char *text)
{
    const QString message = SaveText(text);
    if (!problems.contains(message))
        problems << message;
}

struct SkuBuildPass
{
    // Stays the first member, because BuildSkus fills it by position with pass{ware}. minCents and
    // maxCents mean something only once skus has an entry; without rows both stay 0.
    entity::WareDataEntity *ware;
    QStringList problems;
    QSet<QString> outerIds;
    qint64 minCents = 0;
    qint64 maxCents = 0;
    QList<entity::WareSkuEntityPtr> skus;
};

// A goods item without a 市场价 yet has nothing to hold the price against.
qint64 RowCents(const SkuSheet::Row &row, SkuBuildPass &pass)
{
    const QString price = row.price.trimmed();
    if (price.isEmpty())
        AddProblem(pass.problems, "SKU属性价格不能为空！");
    // The product has to be rounded, not cut off: 19.99 * 100 comes out just below 1999 in binary
    // floating point, and truncation would store 1998.
    const qint64 cents = RoundHalfUp(StringToDouble(price) * 100);
    if (cents <= 0)
        AddProblem(pass.problems, "SKU岚港价只能是正整数");
    else if (pass.ware->GetMarketPrice() > 0 && cents > pass.ware->GetMarketPrice())
        AddProblem(pass.problems, "SKU岚港价不能大于市场价");
    return cents;
}

QString RowOuterId(SkuSheet::Row &row, SkuBuildPass &pass)
{
    const QString outer = row.outerId.trimmed();
    if (outer.isEmpty())
        return outer;
    // Codes are compared after trimming, so "A1" and " A1 " collide. The first row keeps the code;
    // the later one is emptied in the row and its SKU gets none.
    if (pass.outerIds.contains(outer)) {
        row.outerId.clear();
        AddProblem(pass.problems, "商家SKUID不能重复");
        return QString();
    }
    pass.outerIds.insert(outer);
    return outer;
}

void TrackRange(qint64 cents, SkuBuildPass &pass)
{
    // An empty SKU list marks the first row, so this has to run before BuildRow appends its SKU.
    // Prices of 1500 and then 900 cents give 900 to 1500; starting from the zeros would leave the
    // minimum at 0.
    const bool first = pass.skus.isEmpty();
    pass.minCents = first ? cents : qMin(pass.minCents, cents);
    pass.maxCents = first ? cents : qMax(pass.maxCents, cents);
}

void BuildRow(const QString &attributes, SkuSheet::Row &row, SkuBuildPass &pass)
{
    const QString stock = row.stock.trimmed();
    if (stock.isEmpty())
        AddProblem(pass.problems, "SKU属性库存不能为空！");
    const qint64 cents = RowCents(row, pass);
    const QString outer = RowOuterId(row, pass);
    TrackRange(cents, pass);
    entity::WareSkuEntityPtr sku(new entity::WareSkuEntity);
    sku->SetClientId(pass.ware->GetClientId());
    sku->SetWareId(pass.ware->GetWareId());
    sku->SetAttributes(attributes);
    // An empty stock text was reported above and becomes 0 here, so the SKU is still built.
    sku->SetStockNum(stock.toLongLong());
    sku->SetQxPrice(cents);
    sku->SetOuterId(outer);
    sku->SetSkuId(row.skuId.trimmed().toLongLong());
    pass.skus << sku;
}

// A new SKU of a stored platform combination keeps its platform id.
QStringList KeepPlatformIds(const QList<entity::WareSkuEntityPtr> &old, const QList<entity::WareSkuEntityPtr> &fresh)
{
    QStringList dropped;
    for (const entity::WareSkuEntityPtr &sku : old) {
        // Id 0 marks a SKU known only locally; it has no platform id to keep or drop.
        if (sku->GetSkuId() == 0)
            continue;
        const auto same = std::find_if(fresh.cbegin(), fresh.cend(), [&sku](const entity::WareSkuEntityPtr &other) {
            // The whole text is compared, pair order included, so "1:20^2:30" matches only that
            // same text.
            return other->GetAttributes() == sku->GetAttributes();
        });
        if (same != fresh.cend())
            (*same)->SetSkuId(sku->GetSkuId());
        else
            dropped << QString::number(sku->GetSkuId());
    }
    return dropped;
}

void RunLogged(const QString &sql, const QVariantList &values)
{
    if (!database::WareDBMgr::Instance()->GetWareDb()->ExecSql(sql, values))
        ZLOG_ERROR("ware", SaveText("%1 执行失败").arg(sql));
}

void DeleteLocalSkus(entity::WareDataEntity *ware, const QStringList &droppedIds)
{
    RunLogged(QStringLiteral("DELETE FROM ware_sku WHERE sku_id=0 AND client_id=?"), {ware->GetClientId()});
    if (droppedIds.isEmpty())
        return;
    QStringList markers;
    QVariantList values;
    // One marker per id, with the client id bound last: two ids give IN (?,?) and three values.
    for (const QString &id : droppedIds) {
        markers << QStringLiteral("?");
        values << id.toLongLong();
    }
    values << ware->GetClientId();
    // Platform rows with an empty attribute text keep their status, even when their id is in the
    // list.
    RunLogged(QStringLiteral("UPDATE ware_sku SET status=0 WHERE sku_id IN (%1) AND client_id=? AND attributes!=''")
                  .arg(markers.join(QLatin1Char(','))),
              values);
}

} // namespace

QString SkuSave::PreviewAttributes(const SkuSheet &sheet, const QString &attributes)
{
    QStringList parts;
    for (const QString &part : attributes.split(QLatin1Char('^'))) {
        const QStringList pieces = part.split(QLatin1Char(':'));
        bool aidOk = false;
        bool vidOk = false;
        const qint64 aid = pieces.value(0).toLongLong(&aidOk);
        const qint64 vid = pieces.value(1).toLongLong(&vidOk);
        // value() yields an empty string past the end, so a part without ":" also fails the number
        // test.
        if (pieces.size() != 2 || !aidOk || !vidOk)
            continue;
        QString name;
        for (const SKU_ATT_TYPE &attribute : sheet.Attributes()) {
            if (attribute.aid == aid && name.isEmpty())
                name = attribute.name;
        }
        // Both texts go in with one arg call, so a "%2" inside a name is not taken for a marker.
        parts << QStringLiteral("%1:%2").arg(name, SkuValueText(sheet.FindValue(vid)));
    }
    return parts.join(QLatin1Char('^'));
}

bool SkuSave::BuildSkus(SkuSheet &sheet, QStringList &errors, entity::WareDataEntity *ware, QStringList &droppedIds)
{
    SkuBuildPass pass{ware};
    // This is a copy, so codes emptied by RowOuterId reach the sheet only through the SetText loop
    // below.
    QVector<SkuSheet::Row> rows = sheet.Rows();
    for (SkuSheet::Row &row : rows) {
        const QString attributes = sheet.AttributesText(row);
        if (attributes.isEmpty())
            AddProblem(pass.problems, "SKU属性不能为空");
        else
            BuildRow(attributes, row, pass);
    }
    for (int i = 0; i < rows.size(); ++i)
        sheet.SetText(i, SkuSheet::OuterIdText, rows.at(i).outerId);
    errors += pass.problems;
    ware->SetPropertyAlias(sheet.BuildPropertyAlias());
    ware->SetMinQxprice(pass.minCents);
    ware->SetMaxQxprice(pass.maxCents);
    // The old list must be read before the next line replaces it. With no rows, each platform id
    // in it is dropped.
    droppedIds = KeepPlatformIds(ware->SkuList(), pass.skus);
    ware->SkuList() = pass.skus;
    return pass.problems.isEmpty();
}

bool SkuSave::Save(SkuSheet &sheet, QStringList &errors, entity::WareDataEntity *ware)
{
    QStringList droppedIds;
    bool ok = BuildSkus(sheet, errors, ware, droppedIds);
    // Runs whether or not problems were found, as BuildSkus has already replaced the list in ware.
    DeleteLocalSkus(ware, droppedIds);
    // Both bounds are allowed: SKUs at 900 and 1500 cents accept a goods price of 1500 but not
    // 1600. The check is skipped without rows, or when a problem was already reported.
    if (!sheet.Rows().isEmpty() && ok
        && (ware->GetQxPrice() > ware->GetMaxQxprice() || ware->GetQxPrice() < ware->GetMinQxprice())) {
        errors << SaveText("商品岚港价不能超出销售属性表中的价格范围");
        ok = false;
    }
    return ok;
}

bool SkuSave::FillPreview(SkuSheet &sheet, QStringList &errors, entity::WareDataEntity *ware)
{
    QStringList droppedIds;
    const bool ok = BuildSkus(sheet, errors, ware, droppedIds);
    // This comes after BuildSkus because KeepPlatformIds compares the texts while they still hold
    // ids.
    for (const entity::WareSkuEntityPtr &sku : qAsConst(ware->SkuList()))
        sku->SetAttributes(PreviewAttributes(sheet, sku->GetAttributes()));
    return ok;
}

} // namespace ware
} // namespace Zentrova
