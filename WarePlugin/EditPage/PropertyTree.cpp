/*
 * Shows properties as rows of a two-column tree. The name item in column 0 is the handle callers
 * keep and holds the kind and frame colour; the item beside it holds the value, and a check list
 * has its entries as child rows. Changes normally travel from the model's dataChanged through
 * OnDataChanged to ValueChangedSignal. Inside SetValuesTogether the model is silent, so the
 * setters record the changes themselves and one ValuesChangedSignal reports them at the end.
 */
#include "WarePlugin/EditPage/PropertyTree.h"

#include "WarePlugin/EditPage/PropertyTreeDelegate.h"

#include <QHash>
#include <QHeaderView>
#include <QSignalBlocker>

namespace Zentrova {
namespace ware {

namespace {

const int kPropertyNameWidth = 180;

QStandardItem *PropertyReadOnlyItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    // A QStandardItem is editable by default; setting the flags whole takes that away.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

PropertyTree::PropertyTree(QWidget *parent)
    : QTreeView(parent)
{
    m_model.setHorizontalHeaderLabels({tr("属性"), tr("值")});
    setModel(&m_model);
    setItemDelegate(new PropertyTreeDelegate(this));
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(false);
    // Each trigger may open an editor, but only on cells with the editable flag, which AddRow
    // gives to choice and text values.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    header()->setStretchLastSection(true);
    header()->resizeSection(0, kPropertyNameWidth);
    connect(&m_model, &QStandardItemModel::dataChanged, this, &PropertyTree::OnDataChanged);
}

PropertyTree::Property PropertyTree::AddRow(Property parent, Kind kind, const QString &name, const QIcon &icon)
{
    QStandardItem *nameItem = PropertyReadOnlyItem(name);
    nameItem->setIcon(icon);
    nameItem->setData(kind, KindRole);
    QStandardItem *value = PropertyReadOnlyItem(QString());
    // A check list's value cell stays read-only, as it merely shows the names of the checked
    // entries.
    if (kind == ChoiceKind || kind == TextKind)
        value->setFlags(value->flags() | Qt::ItemIsEditable);
    QStandardItem *under = parent ? parent : m_model.invisibleRootItem();
    // The model owns both items from here on. ValueItem relies on the value standing in column 1
    // of the same row.
    under->appendRow({nameItem, value});
    return nameItem;
}

PropertyTree::Property PropertyTree::AddGroup(const QString &name)
{
    Property group = AddRow(nullptr, GroupKind, name, QIcon());
    QFont bold = font();
    bold.setBold(true);
    group->setFont(bold);
    // Shaded as a row without a value of its own.
    group->setBackground(palette().window());
    // The empty parent index fits because groups are added at the top level only.
    setFirstColumnSpanned(group->row(), QModelIndex(), true);
    return group;
}

PropertyTree::Property PropertyTree::AddChoice(Property parent, const QString &name, const QIcon &icon,
                                               const QStringList &names, const QList<qint64> &ids)
{
    Property property = AddRow(parent, ChoiceKind, name, icon);
    QStandardItem *value = ValueItem(property);
    value->setData(names, NamesRole);
    value->setData(QVariant::fromValue(ids), IdsRole);
    // The row is already in the model, so this first write counts as a change: ValueChangedSignal
    // goes out before the caller has the new property.
    value->setData(0, EntryRole);
    value->setText(names.value(0));
    return property;
}

PropertyTree::Property PropertyTree::AddMultiChoice(Property parent, const QString &name, const QIcon &icon,
                                                    const QStringList &names, const QList<qint64> &ids)
{
    Property property = AddRow(parent, MultiChoiceKind, name, icon);
    // Stops at the shorter list, so an entry always has both a name and an id.
    for (int i = 0; i < names.size() && i < ids.size(); ++i) {
        auto *entry = new QStandardItem(names.at(i));
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
        // The entry gets an id but no KindRole, which is how PropertyAt tells it from a property.
        entry->setData(ids.at(i), IdRole);
        property->appendRow({entry, PropertyReadOnlyItem(QString())});
    }
    return property;
}

PropertyTree::Property PropertyTree::AddText(Property parent, const QString &name, const QIcon &icon,
                                             const QString &pattern)
{
    Property property = AddRow(parent, TextKind, name, icon);
    ValueItem(property)->setData(pattern, PatternRole);
    return property;
}

void PropertyTree::Clear()
{
    // Removes the rows only, as QStandardItemModel::clear would drop the column headers too.
    // Property pointers handed out earlier are invalid afterwards.
    m_model.removeRows(0, m_model.rowCount());
}

PropertyTree::Kind PropertyTree::KindOf(Property property)
{
    return Kind(property->data(KindRole).toInt());
}

QStandardItem *PropertyTree::ValueItem(Property property) const
{
    // QStandardItem::parent() is null for a top-level row, whose cells are reached through the
    // invisible root.
    QStandardItem *parent = property->parent() ? property->parent() : m_model.invisibleRootItem();
    return parent->child(property->row(), 1);
}

QModelIndex PropertyTree::ValueIndex(Property property) const
{
    return ValueItem(property)->index();
}

PropertyTree::Property PropertyTree::PropertyAt(const QModelIndex &index) const
{
    QStandardItem *item = m_model.itemFromIndex(index.siblingAtColumn(0));
    // Accepts an index in either column and gives null for a check list's entries.
    return item && item->data(KindRole).isValid() ? item : nullptr;
}

void PropertyTree::SetCurrentEntry(Property property, int entry)
{
    QStandardItem *value = ValueItem(property);
    const QStringList names = value->data(NamesRole).toStringList();
    // An entry out of range falls back to the first one: with three names, both -1 and 3 become 0.
    if (entry < 0 || entry >= names.size())
        entry = 0;
    // Compared before the write, which would make the two equal.
    const bool changed = value->data(EntryRole).toInt() != entry;
    value->setData(entry, EntryRole);
    value->setText(names.value(entry));
    // Outside a batch the model's own dataChanged already reports the new entry; a call here would
    // report it twice.
    if (changed && m_together)
        ValueChanged(property, value);
}

int PropertyTree::CurrentEntry(Property property) const
{
    return ValueItem(property)->data(EntryRole).toInt();
}

qint64 PropertyTree::CurrentId(Property property) const
{
    // With no ids, or an entry beyond them, the result is 0.
    return ValueItem(property)->data(IdsRole).value<QList<qint64>>().value(CurrentEntry(property));
}

QStringList PropertyTree::EntryNames(Property property) const
{
    return ValueItem(property)->data(NamesRole).toStringList();
}

// One signal for the whole list, however many entries change.
void PropertyTree::SetChecked(Property property, const QVector<bool> &checked)
{
    bool changed = false;
    // Keeps OnDataChanged from reporting each entry while the loop runs.
    m_settingChecks = true;
    for (int i = 0; i < property->rowCount(); ++i) {
        QStandardItem *entry = property->child(i);
        // Entries beyond the end of checked read as false and are unchecked.
        const Qt::CheckState state = checked.value(i) ? Qt::Checked : Qt::Unchecked;
        if (entry->checkState() == state)
            continue;
        changed = true;
        entry->setCheckState(state);
        // The blocked model cannot tell the view about this check box, so the cell is noted for
        // SetValuesTogether.
        if (m_together)
            m_changedCells << entry;
    }
    m_settingChecks = false;
    if (!changed)
        return;
    ShowCheckedNames(property, checked);
    // Called in and out of a batch, unlike in the other setters, because the flag above has held
    // back the model's reports.
    ValueChanged(property, ValueItem(property));
}

QList<qint64> PropertyTree::CheckedIds(Property property) const
{
    QList<qint64> ids;
    for (int i = 0; i < property->rowCount(); ++i) {
        if (property->child(i)->checkState() == Qt::Checked)
            ids << property->child(i)->data(IdRole).toLongLong();
    }
    return ids;
}

// From the states as they are now: reading them back from every entry took
// longer than setting them.
void PropertyTree::ShowCheckedNames(Property property, const QVector<bool> &checked)
{
    QStringList names;
    for (int i = 0; i < property->rowCount(); ++i) {
        if (checked.value(i))
            names << property->child(i)->text();
    }
    ValueItem(property)->setText(names.join(QStringLiteral(", ")));
}

QVector<bool> PropertyTree::CheckStates(Property property) const
{
    QVector<bool> checked(property->rowCount());
    for (int i = 0; i < checked.size(); ++i)
        checked[i] = property->child(i)->checkState() == Qt::Checked;
    return checked;
}

void PropertyTree::SetText(Property property, const QString &text)
{
    QStandardItem *value = ValueItem(property);
    const bool changed = value->text() != text;
    value->setText(text);
    if (changed && m_together)
        ValueChanged(property, value);
}

// Sends the signal at once, or within a batch notes the cell to repaint and the property to
// report, each property once.
void PropertyTree::ValueChanged(Property property, QStandardItem *cell)
{
    if (!m_together) {
        emit ValueChangedSignal(property);
        return;
    }
    m_changedCells << cell;
    if (!m_changedTogether.contains(property))
        m_changedTogether << property;
}

QString PropertyTree::Text(Property property) const
{
    return ValueItem(property)->text();
}

QString PropertyTree::Pattern(Property property) const
{
    return ValueItem(property)->data(PatternRole).toString();
}

void PropertyTree::SetFrameColor(Property property, const QColor &color)
{
    // An invalid colour is stored as an empty value, so FrameColor gives back an invalid colour,
    // meaning no frame.
    property->setData(color.isValid() ? QVariant(color) : QVariant(), FrameColorRole);
    viewport()->update();
}

QColor PropertyTree::FrameColor(Property property)
{
    return property->data(FrameColorRole).value<QColor>();
}

// The model stays silent while the values are set; the view then hears
// once of each changed cell it shows. A cell in a collapsed group is read
// afresh when the group opens, and a range would repaint the whole tree.
void PropertyTree::SetValuesTogether(const std::function<void()> &setValues)
{
    m_together = true;
    {
        // The inner block ends the silence before the loop below, whose dataChanged signals would
        // otherwise be swallowed as well.
        const QSignalBlocker silent(&m_model);
        setValues();
    }
    // Remembers the answer for each parent: twenty changed cells in one group need a single walk
    // up the tree. A null parent means the top level, which is always open.
    QHash<QStandardItem *, bool> openParents;
    for (QStandardItem *cell : qAsConst(m_changedCells)) {
        QStandardItem *parent = cell->parent();
        auto open = openParents.find(parent);
        if (open == openParents.end())
            open = openParents.insert(parent, !parent || IsOpen(parent->index()));
        if (*open)
            emit m_model.dataChanged(cell->index(), cell->index());
    }
    // The list is copied and the state reset before the signal goes out, so a receiver may set
    // values or start another batch without mixing with this one.
    const QList<Property> changed = m_changedTogether;
    m_changedCells.clear();
    m_changedTogether.clear();
    m_together = false;
    if (!changed.isEmpty())
        emit ValuesChangedSignal(changed);
}

// Expanded itself and below expanded rows only.
bool PropertyTree::IsOpen(const QModelIndex &index) const
{
    // An invalid index skips the loop and counts as open.
    for (QModelIndex row = index; row.isValid(); row = row.parent()) {
        if (!isExpanded(row))
            return false;
    }
    return true;
}

// A value changes through its own role: the entry of a choice, the text of
// a free text, a check of a check list's entry; names shown change too, but
// they follow a value.
void PropertyTree::OnDataChanged(const QModelIndex &topLeft, const QModelIndex &, const QVector<int> &roles)
{
    // What arrives during a batch is the repaint news from SetValuesTogether, which reports the
    // values itself.
    if (m_together)
        return;
    if (roles.contains(Qt::CheckStateRole)) {
        // The check box sits on a child row, so the parent is the property that changed. While
        // SetChecked runs, the null pointer leaves the report to it.
        Property list = m_settingChecks ? nullptr : m_model.itemFromIndex(topLeft.parent());
        if (list) {
            // The names are brought up to date first, so a receiver that reads Text sees the new
            // list.
            ShowCheckedNames(list, CheckStates(list));
            emit ValueChangedSignal(list);
        }
        return;
    }
    // Values stand in column 1, so a new icon, font or frame colour on the name item ends here.
    Property property = topLeft.column() == 1 ? PropertyAt(topLeft) : nullptr;
    if (!property)
        return;
    // SetCurrentEntry writes the entry and then its name, and only the first write counts. A
    // receiver should therefore read CurrentEntry or CurrentId, since the text shown may still be
    // the old one.
    const bool entryChanged = KindOf(property) == ChoiceKind && roles.contains(EntryRole);
    const bool textChanged = KindOf(property) == TextKind && roles.contains(Qt::DisplayRole);
    if (entryChanged || textChanged)
        emit ValueChangedSignal(property);
}

} // namespace ware
} // namespace Zentrova
