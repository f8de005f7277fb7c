#pragma once

#include <QStyledItemDelegate>

namespace Zentrova {
namespace ware {

class PropertyTree;

// The editors of a PropertyTree's values, made when a value is edited: a
// combo box of a choice's entries, a line edit under a free text's pattern.
// It also draws a property's frame around the whole row.
class PropertyTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit PropertyTreeDelegate(PropertyTree *tree);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QWidget *CreateChoiceEditor(QWidget *parent, const QModelIndex &index) const;
    QWidget *CreateTextEditor(QWidget *parent, const QModelIndex &index) const;
    void PaintFrame(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    PropertyTree *m_tree;
};

} // namespace ware
} // namespace Zentrova
