#pragma once

#include "WarePlugin/Database/entity/ATT_GROUP_INFO.h"
#include "WarePlugin/Database/entity/CATEGORY_ATT_ITEM.h"
#include "WarePlugin/Database/entity/SellerCatsEntity.h"
#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

namespace Zentrova {
namespace ware {

// The goods plug-in's in-memory view of the category data: the marketplace
// categories and the shop's own ones, read once, and the attributes of the
// few categories in use. The GUI thread and the import and export workers
// share it, so every operation runs under one mutex and the lists it hands
// out are copies: a reload never pulls a list from under a reader.
class CatsLoader : public QObject
{
    Q_OBJECT

public:
    static CatsLoader *Instance();

    // Marketplace categories ordered by level; ok is false for a failed read
    // or an empty list.
    QList<entity::VenderShopCategoryEntityPtr> GetVenderCats(bool &ok);
    // Drops everything read from the category database and reads the
    // categories again.
    bool ReloadVenderCats();
    // The third-level ids under the top-level category of that name.
    QSet<qint64> FindVenderCatsByName(const QString &name);

    // The shop's categories ordered by parent_id, then index_id.
    QList<entity::SellerCatsEntityPtr> GetSellerCats(bool &ok);
    bool ReloadSellerCats();
    // "1-3;12-12" -> "上装/T恤;配饰/配饰".
    QString GetSellerCatsText(const QString &ids);
    // Parent id to child ids; an empty text gives the key 3 with no child.
    bool ParseSellerCatsIds(const QString &ids, QMap<qint64, QList<qint64>> &parents);
    // "上装/T恤" -> "1-3", one id pair per matched name pair.
    void ConvertSellerCatsToIds(QStringList &ids, const QStringList &names);

    bool GetCatAttributes(qint64 cid, QList<CATEGORY_ATT_ITEM> &attrs, QMap<qint64, ATT_GROUP_INFO> &groups);
    // Value lists by aid of a category in the attribute cache; never reads.
    bool GetCachedCatAttributes(qint64 cid, QMap<qint64, QList<CATEGORY_ATT_VALUE>> &values);
    // True for no category and for one known to have no attributes.
    bool ContainsCid(qint64 cid);
    CATEGORY_ATT_INFO FindAttributeByName(const QString &name, const QList<CATEGORY_ATT_ITEM> &attrs,
                                          int inputType) const;
    QMap<QString, qint64> GetAttributeIdMap(qint64 cid, const QList<CATEGORY_ATT_ITEM> &attrs) const;
    static QMap<QString, qint64> GetAttValueIdMap(qint64 aid, const QList<CATEGORY_ATT_ITEM> &attrs);
    QMap<qint64, QString> GetAttValueNameMap(qint64 aid, const QList<CATEGORY_ATT_ITEM> &attrs) const;
    bool GetAttValueNames(qint64 aid, QMap<QString, qint64> &names);
    bool GetAttValueNameAndAid(qint64 vid, QString &name, qint64 &aid);
    bool GetAttributeByName(QMap<qint64, QString> &features, const QString &name, qint64 cid);

    // Set by ReloadVenderCats; the goods editor's attribute view reads and
    // resets it to know it must rebuild.
    std::atomic<bool> bCatsReloaded{false};

signals:
    void sigUpdateQXCatsFinished();
    void sigUpdateSellerCatsFinished();

private:
    // (use count, category id)
    using CacheUse = QPair<int, qint64>;

    CatsLoader();
    ~CatsLoader() override;

    // The callers hold m_mutex.
    bool FillVenderCats();
    bool FillSellerCats();
    bool LoadCatAttributes(qint64 cid, QList<CATEGORY_ATT_ITEM> &attrs, QMap<qint64, ATT_GROUP_INFO> &groups);
    bool ReadCache(qint64 cid, QList<CATEGORY_ATT_ITEM> &attrs, QMap<qint64, ATT_GROUP_INFO> &groups);
    void CacheCatAttributes(qint64 cid, const QList<CATEGORY_ATT_ITEM> &attrs,
                            const QMap<qint64, ATT_GROUP_INFO> &groups);
    void InsertCache(qint64 cid, const QList<CATEGORY_ATT_ITEM> &attrs, const QMap<qint64, ATT_GROUP_INFO> &groups);
    void RemoveLeastUsed();
    void IncreaseUseCount(qint64 cid);
    void AddNoAttributeCid(qint64 cid);
    QString SellerPairText(const QString &pair, bool &wellFormed) const;
    QString SellerIdsOfNames(const QString &parentName, const QString &childName) const;

    QMutex m_mutex;
    QList<entity::VenderShopCategoryEntityPtr> m_venderCats;
    QList<entity::SellerCatsEntityPtr> m_sellerCats;
    QMap<qint64, QString> m_sellerCatNames;
    QList<qint64> m_noAttributeCids;
    QMap<qint64, QList<CATEGORY_ATT_ITEM>> m_attributeCache;
    QMap<qint64, QMap<qint64, ATT_GROUP_INFO>> m_groupCache;
    QList<CacheUse> m_cacheUsage;
};

} // namespace ware
} // namespace Zentrova
