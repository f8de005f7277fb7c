/*
 * Adds a field and an apply button to the price and stock sections of the header.
 * SetAttributeColumnCount creates the controls, and paintSection moves them onto their sections,
 * so they follow scrolling and resizing without any handling of their own. A button's click opens
 * a menu, and its choice sends the field's text out as ModifyQxValue or ModifyStock with the rows
 * it is meant for. The header itself changes no row.
 */
#include "WarePlugin/EditPage/SkuEditTableHeaderView.h"

#include "WarePlugin/EditPage/SkuEditDelegate.h"

#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace Zentrova {
namespace ware {

namespace {

const int kFieldWidth = 50;
const int kButtonSize = 25;
const int kGap = 6;
// The section count with two attribute columns: SKUID, two attributes, stock, price and merchant
// code.
const int kHeaderSections = 6;

} // namespace

SkuEditTableHeaderView::SkuEditTableHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    // Tall enough for the apply buttons, which would be cut off otherwise.
    setMinimumHeight(kButtonSize + 2);
}

// SetStockHidden has to come before this call, since the flag is read here when the stock controls
// are made. The old controls are deleted first, along with any text typed into them; on the first
// call the pointers are null, which delete ignores.
void SkuEditTableHeaderView::SetAttributeColumnCount(int n)
{
    m_attributeCount = n;
    for (QWidget *control : std::initializer_list<QWidget *>{m_priceEdit, m_priceBtn, m_stockBtn, m_stockEdit})
        delete control;
    m_priceEdit = m_stockEdit = nullptr;
    m_priceBtn = m_stockBtn = nullptr;
    if (n > 0)
        CreateControls(m_priceEdit, m_priceBtn, "Price", false);
    if (n == 2 && !m_stockHidden)
        CreateControls(m_stockEdit, m_stockBtn, "Stock", true);
    viewport()->update();
}

// field and button are references to the members, so the caller's pointers are set here. The
// header owns both widgets, and PlaceControls shows them once their section is painted.
void SkuEditTableHeaderView::CreateControls(QLineEdit *&field, QPushButton *&button, const char *name, bool stock)
{
    field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("SkuEditHeader%1Edit").arg(QLatin1String(name)));
    field->setFixedWidth(kFieldWidth);
    field->setValidator(new QRegularExpressionValidator(
        stock ? SkuEditDelegate::StockPattern() : SkuEditDelegate::PricePattern(), field));
    button = new QPushButton(this);
    button->setObjectName(QStringLiteral("SkuEditHeaderBtn"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(QStringLiteral(":/images/sku_edit_apply_btn.png")));
    button->setIconSize(QSize(kButtonSize, kButtonSize));
    button->setFixedSize(kButtonSize, kButtonSize);
    connect(button, &QPushButton::clicked, this,
            stock ? &SkuEditTableHeaderView::OnClickStockValueBtn : &SkuEditTableHeaderView::OnClickQxValueBtn);
}

int SkuEditTableHeaderView::TitleWidth(int logicalIndex) const
{
    const QVariant icon = model() ? model()->headerData(logicalIndex, orientation(), Qt::DecorationRole) : QVariant();
    const int iconWidth = icon.isNull() ? 0 : style()->pixelMetric(QStyle::PM_SmallIconSize) + kGap;
    const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    return iconWidth + fontMetrics().horizontalAdvance(title) + 2 * kGap;
}

// Must leave room for what PlaceControls lays out. A title 40 pixels wide without an icon gives 40
// + 12 = 52, and with the controls 52 + 50 + 25 + 12 = 139.
int SkuEditTableHeaderView::ControlsWidth(int logicalIndex) const
{
    return TitleWidth(logicalIndex) + kFieldWidth + kButtonSize + 2 * kGap;
}

// The controls follow their sections on every repaint.
void SkuEditTableHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    // The offsets match SkuEditDelegate::ClassOf: after the SKUID and n attributes, stock is
    // section n + 1 and price n + 2. A reordering of the columns has to change both places.
    if (logicalIndex == m_attributeCount + 2)
        PlaceControls(rect, logicalIndex, m_priceEdit, m_priceBtn);
    else if (logicalIndex == m_attributeCount + 1 && count() == kHeaderSections && !m_stockHidden)
        PlaceControls(rect, logicalIndex, m_stockEdit, m_stockBtn);
}

void SkuEditTableHeaderView::PlaceControls(const QRect &rect, int logicalIndex, QLineEdit *field,
                                           QPushButton *button) const
{
    if (!field || !button)
        return;
    // Controls shrink with a low header and are centred in a high one: at 31 pixels they are 25
    // high and start 3 below the top.
    const int height = qMin(rect.height(), kButtonSize);
    const QRect fieldRect(rect.left() + TitleWidth(logicalIndex), rect.top() + (rect.height() - height) / 2,
                          kFieldWidth, height);
    const QRect buttonRect(rect.right() - kButtonSize, rect.top() + (rect.height() - height) / 2, kButtonSize, height);
    // This runs while painting, and moving a child asks for another repaint, so the geometry is
    // set only when it differs.
    if (field->geometry() != fieldRect)
        field->setGeometry(fieldRect);
    if (button->geometry() != buttonRect)
        button->setGeometry(buttonRect);
    field->show();
    button->show();
}

void SkuEditTableHeaderView::OnClickQxValueBtn()
{
    OpenApplyMenu(m_priceBtn, &SkuEditTableHeaderView::OnApplyQxValueAllRow,
                  &SkuEditTableHeaderView::OnApplyQxValueNoValue);
}

void SkuEditTableHeaderView::OnClickStockValueBtn()
{
    OpenApplyMenu(m_stockBtn, &SkuEditTableHeaderView::OnApplyStockAllRow,
                  &SkuEditTableHeaderView::OnApplyStockNoValue);
}

void SkuEditTableHeaderView::OpenApplyMenu(QPushButton *button, void (SkuEditTableHeaderView::*all)(),
                                           void (SkuEditTableHeaderView::*empty)())
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("SkuHeaderApplyMenu"));
    // Both slots run inside exec, before the local menu is destroyed.
    connect(menu.addAction(tr("应用到所有sku")), &QAction::triggered, this, all);
    connect(menu.addAction(tr("应用到所有未填sku")), &QAction::triggered, this, empty);
    menu.exec(button->mapToGlobal(QPoint(0, 0)));
}

void SkuEditTableHeaderView::OnApplyQxValueAllRow()
{
    // An empty field sends nothing, so applying it cannot blank the rows. The four apply slots
    // read their field unchecked and rely on it having been made together with its button.
    if (!m_priceEdit->text().isEmpty())
        emit ModifyQxValue(m_priceEdit->text(), AllRows);
}

void SkuEditTableHeaderView::OnApplyQxValueNoValue()
{
    if (!m_priceEdit->text().isEmpty())
        emit ModifyQxValue(m_priceEdit->text(), EmptyRows);
}

void SkuEditTableHeaderView::OnApplyStockAllRow()
{
    if (!m_stockEdit->text().isEmpty())
        emit ModifyStock(m_stockEdit->text(), AllRows);
}

void SkuEditTableHeaderView::OnApplyStockNoValue()
{
    if (!m_stockEdit->text().isEmpty())
        emit ModifyStock(m_stockEdit->text(), EmptyRows);
}

} // namespace ware
} // namespace Zentrova
