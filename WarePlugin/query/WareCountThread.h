#pragma once

#include "WarePlugin/Database/entity/SellerCatsEntity.h"
#include "WarePlugin/core/WARE_CLASS.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "WarePlugin/query/WareQuery.h"

#include <QList>
#include <QMutex>
#include <QThread>

namespace Zentrova {
namespace ware {

// Counts the local goods of every class-tree item in the background and
// reports each count. It reads the goods database on a connection of its
// own thread and the seller categories from a copy handed over before it
// starts, never from the shared category cache.
class WareCountThread : public QThread
{
    Q_OBJECT

public:
    WareCountThread(const WareClassStatuses &classes, QObject *parent, bool skipSearchClass);
    ~WareCountThread() override;

    void SetStop(bool stop);
    // The categories of the next pass; set while the thread does not run.
    void SetSellerCats(const QList<entity::SellerCatsEntityPtr> &cats);
    virtual bool StopRequested();

signals:
    // (nParentCid, nCid) are the item's markers (WareClassCondition), as the
    // tree's findItem reads them.
    void classificationCountSignal(WARE_CLASS classType, qint64 nParentCid, qint64 nCid, int nCount);

protected:
    void run() override;

private:
    // false when the pass must end.
    bool CountClass(WARE_CLASS classType);
    bool CountSellerCats(WARE_CLASS classType, const WareQuery &statuses);
    void Report(WARE_CLASS classType, qint64 parentCid, qint64 cid, const WareQuery &condition);

    const WareClassStatuses m_classes;
    const bool m_skipSearchClass;
    bool m_stop = false;
    QMutex m_mutex;
    QList<entity::SellerCatsEntityPtr> m_sellerCats;
};

} // namespace ware
} // namespace Zentrova
