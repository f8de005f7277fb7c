/*
 * Shows the shop categories as a tree of check boxes and turns the checked ones into a value. Each
 * tree item carries its category under Qt::UserRole, which leads back from a box to its entity.
 * OnItemChanged keeps the two levels in step: a parent's state goes down to its children, a
 * child's goes up to its parent. CheckInput and GetModifiedValue rely on that agreement and walk
 * the tree by the same rules, so the number checked equals the number of choices built.
 */
#include "WarePlugin/BatchEditerUi/ShopCategoryBatchEditPage.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"
#include "WarePlugin/BatchEditer/ShopCategoryValue.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "common/core/ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QTreeWidget>

namespace Zentrova {
namespace ware {

namespace {

// An item without a stored category yields a default-constructed pointer, which OnItemChanged
// tests before use.
entity::SellerCatsEntityPtr CategoryOf(const QTreeWidgetItem *item, int column = 0)
{
    return item->data(column, Qt::UserRole).value<entity::SellerCatsEntityPtr>();
}

QTreeWidgetItem *NewCategoryItem(const entity::SellerCatsEntityPtr &cat)
{
    auto *item = new QTreeWidgetItem(QStringList(cat->GetName()));
    item->setData(0, Qt::UserRole, QVariant::fromValue(cat));
    // Needed even for the unchecked state: a tree item shows a check box only once it has a check
    // state.
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

} // namespace

ShopCategoryBatchEditPage::ShopCategoryBatchEditPage(QWidget *parent)
    : WareBatchEditPage(parent)
{
    SetupUi();
    InitCategoryTree();
}

void ShopCategoryBatchEditPage::SetupUi()
{
    setObjectName(QStringLiteral("ShopCategoryBatchEditPage"));
    auto *groupBox = core::ui::Named(new QGroupBox(this), "groupBox");
    groupBox->setTitle(tr("将选中商品的店内分类设置为"));
    treeWidget = core::ui::Named(new QTreeWidget(groupBox), "treeWidget");
    treeWidget->setColumnCount(1);
    treeWidget->headerItem()->setText(0, QStringLiteral("1"));
    auto *row = form::NamedLayout<QHBoxLayout>("horizontalLayout_2", 6, 11);
    groupBox->setLayout(row);
    row->addWidget(treeWidget);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *outer = form::NamedLayout<QHBoxLayout>("horizontalLayout", 6, 0);
    setLayout(outer);
    outer->addWidget(groupBox);
}

// Two levels only: the cache's order (parent id, then index) puts every top
// level in place before its children and keeps siblings in index order.
void ShopCategoryBatchEditPage::InitCategoryTree()
{
    treeWidget->setHeaderHidden(true);
    bool ok = false;
    const QList<entity::SellerCatsEntityPtr> cats = CatsLoader::Instance()->GetSellerCats(ok);
    // After a failed load the tree stays empty and the slot unconnected, so the count in
    // CheckInput is 0 and the chosen list is empty.
    if (!ok)
        return;
    for (const ShopCategoryNode &node : ShopCategoryValue::Arrange(cats)) {
        QTreeWidgetItem *top = NewCategoryItem(node.category);
        for (const entity::SellerCatsEntityPtr &child : node.children)
            top->addChild(NewCategoryItem(child));
        treeWidget->addTopLevelItem(top);
    }
    treeWidget->expandAll();
    // Hooked up last, so that filling the tree isn't reported as a change.
    ConnectItemChanged(true);
}

void ShopCategoryBatchEditPage::ConnectItemChanged(bool on)
{
    // Calls must alternate between true and false: a second connect in a row would make the slot
    // run twice for each change.
    if (on)
        connect(treeWidget, &QTreeWidget::itemChanged, this, &ShopCategoryBatchEditPage::OnItemChanged);
    else
        disconnect(treeWidget, &QTreeWidget::itemChanged, this, &ShopCategoryBatchEditPage::OnItemChanged);
}

// The states set here would call this slot again; it is unhooked meanwhile.
void ShopCategoryBatchEditPage::OnItemChanged(QTreeWidgetItem *item, int column)
{
    ConnectItemChanged(false);
    const entity::SellerCatsEntityPtr cat = CategoryOf(item, column);
    // Parent id 0 marks a top level. Any state but Unchecked goes down as Checked, so a parent
    // never hands PartiallyChecked to its children.
    if (cat && cat->GetParentId() == 0)
        CheckChildren(item, item->checkState(0) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
    else if (cat && item->parent())
        FollowChildren(item->parent());
    emit ChangedSignals(true);
    ConnectItemChanged(true);
}

void ShopCategoryBatchEditPage::CheckChildren(QTreeWidgetItem *parent, Qt::CheckState state)
{
    for (int i = 0; i < parent->childCount(); ++i)
        parent->child(i)->setCheckState(0, state);
}

void ShopCategoryBatchEditPage::FollowChildren(QTreeWidgetItem *parent)
{
    int checked = 0;
    for (int i = 0; i < parent->childCount(); ++i)
        checked += parent->child(i)->checkState(0) == Qt::Checked ? 1 : 0;
    // With three children, three checked give Checked, one or two PartiallyChecked, none
    // Unchecked. The caller comes from a changed child, so there is at least one and 0 == 0 can't
    // occur.
    if (checked == parent->childCount())
        parent->setCheckState(0, Qt::Checked);
    else
        parent->setCheckState(0, checked == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

bool ShopCategoryBatchEditPage::CheckInput(QString &errorMsg)
{
    int count = 0;
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = treeWidget->topLevelItem(i);
        // Skipping is enough here, because FollowChildren leaves a parent unchecked only when none
        // of its children is checked.
        if (top->checkState(0) == Qt::Unchecked)
            continue;
        // A top level counts itself only if it has no children; otherwise just its checked
        // children count. Two checked out of three add 2, not 3.
        if (top->childCount() == 0)
            ++count;
        for (int c = 0; c < top->childCount(); ++c)
            count += top->child(c)->checkState(0) == Qt::Checked ? 1 : 0;
    }
    return ShopCategoryValue::CheckCount(count, errorMsg);
}

QVariant ShopCategoryBatchEditPage::GetModifiedValue(const QVariant &) const
{
    QList<ShopCategoryChoice> chosen;
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = treeWidget->topLevelItem(i);
        if (top->checkState(0) == Qt::Unchecked)
            continue;
        const entity::SellerCatsEntityPtr parent = CategoryOf(top);
        // A top level without children is its own choice, so it fills both places of the pair.
        if (top->childCount() == 0)
            chosen.append({parent, parent});
        for (int c = 0; c < top->childCount(); ++c) {
            // Reached for partially checked parents too, which pass the test above; the parent
            // goes along with each chosen child.
            if (top->child(c)->checkState(0) == Qt::Checked)
                chosen.append({parent, CategoryOf(top->child(c))});
        }
    }
    return ShopCategoryValue::Build(chosen);
}

void ShopCategoryBatchEditPage::SetPageEnabled(bool bEnable)
{
    // Blocks input only: the check states stay and are still read by GetModifiedValue.
    treeWidget->setEnabled(bEnable);
}

} // namespace ware
} // namespace Zentrova
