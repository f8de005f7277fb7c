/*
 * Runs a paged settings form around one edited flag. A page's change arrives at OnOptionsEdited,
 * which sets the flag and enables the apply button; Save has the subclass write the pages and
 * resets both once that succeeds. The OK button ends the surrounding dialog after a good save, the
 * cancel button without saving. A close event on the frame resets flag and button and has the
 * subclass revert its pages.
 */
#include "common/core/ui/SettingsFrameBase.h"

#include "common/core/ui/ParentDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Zentrova {
namespace core {
namespace ui {

SettingsFrameBase::SettingsFrameBase(QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
    setObjectName(QStringLiteral("SettingsFrame"));
    setFrameShape(QFrame::StyledPanel);
    // Must come first: it creates the list and the buttons that the lines below set up and
    // connect.
    BuildForm();
    m_pOKBtn->setDefault(true);
    m_pApplyBtn->setEnabled(false);
    connect(m_pTabList, &QListWidget::currentItemChanged, this, &SettingsFrameBase::OnTabChanged);
    connect(m_pOKBtn, &QPushButton::clicked, this, &SettingsFrameBase::OnOK);
    connect(m_pApplyBtn, &QPushButton::clicked, this, &SettingsFrameBase::OnApply);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &SettingsFrameBase::OnCancel);
}

void SettingsFrameBase::BuildForm()
{
    m_pTabList = new QListWidget(this);
    m_pTabList->setObjectName(QStringLiteral("m_pTabList"));
    m_pTabList->setMaximumWidth(160);
    m_pPageLayout = new QVBoxLayout;
    m_pPageLayout->setObjectName(QStringLiteral("m_pPageLayout"));
    m_pPageLayout->setSpacing(0);
    m_pPageLayout->setContentsMargins(0, 0, 5, 0);
    auto *body = new QHBoxLayout;
    body->addWidget(m_pTabList);
    body->addLayout(m_pPageLayout, 1);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 0, 0);
    layout->addLayout(body, 1);
    layout->addWidget(line);
    layout->addLayout(BuildButtonRow());
}

QHBoxLayout *SettingsFrameBase::BuildButtonRow()
{
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_buttonSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_buttonRow->addItem(m_buttonSpacer);
    m_buttonRow->addWidget(m_pOKBtn = NewButton("m_pOKBtn", tr("保存并关闭")));
    m_buttonRow->addWidget(m_pApplyBtn = NewButton("m_pApplyBtn", tr("保存")));
    m_buttonRow->addWidget(m_pCancelBtn = NewButton("m_pCancelBtn", tr("取消")));
    return m_buttonRow;
}

QPushButton *SettingsFrameBase::NewButton(const char *objectName, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumSize(75, 23);
    // The buttons take focus by Tab only, so a click on one leaves the keyboard focus where it
    // was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void SettingsFrameBase::SpaceButtons(int spacing, int rightMargin, const QSize &spacer)
{
    m_buttonRow->setSpacing(spacing);
    m_buttonRow->setContentsMargins(0, 0, rightMargin, 0);
    m_buttonSpacer->changeSize(spacer.width(), spacer.height(), QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The list row and the m_pages entry are appended together, so row n stands for page n; ShowOnly
// relies on that.
void SettingsFrameBase::AddPage(const QString &title, QWidget *page)
{
    m_pTabList->addItem(title);
    m_pPageLayout->addWidget(page);
    page->hide();
    m_pages << page;
}

void SettingsFrameBase::ShowPage(int n)
{
    m_pTabList->setCurrentRow(n);
    // Changing the row already switches the page through OnTabChanged, but no signal comes when
    // row n is current already, so the page is shown here as well.
    ShowOnly(n);
}

void SettingsFrameBase::ShowOnly(int n)
{
    // An index without a page leaves the shown one alone; a list that has lost its current item
    // gives row -1.
    if (n < 0 || n >= m_pages.size())
        return;
    for (int index = 0; index < m_pages.size(); ++index)
        m_pages[index]->setVisible(index == n);
}

void SettingsFrameBase::OnTabChanged(QListWidgetItem *current, QListWidgetItem *)
{
    ShowOnly(m_pTabList->row(current));
}

void SettingsFrameBase::OnOptionsEdited()
{
    m_edited = true;
    m_pApplyBtn->setEnabled(true);
}

bool SettingsFrameBase::Save()
{
    // With nothing edited there is nothing to write, which counts as success, so the OK button
    // still closes.
    if (!m_edited)
        return true;
    if (!SavePages())
        return false;
    m_edited = false;
    m_pApplyBtn->setEnabled(false);
    return true;
}

void SettingsFrameBase::OnApply()
{
    Save();
}

// A failed save keeps the frame open and edited.
void SettingsFrameBase::OnOK()
{
    if (Save())
        CloseAfterSave();
}

void SettingsFrameBase::CloseAfterSave()
{
    AcceptParentDialog(this);
}

void SettingsFrameBase::OnCancel()
{
    CloseParentDialog(this);
}

void SettingsFrameBase::closeEvent(QCloseEvent *event)
{
    m_pApplyBtn->setEnabled(false);
    m_edited = false;
    // A frame without a dialog also gets here after a successful save, because AcceptParentDialog
    // then closes it. RevertPages must therefore go back to the last saved values, not to those at
    // opening.
    RevertPages();
    event->accept();
}

} // namespace ui
} // namespace core
} // namespace Zentrova
