/*
 * Creates the goods and category databases on first request and adds to loaded goods what only the
 * category database knows. Loading goes through the goods database or a caller's reader, and an
 * item with a brand id then passes to MergeBrand, which looks up the category's brand attribute.
 * The goods checks get their required attributes from the same category database through a
 * callback.
 */
#include "WarePlugin/Database/WareDBMgr.h"

#include "WarePlugin/Database/CategoryDb.h"
#include "WarePlugin/Database/WareDb.h"
#include "WarePlugin/Database/WareReader.h"
#include "WarePlugin/core/UserInfo.h"

#include <QMutexLocker>
#include <QStringList>

namespace Zentrova {
namespace ware {
namespace database {

namespace {

// "key:value;key:value;" as a map; pieces of another shape are left out.
QMap<QString, QString> FeaturePairs(const QString &features)
{
    // "a:1;b:2:3;" gives only a=1, because "b:2:3" splits into three parts. When a key repeats,
    // the later value wins.
    QMap<QString, QString> pairs;
    QStringList pieces = features.trimmed().split(QLatin1Char(';'));
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    for (const QString &piece : qAsConst(pieces)) {
        const QStringList parts = piece.split(QLatin1Char(':'));
        if (parts.size() == 2)
            pairs.insert(parts.at(0), parts.at(1));
    }
    return pairs;
}

bool IsBrandAttribute(const QString &features, Qt::CaseSensitivity typeCase)
{
    // A missing "erpAttType" reads as an empty string and so does not match. "brand" only has to
    // be present; its value is not looked at.
    const QMap<QString, QString> pairs = FeaturePairs(features);
    return pairs.value(QStringLiteral("erpAttType")).compare(QLatin1String("KZSX"), typeCase) == 0
           && pairs.contains(QStringLiteral("brand"));
}

bool HasAttribute(const QString &attributes, qint64 aid)
{
    // The colon belongs to the prefix: without it aid 12 would also match the piece "123:4".
    const QString prefix = QString::number(aid) + QLatin1Char(':');
    for (const QString &piece : attributes.split(QLatin1Char('|'))) {
        if (piece.startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace

WareDBMgr::WareDBMgr() = default;

WareDBMgr::~WareDBMgr() = default;

// Never deleted: the databases it hands out live until the process ends.
WareDBMgr *WareDBMgr::Instance()
{
    static WareDBMgr *const instance = new WareDBMgr;
    return instance;
}

QSharedPointer<WareDbInterface> WareDBMgr::GetWareDb()
{
    // The lock covers only the creation and the copy of the pointer; work on the returned database
    // runs outside it.
    QMutexLocker lock(&m_mutex);
    if (!m_wareDb)
        m_wareDb.reset(new WareDb);
    return m_wareDb;
}

QSharedPointer<CategoryDbInterface> WareDBMgr::GetCategoryDb()
{
    QMutexLocker lock(&m_mutex);
    if (!m_categoryDb)
        m_categoryDb.reset(new CategoryDb);
    return m_categoryDb;
}

bool WareDBMgr::LoadWare(const QString &clientId, entity::WareDataEntity *ware, bool allSkus)
{
    if (!GetWareDb()->GetWare(clientId, ware, allSkus))
        return false;
    // GetWare also succeeds for a missing item, so this step may see the entity just as the caller
    // passed it.
    MergeBrandOfLoaded(ware);
    return true;
}

bool WareDBMgr::LoadWare(WareReader &reader, const QString &clientId, entity::WareDataEntity *ware, bool allSkus,
                         bool &found)
{
    if (!reader.Read(clientId, ware, allSkus, found))
        return false;
    if (found)
        MergeBrandOfLoaded(ware);
    return true;
}

void WareDBMgr::MergeBrandOfLoaded(entity::WareDataEntity *ware)
{
    if (ware->GetBrandId() > 0)
        MergeBrand(ware, Qt::CaseSensitive);
}

void WareDBMgr::MergeBrand(entity::WareDataEntity *ware, Qt::CaseSensitivity typeCase)
{
    QMap<qint64, QString> features;
    if (!GetCategoryDb()->GetAttributeByName(features, QStringLiteral("品牌"), ware->GetCid()))
        return;
    // Ids come in ascending order and the first brand attribute settles the matter; blank features
    // and other attributes are passed over.
    for (auto it = features.constBegin(); it != features.constEnd(); ++it) {
        if (it.value().trimmed().isEmpty() || !IsBrandAttribute(it.value(), typeCase))
            continue;
        if (it.key() <= 0 || HasAttribute(ware->GetAttributes(), it.key()))
            return;
        QString attributes = ware->GetAttributes();
        if (!attributes.isEmpty())
            attributes += QLatin1Char('|');
        // With attributes "5:9", aid 7 and brand 30 the text becomes "5:9|7:30"; an empty text
        // becomes "7:30" without a leading bar.
        ware->SetAttributes(attributes + QStringLiteral("%1:%2").arg(it.key()).arg(ware->GetBrandId()));
        return;
    }
}

WareValidator WareDBMgr::GoodsChecks()
{
    // Capturing this is sound even if the validator is kept for long, since the manager is never
    // deleted.
    return WareValidator(UserInfo::Instance()->GetUserType(),
                         [this](qint64 cid, QList<qint64> &aids, QMap<qint64, QList<qint64>> &vids) {
                             return GetCategoryDb()->GetRequiredAttValues(cid, aids, vids);
                         });
}

} // namespace database
} // namespace ware
} // namespace Zentrova
