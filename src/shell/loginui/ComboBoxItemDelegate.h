#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

namespace Zentrova {
namespace shell {

// Item delegate of the saved-account list: every row carries a delete button
// at its right end, and a left press on it is reported instead of selecting the row.
class ComboBoxItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ComboBoxItemDelegate(QObject *parent = nullptr);
    ~ComboBoxItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The 16 x 16 button, 6 pixels in from the right edge, centred vertically.
    static QRect DeleteButtonRect(const QRect &itemRect);

signals:
    void DelBtnClicked(int row);

private:
    QPixmap m_deleteButton;
};

} // namespace shell
} // namespace Zentrova
