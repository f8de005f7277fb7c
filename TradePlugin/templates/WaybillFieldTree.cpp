/*
 * Fills a tree widget with groups and their fields and looks fields up by the keys stored as user
 * data. Build makes the nodes, FieldsOf picks a group's fields without the drag node, and the
 * lookups and check routines all go through it. Ticking a field emits the widget's itemChanged, so
 * a caller that doesn't want its handler to run has to disconnect it first.
 */
#include "TradePlugin/templates/WaybillFieldTree.h"

#include "TradePlugin/templatefiles/WaybillFieldCatalogue.h"

#include <QTreeWidget>

namespace Zentrova {
namespace trade {

namespace {

const int kBoldWeight = 75;

// The node is built outside any tree, so setting its data and check states emits no itemChanged.
// The caller takes it over, and its children belong to it.
QTreeWidgetItem *GroupNode(const WaybillFieldCatalogue::TreeGroup &group)
{
    auto *node = new QTreeWidgetItem(QStringList{group.caption});
    node->setData(0, Qt::UserRole, group.key);
    QFont font = node->font(0);
    font.setWeight(kBoldWeight);
    node->setFont(0, font);
    for (const QPair<QString, QString> &field : group.fields) {
        auto *child = new QTreeWidgetItem(node, QStringList{field.second});
        child->setData(0, Qt::UserRole, field.first);
        child->setCheckState(0, Qt::Unchecked);
    }
    if (group.customTextNode) {
        // No check state is set here, so this node shows no box, unlike the fields above.
        auto *drag = new QTreeWidgetItem(node, QStringList{WaybillFieldCatalogue::CustomTextNodeCaption()});
        drag->setData(0, Qt::UserRole, WaybillFieldCatalogue::CustomTextNodeData);
        drag->setToolTip(0, WaybillFieldCatalogue::CustomTextNodeToolTip());
    }
    return node;
}

bool IsDragNode(const QTreeWidgetItem *node)
{
    // The drag node's user data is an integer while the fields' keys are strings, so the stored
    // type tells them apart. A field key stored as an int would drop out of every lookup.
    return node->data(0, Qt::UserRole).type() == QVariant::Int;
}

} // namespace

WaybillFieldTree::WaybillFieldTree(QTreeWidget *tree)
    : m_tree(tree)
{
}

void WaybillFieldTree::Build(int userType)
{
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabel(WaybillFieldCatalogue::TreeHeader());
    m_tree->setEditTriggers(QAbstractItemView::SelectedClicked);
    // Deletes the old nodes, so node pointers taken before a rebuild must not be used after it.
    m_tree->clear();
    for (const WaybillFieldCatalogue::TreeGroup &group : WaybillFieldCatalogue::Tree(userType))
        m_tree->addTopLevelItem(GroupNode(group));
    m_tree->setRootIsDecorated(false);
    m_tree->expandAll();
}

QList<QTreeWidgetItem *> WaybillFieldTree::GroupNodes() const
{
    QList<QTreeWidgetItem *> groups;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        groups.append(m_tree->topLevelItem(i));
    return groups;
}

QList<QTreeWidgetItem *> WaybillFieldTree::FieldsOf(QTreeWidgetItem *group)
{
    QList<QTreeWidgetItem *> fields;
    for (int i = 0; i < group->childCount(); ++i) {
        if (!IsDragNode(group->child(i)))
            fields.append(group->child(i));
    }
    return fields;
}

// Returns null when the group has no such key; of duplicates the first in tree order wins.
QTreeWidgetItem *WaybillFieldTree::FieldOf(QTreeWidgetItem *group, const QString &key)
{
    for (QTreeWidgetItem *field : FieldsOf(group)) {
        if (field->data(0, Qt::UserRole).toString() == key)
            return field;
    }
    return nullptr;
}

void WaybillFieldTree::SetAllFieldChecks(Qt::CheckState state)
{
    for (QTreeWidgetItem *group : GroupNodes()) {
        // Going through FieldsOf matters here: setting a check state on the drag node would give
        // it a box.
        for (QTreeWidgetItem *field : FieldsOf(group))
            field->setCheckState(0, state);
    }
}

void WaybillFieldTree::SetFieldCheck(QTreeWidgetItem *group, const QString &key, Qt::CheckState state)
{
    // A null group and an unknown key are both passed over without effect.
    if (QTreeWidgetItem *field = group ? FieldOf(group, key) : nullptr)
        field->setCheckState(0, state);
}

// A key found in two groups gives two nodes, an unknown key an empty list.
QList<QTreeWidgetItem *> WaybillFieldTree::FieldNodes(const QString &key) const
{
    QList<QTreeWidgetItem *> fields;
    for (QTreeWidgetItem *group : GroupNodes()) {
        if (QTreeWidgetItem *field = FieldOf(group, key))
            fields.append(field);
    }
    return fields;
}

} // namespace trade
} // namespace Zentrova
