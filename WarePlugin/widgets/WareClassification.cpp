/*
 * Builds a tree of goods classes with shop categories below two of them and keeps a count in each
 * label. A rebuild stops the counting thread, clears the tree, adds the class items and then the
 * categories, and starts the thread again, whose signal carries counts back by class, parent id
 * and category id. Later changes arrive as deltas that are added to the stored counts. Items carry
 * their data under Qt::UserRole, and lookups walk the tree by that data, so item pointers do not
 * outlive a rebuild.
 */
#include "WarePlugin/widgets/WareClassification.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/query/WareClassCondition.h"
#include "WarePlugin/query/WareCountThread.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QHash>
#include <QTreeWidgetItemIterator>

namespace Zentrova {
namespace ware {

namespace {

// Indexed by class value minus one, so the order here has to match the values of WARE_CLASS, and a
// new class needs its label at the same place.
const char *const kClassTreeLabels[] = {
    QT_TRANSLATE_NOOP("Zentrova::ware::WareClassification", "商品模板"),
    QT_TRANSLATE_NOOP("Zentrova::ware::WareClassification", "线上在售商品"),
    QT_TRANSLATE_NOOP("Zentrova::ware::WareClassification", "线上待售商品"),
    QT_TRANSLATE_NOOP("Zentrova::ware::WareClassification", "本地仓库商品"),
    QT_TRANSLATE_NOOP("Zentrova::ware::WareClassification", "本地回收站"),
    QT_TRANSLATE_NOOP("Zentrova::ware::WareClassification", "搜索结果")};

QString ClassTreeText(const QString &name, int count)
{
    return QStringLiteral("%1(%2)").arg(name).arg(count);
}

// For nodes that are no category of the shop: the class items and the ungrouped node. They take
// index -1, where copied categories keep their own.
entity::SellerCatsEntityPtr ClassTreeMarker(qint64 parentId, qint64 cid, const QString &name, bool isParent)
{
    entity::SellerCatsEntityPtr marker(new entity::SellerCatsEntity);
    marker->SetParentId(parentId);
    marker->SetCid(cid);
    marker->SetName(name);
    marker->SetIsParent(isParent);
    marker->SetIndexId(-1);
    return marker;
}

// The tree's own copy, so that a reload of the cache never touches an item.
entity::SellerCatsEntityPtr ClassTreeCopy(const entity::SellerCatsEntity &cat)
{
    entity::SellerCatsEntityPtr copy(new entity::SellerCatsEntity);
    copy->SetCid(cat.GetCid());
    copy->SetParentId(cat.GetParentId());
    copy->SetName(cat.GetName());
    copy->SetIsParent(cat.GetIsParent());
    copy->SetIsOpen(cat.GetIsOpen());
    copy->SetIsHomeShow(cat.GetIsHomeShow());
    copy->SetIndexId(cat.GetIndexId());
    return copy;
}

QTreeWidgetItem *ClassTreeChildWithCid(const QTreeWidgetItem *parent, qint64 cid)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        const WARECLASSDATA_PTR data = WareClassification::ItemData(parent->child(i));
        if (data && data->pSellerCat->GetCid() == cid)
            return parent->child(i);
    }
    return nullptr;
}

void ClassTreeNotFound(WARE_CLASS classType, qint64 parentCid, qint64 cid, const char *what)
{
    ZLOG_ERROR("ware", QStringLiteral("WareClassification::findItem, classType:%1, nParentCid:%2, nCid:%3, %4未找到")
                           .arg(classType)
                           .arg(parentCid)
                           .arg(cid)
                           .arg(QLatin1String(what)));
}

} // namespace

WareClassification::WareClassification(QWidget *parent)
    : QTreeWidget(parent)
{
    setMouseTracking(true);
    m_countThread = new WareCountThread(m_classStatuses, this, false);
    connect(m_countThread, &WareCountThread::classificationCountSignal, this,
            qOverload<WARE_CLASS, qint64, qint64, int>(&WareClassification::setWareClassificationCount));
    connect(CatsLoader::Instance(), &CatsLoader::sigUpdateSellerCatsFinished, this,
            &WareClassification::OnRefreshSellerCats);
    OnRefreshSellerCats();
}

