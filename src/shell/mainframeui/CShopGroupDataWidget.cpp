/*
 * Shows a card's figures as labels that are created once and then updated in place. Two maps tie
 * each figure to its name and value label; Refresh builds them on first use, swaps map entries
 * when the focus moves, then rewrites texts and positions. The setters just store pointers to
 * figures that are changed elsewhere, so a change reaches the screen through the next Refresh.
 */
#include "shell/mainframeui/CShopGroupDataWidget.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace Zentrova {
namespace mainframe {

namespace {

const int kSmallRowStep = 20;
const int kTodayTop = 5;
const int kOtherTop = 200;
const int kFocusValueY = 80;
const int kFocusNameY = 110;
const int kRightMargin = 10;

const QString kSmallNameStyle = QStringLiteral("font-family:\"Noto Serif CJK SC\";font-size:12px;color:#666666");
const QString kOtherNameStyle = QStringLiteral("font-family:\"Noto Serif CJK SC\";font-size:12px;;color:#666666");
const QString kSmallValueStyle = QStringLiteral("font-weight:bold");
const QString kFocusValueStyle = QStringLiteral("font-family:Verdana;margin-bottom:5px;font-size:26px;");
const QString kFocusNameStyle =
    QStringLiteral("font-family:\"Noto Serif CJK SC\";font-size:12px;margin-top:5px;color:#666666");

} // namespace

CShopGroupDataWidget::CShopGroupDataWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(238, 295);
}

void CShopGroupDataWidget::SetIconPath(const QString &path)
{
    m_strIconPath = path;
}

void CShopGroupDataWidget::SetTodayFigures(const QVector<ShopDataItem *> &figures)
{
    m_todayFigures = figures;
}

void CShopGroupDataWidget::SetOtherFigures(const QVector<ShopDataItem *> &figures)
{
    m_otherFigures = figures;
}

void CShopGroupDataWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_strIconPath.isEmpty())
        painter.drawPixmap(45, 40, QPixmap(m_strIconPath));
    painter.drawPixmap(109, 135, QPixmap(QStringLiteral(":/images/focus_shop_item.png")));
}

void CShopGroupDataWidget::Build()
{
    BuildTodayFigures();
    int y = kOtherTop;
    for (ShopDataItem *figure : m_otherFigures) {
        AddSmallRow(figure, y, kOtherNameStyle);
        y += kSmallRowStep;
    }
    m_bBuilt = true;
}

void CShopGroupDataWidget::BuildTodayFigures()
{
    // Small rows start at 5 and step by 20: three figures out of focus land at 5, 25 and 45. The
    // figure in focus takes no row and leaves no gap.
    int y = kTodayTop;
    for (ShopDataItem *figure : m_todayFigures) {
        if (figure->focusState == ShopDataItem::NotInFocus) {
            AddSmallRow(figure, y, kSmallNameStyle);
            y += kSmallRowStep;
        } else if (figure->focusState == ShopDataItem::InFocus) {
            AddFocusLabels(figure);
        }
    }
}

void CShopGroupDataWidget::AddSmallRow(ShopDataItem *figure, int y, const QString &nameStyle)
{
    QLabel *name = AddLabel(figure->name, nameStyle);
    name->move(10, y);
    QLabel *value = AddLabel(figure->value, kSmallValueStyle);
    AlignRight(value, y);
    m_nameLabels.insert(figure, name);
    m_valueLabels.insert(figure, value);
}

void CShopGroupDataWidget::AddFocusLabels(ShopDataItem *figure)
{
    m_pFocus = figure;
    QLabel *value = AddLabel(figure->value, kFocusValueStyle);
    // Centred by the label's own width: a label of 100 in a width of 238 gets x = 69.
    value->move((width() - value->width()) / 2, kFocusValueY);
    QLabel *name = AddLabel(figure->name, kFocusNameStyle);
    name->move((width() - name->width()) / 2, kFocusNameY);
    m_nameLabels.insert(figure, name);
    m_valueLabels.insert(figure, value);
}

