#pragma once

#include <QItemDelegate>
#include <QRegularExpression>

namespace Zentrova {
namespace ware {

class WareSkuPage;

// The SKU table's editing rules: SKUID and value cells read-only, stock a
// whole number, price in 元 with at most two decimals, the merchant's code at
// most 30 characters. A filled stock or price cell shows the apply icon in
// its last 25 pixels; a release there offers to copy the cell to the rows of
// the same colour or size.
class SkuEditDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    enum ColumnClass { SkuIdColumn, AttributeColumn, StockColumn, PriceColumn, OuterIdColumn };

    explicit SkuEditDelegate(WareSkuPage *page);

    // Stock: 0, or up to nine digits without a leading zero. Price: the same
    // or nothing, then up to two decimals.
    static QRegularExpression StockPattern();
    static QRegularExpression PricePattern();
    // The class of column with attributeCount attribute columns.
    static ColumnClass ClassOf(int column, int attributeCount);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void ApplyColor(int row, int column);
    void ApplySize(int row, int column);
    void ChangeCursor(Qt::CursorShape cursortype);

public slots:
    void OnApplyColor();
    void OnApplySize();

private:
    ColumnClass ClassOf(const QModelIndex &index) const;
    bool IsApplyColumn(const QModelIndex &index) const;
    void OpenApplyMenu(const QPoint &globalPos, const QModelIndex &index);

    WareSkuPage *m_page;
    int m_row = -1;
    int m_column = -1;
};

} // namespace ware
} // namespace Zentrova
