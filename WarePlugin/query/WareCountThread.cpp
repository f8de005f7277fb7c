/*
 * Counts goods on a worker thread and emits a signal for each count that succeeds. CountClass
 * builds a class's status condition once and reuses it for the class, its ungrouped goods and its
 * seller categories. The stop flag is read between classes and between categories, so a query
 * already running finishes first.
 */
#include "WarePlugin/query/WareCountThread.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/query/WareClassCondition.h"

namespace Zentrova {
namespace ware {

WareCountThread::WareCountThread(const WareClassStatuses &classes, QObject *parent, bool skipSearchClass)
    : QThread(parent)
    , m_classes(classes)
    , m_skipSearchClass(skipSearchClass)
{
    entity::RegisterWareMetaTypes();
}

WareCountThread::~WareCountThread()
{
    // Destroying a running QThread is fatal in Qt, and run still uses the members, so the
    // destructor requests the stop and blocks until the thread ends.
    if (isRunning()) {
        SetStop(true);
        wait();
    }
}

void WareCountThread::SetStop(bool stop)
{
    QMutexLocker lock(&m_mutex);
    m_stop = stop;
}

void WareCountThread::SetSellerCats(const QList<entity::SellerCatsEntityPtr> &cats)
{
    // Written without the mutex, which guards only m_stop; run reads the list unlocked too.
    m_sellerCats = cats;
}

bool WareCountThread::StopRequested()
{
    QMutexLocker lock(&m_mutex);
    return m_stop;
}

void WareCountThread::run()
{
    for (const WARE_CLASS classType : m_classes.Classes()) {
        if (StopRequested() || !CountClass(classType))
            return;
    }
}

bool WareCountThread::CountClass(WARE_CLASS classType)
{
    // No query runs for the search result: its item is reported as 0, or not at all with
    // m_skipSearchClass, and the pass goes on.
    if (classType == WARE_CLASS_SEARCH) {
        if (!m_skipSearchClass)
            emit classificationCountSignal(classType, WareClassCondition::ClassParent, WareClassCondition::ClassCid, 0);
        return true;
    }
    WareQuery statuses;
    if (!WareClassCondition::Statuses(m_classes.Statuses(classType), [this] { return StopRequested(); }, statuses))
        return false;
    Report(classType, WareClassCondition::ClassParent, WareClassCondition::ClassCid,
           WareClassCondition::ClassItem(statuses));
    // The other classes end here with true, since false would end the whole pass.
    if (classType != WARE_CLASS_ONSALE && classType != WARE_CLASS_FORSALE)
        return true;
    Report(classType, WareClassCondition::TopParent, WareClassCondition::UngroupedCid,
           WareClassCondition::Ungrouped(statuses));
    return CountSellerCats(classType, statuses);
}

bool WareCountThread::CountSellerCats(WARE_CLASS classType, const WareQuery &statuses)
{
    for (const entity::SellerCatsEntityPtr &cat : qAsConst(m_sellerCats)) {
        if (StopRequested())
            return false;
        // Parent id 0 marks a first-level category, reported under TopParent; a category 34 with
        // parent 12 is reported as (12, 34).
        if (cat->GetParentId() != 0)
            Report(classType, cat->GetParentId(), cat->GetCid(),
                   WareClassCondition::SecondLevel(statuses, cat->GetParentId(), cat->GetCid()));
        else
            Report(classType, WareClassCondition::TopParent, cat->GetCid(),
                   WareClassCondition::FirstLevel(statuses, cat->GetCid()));
    }
    return true;
}

// A failed count leaves the item as it was.
void WareCountThread::Report(WARE_CLASS classType, qint64 parentCid, qint64 cid, const WareQuery &condition)
{
    const WareQuery count =
        WareQuery(QStringLiteral("SELECT COUNT(client_id) FROM ware_data WHERE ")).Append(condition);
    int value = 0;
    if (database::WareDBMgr::Instance()->GetWareDb()->QueryInt(count.Text(), value, count.Values()))
        emit classificationCountSignal(classType, parentCid, cid, value);
}

} // namespace ware
} // namespace Zentrova
