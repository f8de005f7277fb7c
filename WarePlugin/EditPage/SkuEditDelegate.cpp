/*
 * Decides for each SKU cell how it is painted, edited and stored, from the class of its column.
 * The class depends on the page's current number of attribute columns, so it is worked out anew on
 * each call. Edits go through createEditor, setEditorData and setModelData, and a changed stock
 * value makes the page renew its total. A click on the apply icon takes another path: editorEvent
 * opens a menu, whose choice leaves as a signal with the cell's row and column.
 */
#include "WarePlugin/EditPage/SkuEditDelegate.h"

#include "WarePlugin/EditPage/WareSkuPage.h"

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace Zentrova {
namespace ware {

namespace {

const int kApplyArea = 25;
const int kMerchantCodeLength = 30;

bool InApplyArea(const QStyleOptionViewItem &option, const QPoint &pos)
{
    // For a cell whose right edge is x 99 this takes x 75 to 99, the same strip that paint takes
    // away from the text.
    return pos.x() > option.rect.right() - kApplyArea && option.rect.contains(pos);
}

} // namespace

SkuEditDelegate::SkuEditDelegate(WareSkuPage *page)
    : QItemDelegate(page)
    , m_page(page)
{
}

QRegularExpression SkuEditDelegate::StockPattern()
{
    return QRegularExpression(QStringLiteral("^([1-9][0-9]{0,8}|0)$"));
}

QRegularExpression SkuEditDelegate::PricePattern()
{
    // Both parts are optional, so "12", "12.", ".5" and an empty text pass, while "012" and
    // "1.234" do not.
    return QRegularExpression(QStringLiteral("^(([1-9][0-9]{0,8})|0)?(\\.[0-9]{0,2})?$"));
}

SkuEditDelegate::ColumnClass SkuEditDelegate::ClassOf(int column, int attributeCount)
{
    if (column == 0)
        return SkuIdColumn;
    if (column <= attributeCount)
        return AttributeColumn;
    const ColumnClass rest[] = {StockColumn, PriceColumn, OuterIdColumn};
    // With two attribute columns, columns 3, 4 and 5 become stock, price and merchant code. The
    // bound keeps the array index valid, so a column further right counts as merchant code too.
    return rest[qBound(0, column - attributeCount - 1, 2)];
}

SkuEditDelegate::ColumnClass SkuEditDelegate::ClassOf(const QModelIndex &index) const
{
    return ClassOf(index.column(), m_page->AttributeCount());
}

bool SkuEditDelegate::IsApplyColumn(const QModelIndex &index) const
{
    const ColumnClass kind = ClassOf(index);
    return kind == StockColumn || kind == PriceColumn;
}

// The text stops short of the icon.
void SkuEditDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    cell.state &= ~QStyle::State_HasFocus;
    if (!index.data().toString().isEmpty() && IsApplyColumn(index)) {
        // The base class paints only inside the narrowed rectangle, so it cannot cover the icon
        // drawn before it. With a right edge of 99 the text ends at 74 and the icon starts at 79.
        cell.rect.setRight(cell.rect.right() - kApplyArea);
        painter->drawPixmap(cell.rect.right() + 5, cell.rect.top() + 5,
                            QPixmap(QStringLiteral(":/images/sku_edit_apply_btn.png")));
    }
    QItemDelegate::paint(painter, cell, index);
}

QWidget *SkuEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    QWidget *editor = QItemDelegate::createEditor(parent, option, index);
    auto *line = qobject_cast<QLineEdit *>(editor);
    // The base class picks the editor by the type of the cell's value; one that is not a line edit
    // is returned without any of the limits below.
    if (!line)
        return editor;
    switch (ClassOf(index)) {
    case SkuIdColumn:
    case AttributeColumn:
        // Read-only rather than no editor, so the text can still be selected and copied.
        line->setReadOnly(true);
        break;
    case StockColumn:
        line->setValidator(new QRegularExpressionValidator(StockPattern(), line));
        break;
    case PriceColumn:
        line->setValidator(new QRegularExpressionValidator(PricePattern(), line));
        break;
    case OuterIdColumn:
        line->setMaxLength(kMerchantCodeLength);
        break;
    }
    return editor;
}

void SkuEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.data().toString());
    else
        QItemDelegate::setEditorData(editor, index);
}

void SkuEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    const ColumnClass kind = ClassOf(index);
    if (!line || kind == AttributeColumn) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    model->setData(index, line->text().trimmed(), Qt::EditRole);
    // Comes after setData, so that the page already finds the new stock in the model.
    if (kind == StockColumn)
        m_page->UpdateStockTotal();
}

bool SkuEditDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    const bool mouse = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove;
    if (mouse && IsApplyColumn(index)) {
        auto *mouseEvent = static_cast<QMouseEvent *>(event);
        const bool inArea = InApplyArea(option, mouseEvent->pos());
        // Moves in the rest of the cell send the arrow, which takes back the hand once the pointer
        // leaves the strip.
        if (event->type() == QEvent::MouseButtonRelease && inArea)
            OpenApplyMenu(mouseEvent->globalPos(), index);
        else if (event->type() == QEvent::MouseMove)
            emit ChangeCursor(inArea ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}

void SkuEditDelegate::OpenApplyMenu(const QPoint &globalPos, const QModelIndex &index)
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("SkuApplyMenu"));
    connect(menu.addAction(tr("应用到同一颜色")), &QAction::triggered, this, &SkuEditDelegate::OnApplyColor);
    connect(menu.addAction(tr("应用到同一尺码")), &QAction::triggered, this, &SkuEditDelegate::OnApplySize);
    // The cell must be stored before exec: the menu's actions fire while exec is still running,
    // and their slots read m_row and m_column.
    m_row = index.row();
    m_column = index.column();
    emit ChangeCursor(Qt::ArrowCursor);
    menu.exec(globalPos);
}

void SkuEditDelegate::OnApplyColor()
{
    emit ApplyColor(m_row, m_column);
}

void SkuEditDelegate::OnApplySize()
{
    emit ApplySize(m_row, m_column);
}

} // namespace ware
} // namespace Zentrova
