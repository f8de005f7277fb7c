/*
 * Supplies the editors of the tree's value column and draws the row frames. The view calls
 * createEditor, then setEditorData to fill the widget, and setModelData to store the result. They
 * turn the index into a property through PropertyTree and go through the tree's own getters and
 * setters, so the model argument stays unused. No value is kept here, which lets the view refill
 * an open editor at will.
 */
#include "WarePlugin/EditPage/PropertyTreeDelegate.h"

#include "WarePlugin/EditPage/PropertyTree.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace Zentrova {
namespace ware {

namespace {

const int kPropertyRowHeight = 24;

} // namespace

PropertyTreeDelegate::PropertyTreeDelegate(PropertyTree *tree)
    : QStyledItemDelegate(tree)
    , m_tree(tree)
{
}

// A null result means the cell has no editor: this covers the name column, check list entries, for
// which PropertyAt gives null, and the rows of groups and multiple choices.
QWidget *PropertyTreeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                            const QModelIndex &index) const
{
    PropertyTree::Property property = m_tree->PropertyAt(index);
    if (!property || index.column() != 1)
        return nullptr;
    if (PropertyTree::KindOf(property) == PropertyTree::ChoiceKind)
        return CreateChoiceEditor(parent, index);
    if (PropertyTree::KindOf(property) == PropertyTree::TextKind)
        return CreateTextEditor(parent, index);
    return nullptr;
}

// A choice takes effect as soon as it is made, not when the editor closes.
QWidget *PropertyTreeDelegate::CreateChoiceEditor(QWidget *parent, const QModelIndex &index) const
{
    auto *combo = new QComboBox(parent);
    combo->addItems(m_tree->EntryNames(m_tree->PropertyAt(index)));
    combo->setCurrentIndex(m_tree->CurrentEntry(m_tree->PropertyAt(index)));
    // activated fires only when the user picks an entry, so the setCurrentIndex calls here and in
    // setEditorData commit nothing. createEditor is const while the signal is not, hence the
    // const_cast.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this,
            [this, combo] { emit const_cast<PropertyTreeDelegate *>(this)->commitData(combo); });
    return combo;
}

QWidget *PropertyTreeDelegate::CreateTextEditor(QWidget *parent, const QModelIndex &index) const
{
    auto *edit = new QLineEdit(parent);
    const QRegularExpression pattern(m_tree->Pattern(m_tree->PropertyAt(index)));
    // The line edit owns the validator, so both go when the editor closes.
    edit->setValidator(new QRegularExpressionValidator(pattern, edit));
    return edit;
}

void PropertyTreeDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    PropertyTree::Property property = m_tree->PropertyAt(index);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentIndex(m_tree->CurrentEntry(property));
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(m_tree->Text(property));
}

void PropertyTreeDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    PropertyTree::Property property = m_tree->PropertyAt(index);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        m_tree->SetCurrentEntry(property, combo->currentIndex());
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        m_tree->SetText(property, edit->text());
}

void PropertyTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    PaintFrame(painter, option, index);
}

// The frame runs along the row: top and bottom in every cell, the sides in
// the first and last.
void PropertyTreeDelegate::PaintFrame(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    PropertyTree::Property property = m_tree->PropertyAt(index);
    const QColor color = property ? PropertyTree::FrameColor(property) : QColor();
    if (!color.isValid())
        return;
    // Pulled in by one pixel so that the lines stay inside the cell: a row 24 high from y 0 gets
    // its bottom line at y 22.
    const QRect r = option.rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setPen(color);
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (index.column() == 0)
        painter->drawLine(r.topLeft(), r.bottomLeft());
    // Columns are counted under the index's own parent, as child rows have their own count.
    if (index.column() == index.model()->columnCount(index.parent()) - 1)
        painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

QSize PropertyTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Width 0 leaves the styled width alone; only the height has a floor, so a hint of 18 becomes
    // 24 and one of 30 stays.
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, kPropertyRowHeight));
}

} // namespace ware
} // namespace Zentrova