WareClassification::~WareClassification()
{
    // Runs before the members and the tree items are destroyed, so no count is still in progress
    // then.
    StopCounting();
}

WARECLASSDATA_PTR WareClassification::ItemData(const QTreeWidgetItem *item)
{
    // The shop root carries no data and yields a null pointer, as does a null item; the count
    // methods rely on this to skip both.
    return item ? item->data(0, Qt::UserRole).value<WARECLASSDATA_PTR>() : WARECLASSDATA_PTR();
}

QTreeWidgetItem *WareClassification::ItemHolding(const WARECLASSDATA_PTR &data) const
{
    if (!data)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<WareClassification *>(this)); *it; ++it) {
        // Compares the pointers, not the contents, so an equal category under another class does
        // not match.
        if (ItemData(*it) == data)
            return *it;
    }
    return nullptr;
}

void WareClassification::StopCounting()
{
    if (!m_countThread->isRunning())
        return;
    m_countThread->SetStop(true);
    m_countThread->wait();
}

void WareClassification::OnRefreshSellerCats()
{
    StopCounting();
    clear();
    AddClassItems();
    bool ok = false;
    const QList<entity::SellerCatsEntityPtr> cats = CatsLoader::Instance()->GetSellerCats(ok);
    AddSellerCatItems(WARE_CLASS_ONSALE, cats);
    AddSellerCatItems(WARE_CLASS_FORSALE, cats);
    m_countThread->SetSellerCats(cats);
    // The flag is still set from StopCounting when a run was cut short, so it is lowered before
    // the new start.
    m_countThread->SetStop(false);
    m_countThread->start(QThread::InheritPriority);
}

void WareClassification::AddClassItems()
{
    hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    const QString shopName = user ? user->GetShopName() : QString();
    auto *root = new QTreeWidgetItem(QStringList(shopName.isEmpty() ? tr("岚港商城-【店铺名称】") : shopName));
    insertTopLevelItem(0, root);
    for (const WARE_CLASS classType : m_classStatuses.Classes()) {
        const QString label = tr(kClassTreeLabels[classType - 1]);
        QTreeWidgetItem *item = NewItem(
            classType, ClassTreeMarker(WareClassCondition::ClassParent, WareClassCondition::ClassCid, label, true));
        item->setText(0, ClassTreeText(label, 0));
        root->addChild(item);
    }
    expandAll();
    // With the local class current, GetClassItem finds the two online classes by their own items
    // while the categories are added, not by the selection.
    setCurrentItem(ClassItemOf(WARE_CLASS_LOCAL));
    m_curClassType = WARE_CLASS_LOCAL;
}

// A second-level category whose parent is not in the list has no place and is left out.
void WareClassification::AddSellerCatItems(WARE_CLASS classType, const QList<entity::SellerCatsEntityPtr> &cats)
{
    QTreeWidgetItem *classItem = GetClassItem(classType);
    if (!classItem || cats.isEmpty())
        return;
    classItem->addChild(NewItem(classType, ClassTreeMarker(WareClassCondition::TopParent,
                                                          WareClassCondition::UngroupedCid, tr("未分组"), false)));
    // Holds first-level items by cid, so a parent has to come before its children in the list: cid
    // 5 with parent 0 is entered here, then cid 9 with parent 5 goes under it. Second-level items
    // are not entered, which limits the tree to two category levels.
    QHash<qint64, QTreeWidgetItem *> firstLevel;
    for (const entity::SellerCatsEntityPtr &cat : cats) {
        const bool top = cat->GetParentId() == 0;
        QTreeWidgetItem *parent = top ? classItem : firstLevel.value(cat->GetParentId());
        if (!parent)
            continue;
        QTreeWidgetItem *item = NewItem(classType, ClassTreeCopy(*cat));
        parent->addChild(item);
        if (top)
            firstLevel.insert(cat->GetCid(), item);
    }
    classItem->setExpanded(true);
}

