/*
 * Edits a card's figures through check boxes and focus buttons, writing to the shared ShopDataItem
 * objects when OK is clicked. Build creates a row for each figure and needs both figure lists set
 * before it. Until OK, ticks live in the check boxes and the chosen focus in m_pPendingFocus;
 * Cancel reloads both from the figures. The closing signal is emitted last, so its receiver sees
 * the final state.
 */
#include "shell/mainframeui/CShopGroupDataSettingWidget.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

namespace Zentrova {
namespace mainframe {

namespace {

const int kRowTop = 10;
const int kRowStep = 30;

const QString kInFocusLook =
    QStringLiteral("QPushButton#ShopDataItemFocusBtn{border:none;background:transparent;"
                   "background-image:url(:/images/focus_shop_item.png);background-repeat:no-repeat;}");
const QString kNotInFocusLook =
    QStringLiteral("QPushButton#ShopDataItemFocusBtn{border:none;background:transparent;"
                   "background-image:url(:/images/no_focus_shop_item.png);background-repeat:no-repeat;}"
                   "QPushButton#ShopDataItemFocusBtn:hover{background-image:url(:/images/focus_shop_item.png);}");

} // namespace

CShopGroupDataSettingWidget::CShopGroupDataSettingWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CShopGroupDataSettingWidget"));
    setFixedSize(238, 295);
    m_OkBtn = AddButton("CShopGroupDataSettingWidget_m_OkBtn", tr("确定"), 43);
    m_CancelBtn = AddButton("CShopGroupDataSettingWidget_m_CancelBtn", tr("取消"), 120);
    connect(m_OkBtn, &QPushButton::clicked, this, &CShopGroupDataSettingWidget::OnClickOkBtn);
    connect(m_CancelBtn, &QPushButton::clicked, this, &CShopGroupDataSettingWidget::OnClickCancelBtn);
}

QPushButton *CShopGroupDataSettingWidget::AddButton(const char *name, const QString &text, int x)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(x, 242, 70, 28);
    return button;
}

void CShopGroupDataSettingWidget::SetTodayFigures(const QVector<ShopDataItem *> &figures)
{
    m_todayFigures = figures;
}

void CShopGroupDataSettingWidget::SetOtherFigures(const QVector<ShopDataItem *> &figures)
{
    m_otherFigures = figures;
}

bool CShopGroupDataSettingWidget::IsBuilt() const
{
    return m_bBuilt;
}

void CShopGroupDataSettingWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

// Today figures are always listed: their boxes stay checked and disabled.
void CShopGroupDataSettingWidget::Build()
{
    int y = kRowTop;
    for (ShopDataItem *figure : m_todayFigures) {
        QCheckBox *box = AddCheckBox(figure, y);
        box->setChecked(true);
        box->setEnabled(false);
        AddFocusButton(figure, y);
        y += kRowStep;
    }
    // Other figures continue below the today rows: with three of those, 30 * 3 + 10 = 100 is the
    // first free row.
    y = kRowStep * m_todayFigures.size() + kRowTop;
    for (ShopDataItem *figure : m_otherFigures) {
        AddCheckBox(figure, y)->setChecked(figure->show);
        y += kRowStep;
    }
    m_bBuilt = true;
}

QCheckBox *CShopGroupDataSettingWidget::AddCheckBox(ShopDataItem *figure, int y)
{
    auto *box = new QCheckBox(figure->name, this);
    box->move(10, y);
    box->adjustSize();
    // Matters if the panel is already on screen, where new children stay hidden until shown.
    box->show();
    m_checkBoxes.insert(figure, box);
    return box;
}

void CShopGroupDataSettingWidget::AddFocusButton(ShopDataItem *figure, int y)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QStringLiteral("ShopDataItemFocusBtn"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(200, y, 18, 16);
    button->show();
    m_focusButtons.insert(figure, button);
    // Takes the present focus as pending, so OK without a click on a focus button keeps it.
    if (figure->focusState == ShopDataItem::InFocus)
        m_pPendingFocus = figure;
    SetFocusLook(button, figure->focusState == ShopDataItem::InFocus);
}

// The button in focus cannot be pressed again; the connection is made anew
// around each change of look.
void CShopGroupDataSettingWidget::SetFocusLook(QPushButton *button, bool inFocus)
{
    // Dropping the old connection first keeps one per button; otherwise each call would add
    // another and one click would run the slot several times.
    disconnect(button, &QPushButton::clicked, this, &CShopGroupDataSettingWidget::OnFocusClicked);
    button->setStyleSheet(inFocus ? kInFocusLook : kNotInFocusLook);
    button->setEnabled(!inFocus);
    connect(button, &QPushButton::clicked, this, &CShopGroupDataSettingWidget::OnFocusClicked);
}

void CShopGroupDataSettingWidget::OnFocusClicked()
{
    // Read before the loop, because SetFocusLook disconnects this slot from the button and
    // sender() is not valid after that.
    auto *clicked = qobject_cast<QPushButton *>(sender());
    for (auto it = m_focusButtons.cbegin(); it != m_focusButtons.cend(); ++it) {
        if (it.value() == clicked)
            m_pPendingFocus = it.key();
        // Going over all the buttons disables the clicked one and enables the former focus again.
        SetFocusLook(it.value(), it.value() == clicked);
    }
}

void CShopGroupDataSettingWidget::OnClickOkBtn()
{
    for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it)
        it.key()->show = it.value()->isChecked();
    // Comparing every today figure with the pending one clears the old focus in the same pass, so
    // at most one of them ends up InFocus.
    for (ShopDataItem *figure : m_todayFigures)
        figure->focusState = figure == m_pPendingFocus ? ShopDataItem::InFocus : ShopDataItem::NotInFocus;
    emit ClickOkSignal();
}

void CShopGroupDataSettingWidget::OnClickCancelBtn()
{
    // Cleared first, then set again from the figure whose stored state is InFocus, so a focus
    // picked but not confirmed is forgotten.
    m_pPendingFocus = nullptr;
    for (auto it = m_checkBoxes.cbegin(); it != m_checkBoxes.cend(); ++it)
        it.value()->setChecked(it.key()->show);
    for (auto it = m_focusButtons.cbegin(); it != m_focusButtons.cend(); ++it) {
        const bool inFocus = it.key()->focusState == ShopDataItem::InFocus;
        SetFocusLook(it.value(), inFocus);
        if (inFocus)
            m_pPendingFocus = it.key();
    }
    emit ClickCancelSignal();
}

} // namespace mainframe
} // namespace Zentrova
