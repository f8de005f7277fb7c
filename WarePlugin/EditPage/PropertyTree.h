#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QStandardItemModel>
#include <QStringList>
#include <QTreeView>
#include <QVector>

#include <functional>

namespace Zentrova {
namespace ware {

// A small property browser over Qt's item views: a name column and a value
// column, group rows, single choices edited in a combo box whose entries
// carry ids, multiple choices as check lists of ids below their row, and
// free texts edited under a regular expression. A property is the name item
// of its row; its icon stands before the name and a frame colour draws a
// frame around the row. Editors exist only while a value is edited, so a
// choice of twenty thousand entries costs a list, not a combo box.
class PropertyTree : public QTreeView
{
    Q_OBJECT

public:
    enum Kind { GroupKind, ChoiceKind, MultiChoiceKind, TextKind };
    using Property = QStandardItem *;

    explicit PropertyTree(QWidget *parent = nullptr);

    // parent is a group row, or null for a top-level row.
    Property AddGroup(const QString &name);
    // Entry 0 selected; names and ids run parallel.
    Property AddChoice(Property parent, const QString &name, const QIcon &icon, const QStringList &names,
                       const QList<qint64> &ids);
    // Nothing checked.
    Property AddMultiChoice(Property parent, const QString &name, const QIcon &icon, const QStringList &names,
                            const QList<qint64> &ids);
    // pattern must match the whole text for it to be typed.
    Property AddText(Property parent, const QString &name, const QIcon &icon, const QString &pattern);
    void Clear();

    static Kind KindOf(Property property);
    // The entry of a choice; an entry out of range selects the first.
    void SetCurrentEntry(Property property, int entry);
    int CurrentEntry(Property property) const;
    qint64 CurrentId(Property property) const;
    QStringList EntryNames(Property property) const;
    // One flag per entry of a multiple choice; missing flags uncheck.
    void SetChecked(Property property, const QVector<bool> &checked);
    QList<qint64> CheckedIds(Property property) const;
    void SetText(Property property, const QString &text);
    QString Text(Property property) const;
    QString Pattern(Property property) const;

    // Runs setValues, whose setters reach the view as one change per changed
    // cell and the listeners as one ValuesChangedSignal of the properties
    // whose value changed (none when nothing did): a refresh of sixty values
    // otherwise told the view twice of each and reported each on its own.
    void SetValuesTogether(const std::function<void()> &setValues);

    // An invalid colour removes the frame.
    void SetFrameColor(Property property, const QColor &color);
    static QColor FrameColor(Property property);
    // The row's value cell, where the editors are.
    QModelIndex ValueIndex(Property property) const;
    // The property of the row of index; null for an entry of a check list.
    Property PropertyAt(const QModelIndex &index) const;

signals:
    // Any change of a value, by the merchant or through the setters.
    void ValueChangedSignal(QStandardItem *property);
    // The values SetValuesTogether changed, in the order they were set.
    void ValuesChangedSignal(const QList<QStandardItem *> &properties);

private slots:
    void OnDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);

private:
    enum Role { KindRole = Qt::UserRole + 1, FrameColorRole, NamesRole, IdsRole, EntryRole, PatternRole, IdRole };

    Property AddRow(Property parent, Kind kind, const QString &name, const QIcon &icon);
    QStandardItem *ValueItem(Property property) const;
    void ShowCheckedNames(Property property, const QVector<bool> &checked);
    QVector<bool> CheckStates(Property property) const;
    // cell: the item whose data changed, for the view.
    void ValueChanged(Property property, QStandardItem *cell);
    bool IsOpen(const QModelIndex &index) const;

    QStandardItemModel m_model;
    bool m_settingChecks = false;
    bool m_together = false;
    QList<Property> m_changedTogether;
    QList<QStandardItem *> m_changedCells;
};

} // namespace ware
} // namespace Zentrova