QTreeWidgetItem *WareClassification::NewItem(WARE_CLASS classType, const entity::SellerCatsEntityPtr &cat) const
{
    // Fresh data per item keeps the counts of one category apart under the two online classes.
    WARECLASSDATA_PTR data(new WARECLASSDATA);
    data->classType = classType;
    data->pSellerCat = cat;
    auto *item = new QTreeWidgetItem(QStringList(cat->GetName()));
    item->setData(0, Qt::UserRole, QVariant::fromValue(data));
    return item;
}

QTreeWidgetItem *WareClassification::ClassItemOf(WARE_CLASS classType) const
{
    const QTreeWidgetItem *root = topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        const WARECLASSDATA_PTR data = ItemData(root->child(i));
        if (data && data->classType == classType)
            return root->child(i);
    }
    return nullptr;
}

// The two ids give the depth: the ClassParent and ClassCid pair means the class item, TopParent a
// first-level category, and other parents a second-level one. For parent 5 and cid 9 it finds 5
// under the class, then 9 under 5. A miss at a step is logged and returns null, which the count
// methods accept.
QTreeWidgetItem *WareClassification::findItem(WARE_CLASS classType, qint64 nParentCid, qint64 nCid) const
{
    QTreeWidgetItem *classItem = ClassItemOf(classType);
    if (!classItem) {
        ClassTreeNotFound(classType, nParentCid, nCid, "classType");
        return nullptr;
    }
    if (nParentCid == WareClassCondition::ClassParent && nCid == WareClassCondition::ClassCid)
        return classItem;
    const bool firstLevel = nParentCid == WareClassCondition::TopParent;
    QTreeWidgetItem *child = ClassTreeChildWithCid(classItem, firstLevel ? nCid : nParentCid);
    if (!child) {
        ClassTreeNotFound(classType, nParentCid, nCid, "nParentCid");
        return nullptr;
    }
    if (firstLevel)
        return child;
    QTreeWidgetItem *grandChild = ClassTreeChildWithCid(child, nCid);
    if (!grandChild)
        ClassTreeNotFound(classType, nParentCid, nCid, "nCid");
    return grandChild;
}

QTreeWidgetItem *WareClassification::GetClassItem(WARE_CLASS classType) const
{
    // m_curClassType is a remembered value that GetCurrentClassType, SelectClass and a rebuild
    // set; a click alone does not change it in this class.
    if (classType != m_curClassType)
        return ClassItemOf(classType);
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int WareClassification::GetCurrentClassType()
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    // Refreshes the remembered class from the selection. The shop root gives WARE_CLASS_NONE, and
    // with nothing selected the last class stands.
    if (!selected.isEmpty()) {
        const WARECLASSDATA_PTR data = ItemData(selected.first());
        m_curClassType = data ? data->classType : WARE_CLASS_NONE;
    }
    return m_curClassType;
}

bool WareClassification::GetSelectedItemData(WARECLASSDATA_PTR &data) const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (selected.isEmpty())
        return false;
    // For the shop root this is a null pointer although the result is true, so callers have to
    // test data as well.
    data = ItemData(selected.first());
    return true;
}

void WareClassification::SelectClass(WARE_CLASS classType)
{
    // For the class already current this is the selected item, so a chosen category stays chosen.
    QTreeWidgetItem *item = GetClassItem(classType);
    if (!item)
        return;
    setCurrentItem(item);
    m_curClassType = classType;
}

QList<int> WareClassification::GetClassStatuses(WARE_CLASS classType) const
{
    return m_classStatuses.Statuses(classType);
}

bool WareClassification::IsStatusInCurrentClass(int wareStatus)
{
    return m_classStatuses.Contains(GetCurrentClassType(), wareStatus);
}

int WareClassification::GetClassTypeOfStatus(int wareStatus)
{
    return m_classStatuses.ClassOfStatus(wareStatus, GetCurrentClassType());
}

