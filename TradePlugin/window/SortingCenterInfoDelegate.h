#pragma once

#include <QItemDelegate>

namespace Zentrova {
namespace trade {

// The cell editors of the sorting-centre table, with their limits: an
// editable box of common centres (10 characters) in the first column, the
// address and contact person (200 characters) and the phone (digits, "-"
// and ",", 40 characters) in line edits. Every text change of an open
// editor is announced. Cells show their text centred.
class SortingCenterInfoDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    enum Column { CenterColumn, AddressColumn, ContactColumn, PhoneColumn };

    explicit SortingCenterInfoDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    void EditChangedSignal(const QString &text);

private:
    QWidget *CreateCenterBox(QWidget *parent, int height) const;
};

} // namespace trade
} // namespace Zentrova
