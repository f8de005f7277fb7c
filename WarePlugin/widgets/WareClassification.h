#pragma once

#include "WarePlugin/core/WARE_CLASS.h"
#include "WarePlugin/query/WARECLASSDATA.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "WarePlugin/query/WareQuery.h"

#include <QTreeWidget>

namespace Zentrova {
namespace ware {

class WareCountThread;

// The goods classes under the shop, the shop's own categories under the two
// online classes, each with its count. The counts come from a counting
// thread after every rebuild and from the main window's moves.
class WareClassification : public QTreeWidget
{
    Q_OBJECT

public:
    explicit WareClassification(QWidget *parent = nullptr);
    ~WareClassification() override;

    QTreeWidgetItem *findItem(WARE_CLASS classType, qint64 nParentCid, qint64 nCid) const;
    // The selected item for the current class, else the class's own item.
    QTreeWidgetItem *GetClassItem(WARE_CLASS classType) const;
    int GetCurrentClassType();
    bool GetSelectedItemData(WARECLASSDATA_PTR &data) const;
    void SelectClass(WARE_CLASS classType);
    QList<int> GetClassStatuses(WARE_CLASS classType) const;
    bool IsStatusInCurrentClass(int wareStatus);
    int GetClassTypeOfStatus(int wareStatus);
    bool IsInSelectedItem(WARE_CLASS classType, const QString &shopCategorys) const;

    void AddItemCount(QTreeWidgetItem *item, int delta);
    void AddClassCount(WARE_CLASS classType, const QString &shopCategorys, int delta);
    void MoveWareCount(WARE_CLASS from, WARE_CLASS to, const QString &fromCategorys, const QString &toCategorys);
    void MoveClassCount(WARE_CLASS from, WARE_CLASS to, int n);

    static WARECLASSDATA_PTR ItemData(const QTreeWidgetItem *item);
    // The item holding data; none once a rebuild has replaced it.
    QTreeWidgetItem *ItemHolding(const WARECLASSDATA_PTR &data) const;

    // The last search statement, listed as the search result; the main
    // window reads and writes both directly.
    WareQuery m_searchCondition;
    int m_searchSortColumn = 2;

public slots:
    void setWareClassificationCount(WARE_CLASS classType, int count);
    void setWareClassificationCount(WARE_CLASS classType, qint64 nParentCid, qint64 nCid, int nCount);
    void OnRefreshSellerCats();

private:
    void StopCounting();
    void AddClassItems();
    void AddSellerCatItems(WARE_CLASS classType, const QList<entity::SellerCatsEntityPtr> &cats);
    QTreeWidgetItem *NewItem(WARE_CLASS classType, const entity::SellerCatsEntityPtr &cat) const;
    QTreeWidgetItem *ClassItemOf(WARE_CLASS classType) const;
    void SetItemCount(QTreeWidgetItem *item, int count);

    const WareClassStatuses m_classStatuses;
    int m_curClassType = WARE_CLASS_NONE;
    WareCountThread *m_countThread = nullptr;
};

} // namespace ware
} // namespace Zentrova