bool WareClassification::IsInSelectedItem(WARE_CLASS classType, const QString &shopCategorys) const
{
    WARECLASSDATA_PTR data;
    if (!GetSelectedItemData(data) || !data || data->classType != classType)
        return false;
    return WareClassCondition::HoldsCategories(data->pSellerCat->GetParentId(), data->pSellerCat->GetCid(),
                                               shopCategorys);
}

void WareClassification::setWareClassificationCount(WARE_CLASS classType, int count)
{
    // In the current class this count lands on the selected item, which may be a category; the
    // four-argument overload addresses an exact item.
    SetItemCount(GetClassItem(classType), count);
}

void WareClassification::setWareClassificationCount(WARE_CLASS classType, qint64 nParentCid, qint64 nCid,
                                                    int nCount)
{
    SetItemCount(findItem(classType, nParentCid, nCid), nCount);
}

// The label comes from the stored name: a name may hold "(" itself.
void WareClassification::SetItemCount(QTreeWidgetItem *item, int count)
{
    const WARECLASSDATA_PTR data = ItemData(item);
    if (!data)
        return;
    data->nCount = count;
    item->setText(0, ClassTreeText(data->pSellerCat->GetName(), count));
}

void WareClassification::AddItemCount(QTreeWidgetItem *item, int delta)
{
    const WARECLASSDATA_PTR data = ItemData(item);
    if (!data || data->classType == WARE_CLASS_NONE)
        return;
    // A count of 3 with delta -5 gives -2, which is logged and shown as 0.
    int count = data->nCount + delta;
    if (count < 0) {
        ZLOG_INFO("ware", tr("商品类别计数错误！"));
        count = 0;
    }
    SetItemCount(item, count);
    ZLOG_DEBUG("contol", item->text(0));
}

void WareClassification::AddClassCount(WARE_CLASS classType, const QString &shopCategorys, int delta)
{
    AddItemCount(findItem(classType, WareClassCondition::ClassParent, WareClassCondition::ClassCid), delta);
    // Only the two online classes have category items below them.
    if (classType != WARE_CLASS_ONSALE && classType != WARE_CLASS_FORSALE)
        return;
    if (shopCategorys.isEmpty()) {
        AddItemCount(findItem(classType, WareClassCondition::TopParent, WareClassCondition::UngroupedCid), delta);
        return;
    }
    // Maps a first-level id to the ids below it. With 5 mapped to 5 and 9 and a delta of 1, the
    // class, item 5 and item 9 rise by one each; the 5 in its own list is skipped so that it is
    // not counted twice.
    QMap<qint64, QList<qint64>> parents;
    CatsLoader::Instance()->ParseSellerCatsIds(shopCategorys, parents);
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        AddItemCount(findItem(classType, WareClassCondition::TopParent, it.key()), delta);
        for (const qint64 child : it.value()) {
            if (child != it.key())
                AddItemCount(findItem(classType, it.key(), child), delta);
        }
    }
}

void WareClassification::MoveWareCount(WARE_CLASS from, WARE_CLASS to, const QString &fromCategorys,
                                       const QString &toCategorys)
{
    // WARE_CLASS_NONE on one side turns the move into a plain addition or removal. A change of
    // categories within one class takes one off and adds one again, so a class count above zero
    // ends where it was.
    if (from == to && fromCategorys == toCategorys)
        return;
    if (from != WARE_CLASS_NONE)
        AddClassCount(from, fromCategorys, -1);
    if (to != WARE_CLASS_NONE)
        AddClassCount(to, toCategorys, 1);
}

void WareClassification::MoveClassCount(WARE_CLASS from, WARE_CLASS to, int n)
{
    // Moves n at once without regard to categories: GetClassItem chooses the items, so the current
    // class is changed at its selected item.
    if (from != WARE_CLASS_NONE)
        AddItemCount(GetClassItem(from), -n);
    if (to != WARE_CLASS_NONE)
        AddItemCount(GetClassItem(to), n);
}

} // namespace ware
} // namespace Zentrova
