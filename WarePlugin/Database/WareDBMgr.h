#pragma once

#include "WarePlugin/Database/CategoryDbInterface.h"
#include "WarePlugin/Database/WareDbInterface.h"
#include "WarePlugin/Database/WareValidator.h"

#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace ware {
namespace database {

class WareReader;

// Hands out the one goods database and the one category database of the
// process. Neither object holds a connection: each call opens the calling
// thread's own, so any thread may use them.
class WareDBMgr : public QObject
{
    Q_OBJECT

public:
    static WareDBMgr *Instance();

    QSharedPointer<WareDbInterface> GetWareDb();
    QSharedPointer<CategoryDbInterface> GetCategoryDb();

    // GetWare, then the item's brand joins its attribute text when the
    // category has a brand attribute; nothing is written.
    bool LoadWare(const QString &clientId, entity::WareDataEntity *ware, bool allSkus);
    // The same through a reader that a loop over many goods keeps; found is
    // false for a missing item.
    bool LoadWare(WareReader &reader, const QString &clientId, entity::WareDataEntity *ware, bool allSkus,
                  bool &found);
    // Appends "aid:brand_id" of the category's brand attribute to the item's
    // attribute text unless that attribute is there; typeCase says how its
    // features' "erpAttType" must match "KZSX".
    void MergeBrand(entity::WareDataEntity *ware, Qt::CaseSensitivity typeCase);
    // The goods checks for the current merchant, over the category database.
    WareValidator GoodsChecks();

private:
    WareDBMgr();
    ~WareDBMgr() override;
    void MergeBrandOfLoaded(entity::WareDataEntity *ware);

    QMutex m_mutex;
    QSharedPointer<WareDbInterface> m_wareDb;
    QSharedPointer<CategoryDbInterface> m_categoryDb;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