QLabel *CShopGroupDataWidget::AddLabel(const QString &text, const QString &style)
{
    auto *label = new QLabel(text, this);
    // The shop's figures come from the server: shown as written.
    label->setTextFormat(Qt::PlainText);
    // Style before size: callers place the label by width(), which has to be measured with the
    // final font.
    label->setStyleSheet(style);
    label->adjustSize();
    label->show();
    return label;
}

void CShopGroupDataWidget::AlignRight(QLabel *label, int y)
{
    // The right edge stays 10 pixels inside: a label 60 wide starts at 238 - 10 - 60 = 168, and a
    // longer value grows to the left.
    label->move(width() - kRightMargin - label->width(), y);
}

void CShopGroupDataWidget::Refresh()
{
    if (!m_bBuilt)
        Build();
    ShopDataItem *newFocus = nullptr;
    for (ShopDataItem *figure : m_todayFigures) {
        if (figure->focusState == ShopDataItem::InFocus)
            newFocus = figure;
    }
    // On the first call Build has already set m_pFocus, so nothing is swapped. When no figure is
    // in focus, newFocus is null and the former one keeps the large labels.
    if (m_pFocus && newFocus && newFocus != m_pFocus)
        SwapFocus(newFocus);
    for (ShopDataItem *figure : m_todayFigures) {
        if (figure == m_pFocus)
            PlaceFocusLabels(figure);
        else
            PlaceSmallLabels(figure);
    }
    LayOutOtherFigures();
}

// The new focus takes the large labels, the former focus the small ones.
void CShopGroupDataWidget::SwapFocus(ShopDataItem *newFocus)
{
    // Saved first, because the inserts below overwrite these entries. Labels stay in place and
    // change owner: if Y had the row at 25 and X was in focus, X now owns that row and Y the large
    // labels. They show the old texts until Refresh goes on to place them.
    QLabel *smallName = m_nameLabels.value(newFocus);
    QLabel *smallValue = m_valueLabels.value(newFocus);
    m_nameLabels.insert(newFocus, m_nameLabels.value(m_pFocus));
    m_valueLabels.insert(newFocus, m_valueLabels.value(m_pFocus));
    m_nameLabels.insert(m_pFocus, smallName);
    m_valueLabels.insert(m_pFocus, smallValue);
    m_pFocus = newFocus;
}

void CShopGroupDataWidget::PlaceFocusLabels(ShopDataItem *figure)
{
    for (QLabel *label : {m_nameLabels.value(figure), m_valueLabels.value(figure)}) {
        if (!label)
            continue;
        label->setText(label == m_nameLabels.value(figure) ? figure->name : figure->value);
        label->adjustSize();
        // A new text can change the width, so x is worked out again while y stays where the label
        // was built.
        label->move((width() - label->width()) / 2, label->y());
    }
}

void CShopGroupDataWidget::PlaceSmallLabels(ShopDataItem *figure)
{
    QLabel *name = m_nameLabels.value(figure);
    QLabel *value = m_valueLabels.value(figure);
    // A today figure whose focusState was neither InFocus nor NotInFocus at build time has no
    // labels.
    if (!name || !value)
        return;
    name->setText(figure->name);
    name->adjustSize();
    value->setText(figure->value);
    value->adjustSize();
    AlignRight(value, value->y());
}

// Listed figures close up from the top; figures the merchant hid leave no gap.
void CShopGroupDataWidget::LayOutOtherFigures()
{
    int y = kOtherTop;
    for (ShopDataItem *figure : m_otherFigures) {
        QLabel *name = m_nameLabels.value(figure);
        QLabel *value = m_valueLabels.value(figure);
        value->setText(figure->value);
        value->adjustSize();
        name->setVisible(figure->show);
        value->setVisible(figure->show);
        if (!figure->show)
            continue;
        name->move(10, y);
        AlignRight(value, y);
        // Reached for listed figures alone: with the second of three hidden, the others stand at
        // 200 and 220.
        y += kSmallRowStep;
    }
}

} // namespace mainframe
} // namespace Zentrova
