/*
 * Keeps categories, seller categories and recently used category attributes in memory and reads
 * them from the databases on demand. One mutex guards the caches: public calls take it, and
 * helpers such as FillVenderCats, ReadCache and SellerIdsOfNames rely on their caller holding it.
 * Attributes go from ReadCache to LoadCatAttributes and then into a small cache that evicts by use
 * count. Reloading the categories empties the attribute caches too. The lookups by name or vid
 * near the end go straight to the database without the mutex.
 */
#include "WarePlugin/Database/CatsLoader.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "common/utils/ZLog.h"

#include <QMutexLocker>

namespace Zentrova {
namespace ware {

namespace {

// Room is made before an insert, so at most this many categories keep their attributes in memory.
const int kMaxCachedCategories = 5;
const int kMaxNoAttributeCids = 20;

QSharedPointer<database::CategoryDbInterface> CategoryDbOfCache()
{
    return database::WareDBMgr::Instance()->GetCategoryDb();
}

QSharedPointer<database::WareDbInterface> GoodsDbOfCache()
{
    return database::WareDBMgr::Instance()->GetWareDb();
}

// The values of the first item of that attribute that has any.
QList<CATEGORY_ATT_VALUE> CachedValuesOf(qint64 aid, const QList<CATEGORY_ATT_ITEM> &attrs)
{
    if (aid <= 0)
        return {};
    for (const CATEGORY_ATT_ITEM &item : attrs) {
        if (item.aid == aid && !item.values.isEmpty())
            return item.values;
    }
    return {};
}

} // namespace

CatsLoader::CatsLoader() = default;

CatsLoader::~CatsLoader() = default;

// Never deleted: worker threads may still ask it while the process ends.
CatsLoader *CatsLoader::Instance()
{
    // C++ runs the initialisation of a local static once, even when several threads arrive
    // together.
    static CatsLoader *const instance = new CatsLoader;
    return instance;
}

QList<entity::VenderShopCategoryEntityPtr> CatsLoader::GetVenderCats(bool &ok)
{
    QMutexLocker lock(&m_mutex);
    // An empty table counts as failure here, and the next call reads again. GetSellerCats differs:
    // a successful read of no rows is ok there.
    ok = !m_venderCats.isEmpty() || (FillVenderCats() && !m_venderCats.isEmpty());
    return m_venderCats;
}

bool CatsLoader::ReloadVenderCats()
{
    QMutexLocker lock(&m_mutex);
    m_venderCats.clear();
    // The usage list must be emptied together with the attribute cache, or RemoveLeastUsed would
    // later pick ids that are no longer cached.
    m_attributeCache.clear();
    m_groupCache.clear();
    m_cacheUsage.clear();
    m_noAttributeCids.clear();
    // Set before the read, so it stays true even when FillVenderCats fails.
    bCatsReloaded = true;
    const bool ok = FillVenderCats();
    // The mutex is released before the signal, so a directly connected slot can call back into the
    // loader without blocking on it.
    lock.unlock();
    if (ok)
        emit sigUpdateQXCatsFinished();
    return ok;
}

bool CatsLoader::FillVenderCats()
{
    // Read into a local list first, so a failed read leaves m_venderCats as it was.
    QList<entity::VenderShopCategoryEntityPtr> cats;
    const QSharedPointer<database::CategoryDbInterface> db = CategoryDbOfCache();
    if (!db || !db->GetVenderCats(cats))
        return false;
    m_venderCats = cats;
    return true;
}

// Ids are 64-bit: a top-level id above 2^31 must neither be missed nor
// merged with another one of the same low half.
QSet<qint64> CatsLoader::FindVenderCatsByName(const QString &name)
{
    QSet<qint64> leaves;
    if (name.isEmpty())
        return leaves;
    bool ok = false;
    const QList<entity::VenderShopCategoryEntityPtr> cats = GetVenderCats(ok);
    if (!ok)
        return leaves;
    // One pass is enough only while parents come before children. With 10 at level 1 under the
    // given name, 20 at level 2 with fid 10 and marked as parent, and 30 at level 3 with fid 20,
    // the result is {30}; were 30 listed ahead of 20, it would be missed.
    qint64 topId = 0;
    QSet<qint64> middle;
    for (const entity::VenderShopCategoryEntityPtr &cat : cats) {
        if (cat->GetId() <= 0)
            continue;
        if (cat->GetLev() == 1 && cat->GetName() == name)
            topId = cat->GetId();
        else if (cat->GetLev() == 2 && topId > 0 && cat->GetFid() == topId && cat->GetIsParent() > 0)
            middle.insert(cat->GetId());
        else if (cat->GetLev() == 3 && middle.contains(cat->GetFid()))
            leaves.insert(cat->GetId());
    }
    return leaves;
}

QList<entity::SellerCatsEntityPtr> CatsLoader::GetSellerCats(bool &ok)
{
    QMutexLocker lock(&m_mutex);
    ok = !m_sellerCats.isEmpty() || FillSellerCats();
    return m_sellerCats;
}

bool CatsLoader::ReloadSellerCats()
{
    QMutexLocker lock(&m_mutex);
    m_sellerCats.clear();
    const bool ok = FillSellerCats();
    lock.unlock();
    if (ok)
        emit sigUpdateSellerCatsFinished();
    return ok;
}

// Names of categories gone from the shop stay known, so goods still filed
// under them show a text.
bool CatsLoader::FillSellerCats()
{
    QList<entity::SellerCatsEntityPtr> cats;
    // Starts from the names already known and replaces both members only after a successful read.
    QMap<qint64, QString> names = m_sellerCatNames;
    const QSharedPointer<database::WareDbInterface> db = GoodsDbOfCache();
    if (!db || !db->GetSellerCats(cats, names))
        return false;
    m_sellerCats = cats;
    m_sellerCatNames = names;
    return true;
}

// Turns ids such as "10-11;10-12" into "Parent/Child" texts joined by semicolons. A pair with an
// unknown name is left out, but a malformed one empties the whole text: "10-11;12" gives nothing,
// as "12" has no second piece.
QString CatsLoader::GetSellerCatsText(const QString &ids)
{
    if (ids.isEmpty())
        return QString();
    QMutexLocker lock(&m_mutex);
    if ((m_sellerCats.isEmpty() && !FillSellerCats()) || m_sellerCats.isEmpty())
        return QString();
    QStringList texts;
    for (const QString &pair : ids.split(QLatin1Char(';'))) {
        if (pair.isEmpty())
            continue;
        bool wellFormed = true;
        const QString text = SellerPairText(pair, wellFormed);
        if (!wellFormed)
            return QString();
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(QLatin1Char(';'));
}

QString CatsLoader::SellerPairText(const QString &pair, bool &wellFormed) const
{
    const QStringList pieces = pair.split(QLatin1Char('-'));
    wellFormed = pieces.size() == 2;
    if (!wellFormed)
        return QString();
    const QString parent = m_sellerCatNames.value(pieces.at(0).toLongLong());
    const QString child = m_sellerCatNames.value(pieces.at(1).toLongLong());
    if (parent.isEmpty() || child.isEmpty())
        return QString();
    // The two-argument arg fills both places in one pass, so a "%1" or "%2" inside a category name
    // stays as it is.
    return tr("%1/%2").arg(parent, child);
}

// Turns "10-11;10-12;20-21" into 10 with [11, 12] and 20 with [21]. Malformed pairs are skipped
// and the result is true in either case. The map is not cleared, so children are appended to
// whatever the caller left in it.
bool CatsLoader::ParseSellerCatsIds(const QString &ids, QMap<qint64, QList<qint64>> &parents)
{
    if (ids.isEmpty()) {
        parents[3] = QList<qint64>();
        return true;
    }
    for (const QString &pair : ids.split(QLatin1Char(';'))) {
        const QStringList pieces = pair.split(QLatin1Char('-'));
        if (pair.isEmpty() || pieces.size() != 2)
            continue;
        parents[pieces.at(0).toLongLong()].append(pieces.at(1).toLongLong());
    }
    return true;
}

// A name that does not split into exactly two parts at the slash empties the whole result. An
// unknown name is only skipped, so ids can be shorter than names and must not be matched to it by
// position.
void CatsLoader::ConvertSellerCatsToIds(QStringList &ids, const QStringList &names)
{
    ids.clear();
    QMutexLocker lock(&m_mutex);
    if ((m_sellerCats.isEmpty() && !FillSellerCats()) || m_sellerCats.isEmpty())
        return;
    for (const QString &name : names) {
        const QStringList parts = name.split(QLatin1Char('/'));
        if (parts.size() != 2) {
            ids.clear();
            return;
        }
        const QString pair = SellerIdsOfNames(parts.at(0), parts.at(1));
        if (!pair.isEmpty())
            ids << pair;
    }
}

// Only a child of the named parent counts: child names such as "其他"
// repeat under several parents.
QString CatsLoader::SellerIdsOfNames(const QString &parentName, const QString &childName) const
{
    // The parent has to come before its children in the list, as a child is compared only once
    // parentId is set.
    qint64 parentId = 0;
    for (const entity::SellerCatsEntityPtr &cat : m_sellerCats) {
        if (cat->GetParentId() == 0 && cat->GetName() == parentName) {
            if (cat->GetIsParent())
                parentId = cat->GetCid();
            else if (parentName == childName)
                return QStringLiteral("%1-%1").arg(cat->GetCid());
        } else if (parentId > 0 && cat->GetParentId() == parentId && cat->GetName() == childName) {
            return QStringLiteral("%1-%2").arg(parentId).arg(cat->GetCid());
        }
    }
    return QString();
}

// The mutex is held through the database read, so two threads asking for the same cid do not load
// it twice or enter it twice in the usage list. On false the output lists may be partly filled and
// should not be used.
bool CatsLoader::GetCatAttributes(qint64 cid, QList<CATEGORY_ATT_ITEM> &attrs, QMap<qint64, ATT_GROUP_INFO> &groups)
{
    if (cid <= 0)
        return false;
    QMutexLocker lock(&m_mutex);
    if (ReadCache(cid, attrs, groups))
        return true;
    if (!LoadCatAttributes(cid, attrs, groups))
        return false;
    CacheCatAttributes(cid, attrs, groups);
    // A category without attributes is not cached, so asking again reads the database again; only
    // its cid is kept, for ContainsCid.
    if (attrs.isEmpty())
        AddNoAttributeCid(cid);
    return true;
}

bool CatsLoader::LoadCatAttributes(qint64 cid, QList<CATEGORY_ATT_ITEM> &attrs, QMap<qint64, ATT_GROUP_INFO> &groups)
{
    if (cid <= 0)
        return false;
    attrs.clear();
    groups.clear();
    const QSharedPointer<database::CategoryDbInterface> db = CategoryDbOfCache();
    if (!db || !db->GetAttributesWithValues(cid, attrs)) {
        ZLOG_ERROR("ware", tr("从数据库获取类目cid=%1的属性和属性值失败").arg(cid));
        return false;
    }
    if (!db->GetAttributeGroups(cid, groups)) {
        ZLOG_ERROR("ware", tr("从数据库获取类目cid=%1的属性分组信息失败").arg(cid));
        return false;
    }
    return true;
}

bool CatsLoader::ReadCache(qint64 cid, QList<CATEGORY_ATT_ITEM> &attrs, QMap<qint64, ATT_GROUP_INFO> &groups)
{
    if (cid <= 0 || !m_attributeCache.contains(cid))
        return false;
    attrs = m_attributeCache.value(cid);
    // InsertCache stores no entry for empty groups; value() then returns an empty map, which also
    // clears what the caller passed in.
    groups = m_groupCache.value(cid);
    IncreaseUseCount(cid);
    return true;
}

void CatsLoader::CacheCatAttributes(qint64 cid, const QList<CATEGORY_ATT_ITEM> &attrs,
                                    const QMap<qint64, ATT_GROUP_INFO> &groups)
{
    if (cid <= 0 || attrs.isEmpty())
        return;
    if (m_attributeCache.size() >= kMaxCachedCategories)
        RemoveLeastUsed();
    InsertCache(cid, attrs, groups);
}

// Expects a cid that is not cached yet, since a second usage entry would outlive the first. A
// count of 1 is the lowest there is, so putting it in front keeps the list ascending.
void CatsLoader::InsertCache(qint64 cid, const QList<CATEGORY_ATT_ITEM> &attrs,
                             const QMap<qint64, ATT_GROUP_INFO> &groups)
{
    m_attributeCache.insert(cid, attrs);
    if (!groups.isEmpty())
        m_groupCache.insert(cid, groups);
    m_cacheUsage.prepend(CacheUse(1, cid));
}

void CatsLoader::RemoveLeastUsed()
{
    if (m_cacheUsage.isEmpty())
        return;
    // The front entry has the lowest count. Its attributes and groups go together, so no groups
    // remain for an evicted category.
    const qint64 cid = m_cacheUsage.takeFirst().second;
    m_attributeCache.remove(cid);
    m_groupCache.remove(cid);
}

// Keeps the usage list ascending by count; among equal counts the entry
// that reached its count last stands first, so it goes first.
void CatsLoader::IncreaseUseCount(qint64 cid)
{
    int at = 0;
    while (at < m_cacheUsage.size() && m_cacheUsage.at(at).second != cid)
        ++at;
    if (at == m_cacheUsage.size())
        return;
    // With (1, 7), (1, 8), (2, 9) a use of 7 takes it out, raises it to 2 and passes over 8,
    // giving (1, 8), (2, 7), (2, 9). The search can go on from the old place, as entries before it
    // have no higher count.
    CacheUse use = m_cacheUsage.takeAt(at);
    ++use.first;
    while (at < m_cacheUsage.size() && m_cacheUsage.at(at).first < use.first)
        ++at;
    m_cacheUsage.insert(at, use);
}

void CatsLoader::AddNoAttributeCid(qint64 cid)
{
    if (cid <= 0 || m_noAttributeCids.contains(cid))
        return;
    // New ids enter at the front, so the last one is the oldest. An id already listed keeps its
    // place.
    if (m_noAttributeCids.size() >= kMaxNoAttributeCids)
        m_noAttributeCids.removeLast();
    m_noAttributeCids.prepend(cid);
}

// Tells whether cid is remembered as having no attributes. False can also mean that it was not
// loaded yet or was pushed out; an id of 0 or below counts as contained.
bool CatsLoader::ContainsCid(qint64 cid)
{
    if (cid <= 0)
        return true;
    QMutexLocker lock(&m_mutex);
    return m_noAttributeCids.contains(cid);
}

// Answers from memory only and does not load a missing category; values is left untouched on
// false. A hit counts as a use and so delays eviction.
bool CatsLoader::GetCachedCatAttributes(qint64 cid, QMap<qint64, QList<CATEGORY_ATT_VALUE>> &values)
{
    if (cid <= 0)
        return false;
    QMutexLocker lock(&m_mutex);
    if (!m_attributeCache.contains(cid))
        return false;
    values.clear();
    for (const CATEGORY_ATT_ITEM &item : m_attributeCache.value(cid))
        values.insert(item.aid, item.values);
    IncreaseUseCount(cid);
    return true;
}

// The stored name may carry blanks from the marketplace; the given one is
// taken as it is.
CATEGORY_ATT_INFO CatsLoader::FindAttributeByName(const QString &name, const QList<CATEGORY_ATT_ITEM> &attrs,
                                                  int inputType) const
{
    if (name.isEmpty())
        return CATEGORY_ATT_INFO();
    for (const CATEGORY_ATT_ITEM &item : attrs) {
        // An inputType of 0 or below accepts every type; otherwise the first item matching both
        // name and type wins.
        if (item.name.trimmed() == name && (inputType <= 0 || item.input_type == inputType))
            return item;
    }
    return CATEGORY_ATT_INFO();
}

QMap<QString, qint64> CatsLoader::GetAttributeIdMap(qint64 cid, const QList<CATEGORY_ATT_ITEM> &attrs) const
{
    QMap<QString, qint64> ids;
    // Only the first item's cid is compared, so attrs must hold the attributes of a single
    // category.
    if (cid <= 0 || attrs.isEmpty() || attrs.first().cid != cid)
        return ids;
    for (const CATEGORY_ATT_ITEM &item : attrs)
        ids.insert(item.name, item.aid);
    return ids;
}

QMap<QString, qint64> CatsLoader::GetAttValueIdMap(qint64 aid, const QList<CATEGORY_ATT_ITEM> &attrs)
{
    QMap<QString, qint64> ids;
    for (const CATEGORY_ATT_VALUE &value : CachedValuesOf(aid, attrs))
        ids.insert(value.name, value.vid);
    return ids;
}

QMap<qint64, QString> CatsLoader::GetAttValueNameMap(qint64 aid, const QList<CATEGORY_ATT_ITEM> &attrs) const
{
    QMap<qint64, QString> names;
    for (const CATEGORY_ATT_VALUE &value : CachedValuesOf(aid, attrs))
        names.insert(value.vid, value.name);
    return names;
}

bool CatsLoader::GetAttValueNames(qint64 aid, QMap<QString, qint64> &names)
{
    const QSharedPointer<database::CategoryDbInterface> db = CategoryDbOfCache();
    const bool ok = db && db->GetAttValueNames(aid, names);
    if (!ok)
        ZLOG_ERROR("ware", tr("从数据表ware_category_attribute中获取aid=%1的name, vid信息失败失败").arg(aid));
    return ok;
}

bool CatsLoader::GetAttValueNameAndAid(qint64 vid, QString &name, qint64 &aid)
{
    const QSharedPointer<database::CategoryDbInterface> db = CategoryDbOfCache();
    const bool ok = db && db->GetAttValueNameAndAid(vid, name, aid);
    if (!ok)
        ZLOG_ERROR("ware", tr("从数据表ware_category_attribute中获取vid=%1的name, aid信息失败失败").arg(vid));
    return ok;
}

bool CatsLoader::GetAttributeByName(QMap<qint64, QString> &features, const QString &name, qint64 cid)
{
    const QSharedPointer<database::CategoryDbInterface> db = CategoryDbOfCache();
    return db && db->GetAttributeByName(features, name, cid);
}

} // namespace ware
} // namespace Zentrova
