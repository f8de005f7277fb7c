/*
 * Shows one page of plug-ins per category and gathers the ticks until OK commits them. Selecting a
 * category first hands the old page's ticked names to m_choices, then asks it for the new page and
 * fills a shared pool of entry buttons. OK keeps the page still on display and commits; hiding
 * discards what waits and marks the page stale, so that the next showing rebuilds it. The current
 * list item's text is the key for the lookups, and SignalCurCategoryChanged tells the message
 * manager which category is in view.
 */
#include "shell/pluginui/PluginCenterDlg.h"

#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "message/MsgManager.h"
#include "shell/pluginui/PluginCategoryListWidget.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/QPluginButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTabBar>
#include <QVBoxLayout>

namespace Zentrova {
namespace Plugin {

namespace {

using core::ui::Named;

QPushButton *DialogButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = Named(new QPushButton(text, parent), name);
    button->setFixedSize(75, 32);
    return button;
}

} // namespace

PluginCenterDlg::PluginCenterDlg(QWidget *parent)
    : QWidget(parent)
    , m_choices(PluginManager::Instance())
{
    SetupUi();
    // Needs the widgets that SetupUi creates, so it has to come second.
    Connect();
}

// The message library stores new-plug-in messages unread again from now on.
PluginCenterDlg::~PluginCenterDlg()
{
    // Still delivered, because the connections last until QObject's own destructor runs.
    emit SignalCurCategoryChanged(QString());
}

void PluginCenterDlg::SetupUi()
{
    setObjectName(QStringLiteral("PluginCenterDlg"));
    setFixedSize(600, 360);
    setWindowTitle(tr("插件中心"));
    verticalLayout = Named(new QVBoxLayout(this), "verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    SetupTopWidget();
    SetupPluginList();
}

void PluginCenterDlg::SetupTopWidget()
{
    m_pTopWidget = Named(new QWidget(this), "m_pTopWidget");
    m_pTopWidget->setFixedHeight(40);
    horizontalLayout_3 = Named(new QHBoxLayout(m_pTopWidget), "horizontalLayout_3");
    horizontalLayout_3->setSpacing(20);
    horizontalLayout_3->setContentsMargins(10, 6, 20, 6);
    horizontalLayout_3->addItem(new QSpacerItem(567, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pTabBar = Named(new QTabBar(m_pTopWidget), "PluginCenterTabBar");
    m_pTabBar->setDrawBase(false);
    m_pTabBar->setMouseTracking(true);
    // Index 0 puts the tab bar before the expanding spacer added above, which keeps it at the left
    // edge.
    horizontalLayout_3->insertWidget(0, m_pTabBar);
    verticalLayout->addWidget(m_pTopWidget);
}

void PluginCenterDlg::SetupPluginList()
{
    // Made without a parent; addLayout at the end of this method hands it to verticalLayout.
    horizontalLayout_2 = Named(new QHBoxLayout, "horizontalLayout_2");
    horizontalLayout_2->setSpacing(0);
    m_pPluginTypeList = Named(new PluginCategoryListWidget(this), "m_pPluginTypeList");
    m_pPluginTypeList->setFixedWidth(113);
    m_pPluginTypeList->setFocusPolicy(Qt::NoFocus);
    m_pPluginTypeList->setFrameShape(QFrame::NoFrame);
    m_pPluginTypeList->setTabKeyNavigation(false);
    m_pPluginTypeList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pPluginTypeList->setViewMode(QListView::ListMode);
    m_pPluginTypeList->setCurrentRow(-1);
    horizontalLayout_2->addWidget(m_pPluginTypeList);
    PluginListWidget = Named(new QWidget(this), "PluginListWidget");
    verticalLayout_2 = Named(new QVBoxLayout(PluginListWidget), "verticalLayout_2");
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    SetupPage();
    SetupBottomWidget();
    horizontalLayout_2->addWidget(PluginListWidget);
    verticalLayout->addLayout(horizontalLayout_2);
}

void PluginCenterDlg::SetupPage()
{
    scrollArea = Named(new QScrollArea(PluginListWidget), "scrollArea");
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area sizes its contents to the viewport, so the geometry set below is only a
    // starting value.
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = Named(new QWidget, "scrollAreaWidgetContents");
    scrollAreaWidgetContents->setGeometry(0, 0, 482, 283);
    verticalLayout_3 = Named(new QVBoxLayout(scrollAreaWidgetContents), "verticalLayout_3");
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(11, 11, 11, 11);
    verticalLayout_3->setAlignment(Qt::AlignTop);
    checkBox = Named(new QCheckBox(tr("在工具栏显示"), scrollAreaWidgetContents), "checkBox");
    // No height cap on the texts: the skin's font for Chinese needs more
    // than the 16 pixels such lines once had.
    m_pSeparator = Named(new QLabel(scrollAreaWidgetContents), "m_pSeparator");
    label_2 = Named(new QLabel(scrollAreaWidgetContents), "label_2");
    label_2->setMaximumHeight(20);
    label = Named(new QLabel(tr("请选择默认插件："), scrollAreaWidgetContents), "label");
    for (QWidget *widget : {static_cast<QWidget *>(checkBox), static_cast<QWidget *>(m_pSeparator),
                            static_cast<QWidget *>(label_2), static_cast<QWidget *>(label)})
        verticalLayout_3->addWidget(widget);
    // Set after the layout is in place, as QScrollArea expects; the scroll area owns the contents
    // from here on.
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout_2->addWidget(scrollArea);
}

void PluginCenterDlg::SetupBottomWidget()
{
    m_pBottomWidget = Named(new QWidget(PluginListWidget), "m_pBottomWidget");
    horizontalLayout = Named(new QHBoxLayout(m_pBottomWidget), "horizontalLayout");
    horizontalLayout->setSpacing(5);
    horizontalLayout->setContentsMargins(0, 0, 20, 0);
    horizontalLayout->addItem(new QSpacerItem(302, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOk = DialogButton(m_pBottomWidget, "btnOk", tr("确定"));
    btnCancel = DialogButton(m_pBottomWidget, "btnCancel", tr("取消"));
    horizontalLayout->addWidget(btnOk);
    horizontalLayout->addWidget(btnCancel);
    verticalLayout_2->addWidget(m_pBottomWidget);
}

void PluginCenterDlg::Connect()
{
    connect(btnOk, &QPushButton::clicked, this, &PluginCenterDlg::OnOk);
    connect(btnCancel, &QPushButton::clicked, this, &PluginCenterDlg::OnCancel);
    // Connected before InitData runs, so that selecting the first row there already shows its
    // page.
    connect(m_pPluginTypeList, &QListWidget::currentItemChanged, this, &PluginCenterDlg::OnCategoryChanged);
    // Uses clicked and not toggled: ShowPluginList sets the box from code, and that must not count
    // as a change by the user.
    connect(checkBox, &QCheckBox::clicked, this, &PluginCenterDlg::OnVisibleChanged);
    message::MsgManager *messages = message::MsgManager::Instance();
    connect(messages, &message::MsgManager::SignalNewPluginMsgChanged, this, &PluginCenterDlg::OnShowReminder);
    connect(this, &PluginCenterDlg::SignalCurCategoryChanged, messages,
            &message::MsgManager::OnCurPluginCategoryChanged);
}

void PluginCenterDlg::InitData()
{
    if (m_pTabBar)
        m_pTabBar->addTab(tr("工具栏插件"));
    m_pPluginTypeList->addItems(PluginManager::Instance()->GetCategoryNameList(QStringLiteral("pc"), false));
    // Moves the current item from none to the first, which runs OnCategoryChanged and shows the
    // page. With an empty list nothing is selected and no page is shown.
    m_pPluginTypeList->setCurrentRow(0);
}

void PluginCenterDlg::OnCategoryChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    // There is no current item once the list is emptied; the empty name then goes through the same
    // lookups.
    const QString name = current ? current->text() : QString();
    if (const PluginManager::PluginCategoryPtr category = PluginManager::Instance()->FindCategory(name))
        emit SignalCurCategoryChanged(category->identity);
    // Must precede ShowPage: both pages share the same entry buttons, so afterwards ChosenNames
    // would read the new page's ticks and file them under the old category.
    if (previous)
        m_choices.KeepPage(previous->text(), ChosenNames());
    ShowPage(name);
}

void PluginCenterDlg::ShowPage(const QString &categoryName)
{
    // Hides the whole pool first, since the new page may need fewer entries: after a page of five,
    // a page of three leaves the last two hidden.
    for (QPluginButton *entry : qAsConst(m_entries))
        entry->hide();
    const PluginCenterChoices::Page page = m_choices.PageOf(categoryName);
    if (page.kind == PluginCenterChoices::UnknownCategory)
        return;
    if (page.kind == PluginCenterChoices::NoPolicy) {
        // An empty category's picture would cover this one.
        scrollAreaWidgetContents->setStyleSheet(QString());
        PluginListWidget->setStyleSheet(QStringLiteral("background-image: url(:/images/no_policy.png);"));
        checkBox->hide();
        label->hide();
        label_2->hide();
        return;
    }
    ShowPluginList(page);
}

void PluginCenterDlg::ShowPluginList(const PluginCenterChoices::Page &page)
{
    // Takes away the picture that a category without a policy puts on this widget.
    PluginListWidget->setStyleSheet(QStringLiteral("background-image: url();"));
    // Does not emit clicked, so showing a page never reaches OnVisibleChanged.
    checkBox->setChecked(page.visible);
    const bool empty = page.kind == PluginCenterChoices::NoPlugins;
    scrollAreaWidgetContents->setStyleSheet(empty ? QStringLiteral("border-image: url(:/images/coming_soon.png);")
                                                  : QString());
    SetPageLabelsVisible(!empty);
    ShowEntries(page);
}

void PluginCenterDlg::SetPageLabelsVisible(bool visible)
{
    for (QWidget *widget : {static_cast<QWidget *>(checkBox), static_cast<QWidget *>(label),
                            static_cast<QWidget *>(label_2), static_cast<QWidget *>(m_pSeparator)})
        widget->setVisible(visible);
}

void PluginCenterDlg::ShowEntries(const PluginCenterChoices::Page &page)
{
    // The pool only grows and is reused by later pages: going from three plug-ins to five creates
    // two more buttons. Each is connected once, here, so reuse adds no second connection.
    while (m_entries.size() < page.entries.size()) {
        auto *entry = new QPluginButton(this);
        connect(entry, &QPluginButton::clicked, this, &PluginCenterDlg::OnPluginChanged);
        verticalLayout_3->addWidget(entry);
        m_entries.append(entry);
    }
    for (int i = 0; i < page.entries.size(); ++i) {
        QPluginButton *entry = m_entries.at(i);
        entry->SetPlugin(page.categoryId, page.entries.at(i).pluginId);
        // Undoes the hiding done in ShowPage; ChosenNames relies on this state to tell the page's
        // entries from spare ones.
        entry->show();
        entry->SetChecked(page.entries.at(i).checked);
    }
}

void PluginCenterDlg::OnPluginChanged(bool bChecked)
{
    // Position of the clicked entry in the pool, or -1 if the slot was not called by an entry's
    // signal.
    const int index = m_entries.indexOf(qobject_cast<QPluginButton *>(sender()));
    const PluginManager::PluginCategoryPtr category = PluginManager::Instance()->FindCategory(CurrentCategoryName());
    QList<bool> states;
    // Spare hidden entries are included, so that positions here match those in m_entries.
    for (const QPluginButton *entry : qAsConst(m_entries))
        states.append(entry->IsChecked());
    // AfterClick decides the state of all entries from the one click and must return as many
    // states as it was given, because the loop below indexes by entry. A category that is not
    // found is treated as not single-choice.
    states = PluginCenterChoices::AfterClick(states, index, bChecked, category && category->single_choice);
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries.at(i)->SetChecked(states.at(i));
    // No names are passed here; KeepPage takes them when the category changes or OK is pressed.
    m_choices.MarkPageChanged();
}

void PluginCenterDlg::OnVisibleChanged(bool bChecked)
{
    // Unlike the ticked names, the tool bar choice is handed over at the click, so leaving the
    // page needs no extra step for it.
    m_choices.SetVisibility(CurrentCategoryName(), bChecked);
}

void PluginCenterDlg::OnShowReminder(int)
{
    // The count is not needed: repainting makes the list collect its badges again. The viewport is
    // updated because that is where the list paints.
    m_pPluginTypeList->viewport()->update();
}

void PluginCenterDlg::OnOk()
{
    // The page on display has not passed through OnCategoryChanged yet, so its ticks must be kept
    // before the commit or they would be left out.
    m_choices.KeepPage(CurrentCategoryName(), ChosenNames());
    QString failure;
    // On failure the message is shown and the dialog stays open with the page as it was, so OK can
    // be pressed again.
    if (!m_choices.Commit(failure)) {
        core::ui::ShowAppErrorMsgBox(failure, this);
        return;
    }
    core::ui::AcceptParentDialog(this);
}

void PluginCenterDlg::OnCancel()
{
    // Nothing is discarded here, since hideEvent does that for every way of leaving.
    core::ui::CloseParentDialog(this);
}

// However the centre is left, what waited for OK is forgotten, so that a
// later OK never sends what the merchant walked away from.
void PluginCenterDlg::hideEvent(QHideEvent *event)
{
    emit SignalCurCategoryChanged(QString());
    m_choices.Discard();
    // The buttons still carry the discarded ticks; the flag makes showEvent load the page again
    // from m_choices.
    m_bPageStale = true;
    QWidget::hideEvent(event);
}

void PluginCenterDlg::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // False at the first showing, when InitData and not a past hiding decides the page.
    if (!m_bPageStale)
        return;
    m_bPageStale = false;
    ShowPage(CurrentCategoryName());
}

// Entries beyond the page are hidden and never count.
QStringList PluginCenterDlg::ChosenNames() const
{
    QStringList names;
    for (const QPluginButton *entry : m_entries) {
        // Asks isHidden and not isVisible, as an entry also counts as not visible while a parent
        // is hidden, which would drop its tick.
        if (!entry->isHidden() && entry->IsChecked())
            names.append(entry->GetName());
    }
    return names;
}

QString PluginCenterDlg::CurrentCategoryName() const
{
    const QListWidgetItem *current = m_pPluginTypeList->currentItem();
    // Empty when no row is current; callers pass it on as a name without checking.
    return current ? current->text() : QString();
}

} // namespace Plugin
} // namespace Zentrova
