#pragma once

#include <QItemDelegate>
#include <QMap>
#include <QPersistentModelIndex>
#include <QStyleOptionButton>

namespace Zentrova {
namespace trade {

// The sender table's delegate: the last column draws a "修改" button in the
// left half of its cell, which announces its row when pressed and released
// inside it. No cell opens an editor by mouse.
class SenderTableDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    static constexpr int ButtonColumn = 5;

    explicit SenderTableDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The button's rectangle in a cell: its left half, 4 px inside.
    static QRect ButtonRect(const QRect &cell);

signals:
    void ModifySenderInfo(int row);

private:
    QStyleOptionButton &ButtonOf(const QModelIndex &index) const;

    mutable QMap<QPersistentModelIndex, QStyleOptionButton> m_buttons;
};

} // namespace trade
} // namespace Zentrova
