/*
 * Fills the tree with the cached categories and reports the one the user picks. ShowForCategory
 * resets the widgets, builds the tree and then wires the signals. BuildTree stores the category
 * entity in its tree item, and CategoryOf reads it back when a choice has to be judged. A change
 * of selection, by click or by the base class's search, rewrites the path line and switches OK.
 * GetSelectedCategory takes its answer from the tree's current item and that path line.
 */
#include "WarePlugin/dialogs/CatsBrowserDlg.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "common/core/ui/ParentDialog.h"
#include "common/utils/ZLog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <new>

namespace Zentrova {
namespace ware {

namespace {

const int kNoCategoriesMessageMs = 300000;
const int kCategoryRole = Qt::UserRole;
// A level 3 item has two ancestors, so a tree built here never reaches this cap.
const int kPathAncestors = 3;

} // namespace

CatsBrowserDlg::CatsBrowserDlg(QWidget *parent)
    : CatsDlgInterface(parent)
{
    setWindowTitle(tr("岚港分类"));
}

void CatsBrowserDlg::InitDialog()
{
    CatsDlgInterface::InitDialog();
    label->setText(tr("输入部分岚港类目名称进行查找"));
    m_CatsTreeWidget->setRootIsDecorated(true);
}

void CatsBrowserDlg::InitConnections()
{
    CatsDlgInterface::InitConnections();
    // ShowForCategory can run again on the same dialog; without Qt::UniqueConnection a click would
    // then call its slot twice.
    connect(m_OkBtn, &QPushButton::clicked, this, &CatsBrowserDlg::OnOkBtnClicked, Qt::UniqueConnection);
    connect(m_CatsTreeWidget, &QTreeWidget::itemSelectionChanged, this, &CatsBrowserDlg::OnItemSelectionChanged,
            Qt::UniqueConnection);
    connect(m_CatsTreeWidget, &QTreeWidget::itemDoubleClicked, this, &CatsBrowserDlg::OnDoubleClickedItem,
            Qt::UniqueConnection);
}

// Connections come last, so building fires no selection signal.
void CatsBrowserDlg::ShowForCategory(qint64 cid)
{
    InitDialog();
    BuildTree(cid);
    InitConnections();
}

void CatsBrowserDlg::BuildTree(qint64 cid)
{
    bool ok = false;
    const QList<entity::VenderShopCategoryEntityPtr> cats = CatsLoader::Instance()->GetVenderCats(ok);
    if (!ok || cats.isEmpty()) {
        ShowMessage(tr("类目数据为空，请更新类目！"), kNoCategoriesMessageMs);
        return;
    }
    // With cid 0 and a first category of id 12 the target is 12. A target that is not in the list
    // preselects nothing.
    const qint64 target = cid <= 0 ? cats.first()->GetId() : cid;
    m_CatsTreeWidget->clear();
    // Holds only categories already placed, so a parent has to come before its children in the
    // list.
    QMap<qint64, QTreeWidgetItem *> parents;
    for (const entity::VenderShopCategoryEntityPtr &cat : cats) {
        if (cat->GetLev() < 1 || cat->GetLev() > 3) {
            ZLOG_ERROR("ware", tr("类目cid=%1的层级未知").arg(cat->GetId()));
            return;
        }
        auto *item = new (std::nothrow) QTreeWidgetItem(QStringList(cat->GetName()));
        if (!item) {
            ZLOG_ERROR("ware", tr("QTreeWidgetItem内存分配错误"));
            return;
        }
        item->setData(0, kCategoryRole, QVariant::fromValue(cat));
        // The tree takes ownership only when PlaceItem returns true; a refused item still belongs
        // to this loop.
        if (!PlaceItem(item, cat, parents))
            delete item;
        else if (cat->GetId() == target)
            Preselect(item, cat);
    }
}

// Levels 2 and 3 hang below their parent; without one they are left out,
// and so are the children of a left-out level 2.
bool CatsBrowserDlg::PlaceItem(QTreeWidgetItem *item, const entity::VenderShopCategoryEntityPtr &cat,
                               QMap<qint64, QTreeWidgetItem *> &parents)
{
    if (cat->GetLev() == 1) {
        m_CatsTreeWidget->addTopLevelItem(item);
        parents.insert(cat->GetId(), item);
        return true;
    }
    // Example: with 10 placed at level 1, a level 2 category 20 with Fid 10 hangs below it, while
    // one with Fid 11 gets a null parent here and is refused.
    QTreeWidgetItem *parent = parents.value(cat->GetFid());
    if (!parent)
        return false;
    parent->addChild(item);
    if (cat->GetLev() == 2)
        parents.insert(cat->GetId(), item);
    return true;
}

// Sets the path line and OK directly, because on the first showing OnItemSelectionChanged is not
// connected yet.
void CatsBrowserDlg::Preselect(QTreeWidgetItem *item, const entity::VenderShopCategoryEntityPtr &cat)
{
    item->setSelected(true);
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    m_CurrSelectedCats->setText(PathOf(item));
    if (IsSelectable(cat))
        m_OkBtn->setEnabled(true);
}

bool CatsBrowserDlg::GetSelectedCategory(QString &name, qint64 &id)
{
    // On false, name and id keep the caller's values.
    const entity::VenderShopCategoryEntityPtr cat = CategoryOf(m_CatsTreeWidget->currentItem());
    if (!cat || !IsSelectable(cat))
        return false;
    name = m_CurrSelectedCats->text();
    id = cat->GetId();
    return true;
}

void CatsBrowserDlg::OnOkBtnClicked()
{
    core::ui::AcceptParentDialog(this);
}

// Search steps arrive here too, since MoveTo in the base class changes the tree's current item.
void CatsBrowserDlg::OnItemSelectionChanged()
{
    const QTreeWidgetItem *item = m_CatsTreeWidget->currentItem();
    if (!item)
        return;
    m_CurrSelectedCats->setText(PathOf(item));
    if (const entity::VenderShopCategoryEntityPtr cat = CategoryOf(item))
        m_OkBtn->setEnabled(IsSelectable(cat));
}

// Only an item without children accepts the dialog; on others a double click keeps the tree's
// default of expanding or collapsing.
void CatsBrowserDlg::OnDoubleClickedItem(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (item && item->childCount() == 0)
        OnOkBtnClicked();
}

entity::VenderShopCategoryEntityPtr CatsBrowserDlg::CategoryOf(const QTreeWidgetItem *item)
{
    if (!item)
        return {};
    return item->data(0, kCategoryRole).value<entity::VenderShopCategoryEntityPtr>();
}

QString CatsBrowserDlg::PathOf(const QTreeWidgetItem *item)
{
    // Prepending while climbing puts the root first: C below B below A gives A>>B>>C.
    QStringList path(item->text(0));
    const QTreeWidgetItem *up = item->parent();
    for (int i = 0; up && i < kPathAncestors; ++i, up = up->parent())
        path.prepend(up->text(0));
    return path.join(QStringLiteral(">>"));
}

// Level 3 may be chosen whatever its parent flag says; levels 1 and 2 need the flag at 0, so a
// level 2 category with flag 1 is refused. cat must not be null.
bool CatsBrowserDlg::IsSelectable(const entity::VenderShopCategoryEntityPtr &cat)
{
    return cat->GetIsParent() == 0 || cat->GetLev() == 3;
}

} // namespace ware
} // namespace Zentrova
