/*
 * Builds the widgets of a category picker and runs its search over whatever items the subclass has
 * put in the tree. Typing goes to OnTextChanged, which collects the matching items and stands on
 * the first; the two step buttons then move through that list by way of MoveTo. The matches are
 * plain pointers into the tree, so InitDialog has to drop them whenever the tree is rebuilt. The
 * constructor only lays out the widgets: InitDialog and InitConnections must be called before the
 * picker reacts to input.
 */
#include "WarePlugin/dialogs/CatsDlgInterface.h"

#include "WarePlugin/dialogs/CatsSearchResultInfo.h"
#include "common/core/ui/ParentDialog.h"
#include "common/utils/ZLog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <new>

namespace Zentrova {
namespace ware {

namespace {

const int kMaxSearchLength = 50;
const int kEdgeMessageMs = 3000;

} // namespace

// InitDialog and InitConnections are not called here, as a virtual call from a base constructor
// would not reach the subclass's override.
CatsDlgInterface::CatsDlgInterface(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    SetupUi();
}

// The search result is no QObject, so no parent frees it; the tree items it points to belong to
// the tree. Both pointers may still be null, which delete accepts. Deleting the timer here also
// takes it off the frame's child list, so it is not deleted a second time.
CatsDlgInterface::~CatsDlgInterface()
{
    delete m_pSearchResult;
    delete m_pMessageTimer;
}

// The call order is the order on screen from top to bottom. verticalLayout must exist before
// SetupSearchRow and SetupButtonRow, which append their rows to it.
void CatsDlgInterface::SetupUi()
{
    setObjectName(QStringLiteral("CatsDlgInterface"));
    setWindowTitle(tr("选择类目"));
    setFixedSize(400, 470);
    setMouseTracking(true);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(tr("输入部分类目名称进行查找"), this);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);
    SetupSearchRow();
    m_CurrSelectedCats = new QLineEdit(this);
    m_CurrSelectedCats->setObjectName(QStringLiteral("m_CurrSelectedCats"));
    m_CurrSelectedCats->setReadOnly(true);
    verticalLayout->addWidget(m_CurrSelectedCats);
    m_CatsTreeWidget = new QTreeWidget(this);
    m_CatsTreeWidget->setObjectName(QStringLiteral("m_CatsTreeWidget"));
    m_CatsTreeWidget->setColumnCount(1);
    m_CatsTreeWidget->setHeaderHidden(true);
    m_CatsTreeWidget->setMouseTracking(true);
    verticalLayout->addWidget(m_CatsTreeWidget);
    SetupButtonRow();
    gridLayout->addLayout(verticalLayout, 0, 0);
}

void CatsDlgInterface::SetupSearchRow()
{
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_SearchCats = new QLineEdit(this);
    m_SearchCats->setObjectName(QStringLiteral("m_SearchCats"));
    m_SearchCats->setMaxLength(kMaxSearchLength);
    m_SearchNextBtn = new QPushButton(tr("下一个"), this);
    m_SearchNextBtn->setObjectName(QStringLiteral("m_SearchNextBtn"));
    m_SearchPreBtn = new QPushButton(tr("上一个"), this);
    m_SearchPreBtn->setObjectName(QStringLiteral("m_SearchPreBtn"));
    horizontalLayout->addWidget(m_SearchCats);
    horizontalLayout->addWidget(m_SearchNextBtn);
    horizontalLayout->addWidget(m_SearchPreBtn);
    verticalLayout->addLayout(horizontalLayout);
}

void CatsDlgInterface::SetupButtonRow()
{
    horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout2"));
    horizontalLayout2->setSpacing(6);
    horizontalLayout2->setContentsMargins(0, 0, 0, 0);
    m_SearchMessage = new QLabel(this);
    m_SearchMessage->setObjectName(QStringLiteral("m_SearchMessage"));
    // The messages at either end of the matches carry font tags. Any text given to ShowMessage is
    // therefore read as markup, so a literal "<" or "&" in it needs escaping.
    m_SearchMessage->setTextFormat(Qt::RichText);
    m_OkBtn = new QPushButton(tr("确定"), this);
    m_OkBtn->setObjectName(QStringLiteral("m_OkBtn"));
    m_CancelBtn = new QPushButton(tr("取消"), this);
    m_CancelBtn->setObjectName(QStringLiteral("m_CancelBtn"));
    horizontalLayout2->addWidget(m_SearchMessage);
    // The expanding spacer takes the spare width and keeps OK and Cancel at the right edge.
    horizontalLayout2->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout2->addWidget(m_OkBtn);
    horizontalLayout2->addWidget(m_CancelBtn);
    verticalLayout->addLayout(horizontalLayout2);
}

void CatsDlgInterface::CloseDialog()
{
    OnCancelBtnClicked();
}

// Qt::UniqueConnection lets this run again for a later showing without doubling the slots. An
// override has to call this version, or search and Cancel stay dead.
void CatsDlgInterface::InitConnections()
{
    connect(m_CancelBtn, &QPushButton::clicked, this, &CatsDlgInterface::OnCancelBtnClicked, Qt::UniqueConnection);
    connect(m_SearchCats, &QLineEdit::textChanged, this, &CatsDlgInterface::OnTextChanged, Qt::UniqueConnection);
    connect(m_SearchNextBtn, &QPushButton::clicked, this, &CatsDlgInterface::OnSearchNextBtnClicked,
            Qt::UniqueConnection);
    connect(m_SearchPreBtn, &QPushButton::clicked, this, &CatsDlgInterface::OnSearchPreBtnClicked,
            Qt::UniqueConnection);
}

void CatsDlgInterface::InitDialog()
{
    // Once the signals are connected, clearing a filled line calls OnTextChanged, which for an
    // empty text only switches the step buttons off.
    m_SearchCats->clear();
    m_SearchCats->setMaxLength(kMaxSearchLength);
    m_SearchNextBtn->setEnabled(false);
    m_SearchPreBtn->setEnabled(false);
    m_CurrSelectedCats->setReadOnly(true);
    m_CurrSelectedCats->show();
    m_SearchMessage->clear();
    // The tree is built again after this: matches of the old one must go.
    if (m_pSearchResult) {
        m_pSearchResult->matches.clear();
        // OnTextChanged calls setSelected on this pointer, which would be a deleted item once the
        // tree has been cleared.
        m_pSearchResult->current = nullptr;
    }
}

void CatsDlgInterface::ShowMessage(const QString &text, int interval)
{
    // Repeating the shown text does not restart its countdown: a second click at the end of the
    // matches after 2 seconds still lets the message go at 3.
    if (m_SearchMessage->text() == text)
        return;
    m_SearchMessage->setText(text);
    if (interval <= 0)
        return;
    // Created on first use, so the timeout is connected just once.
    if (!m_pMessageTimer) {
        m_pMessageTimer = new QTimer(this);
        connect(m_pMessageTimer, &QTimer::timeout, this, &CatsDlgInterface::ClearMessage);
    }
    // Starting a running timer restarts it, so a new message gets its full interval.
    m_pMessageTimer->start(interval);
}

// The timer is not single-shot and keeps ticking; later ticks find the line empty and do nothing.
void CatsDlgInterface::ClearMessage()
{
    if (!m_SearchMessage->text().isEmpty())
        m_SearchMessage->clear();
}

// The untrimmed text is searched; a text of blanks keeps the last matches.
void CatsDlgInterface::OnTextChanged(const QString &text)
{
    // Switched off before the early returns below, so a search that finds nothing leaves no step
    // button on.
    m_SearchNextBtn->setEnabled(false);
    m_SearchPreBtn->setEnabled(false);
    if (text.trimmed().isEmpty())
        return;
    if (m_pSearchResult) {
        // Needed when the new text has no match: no MoveTo follows then to take the selection off
        // the old one.
        if (m_pSearchResult->current)
            m_pSearchResult->current->setSelected(false);
        m_pSearchResult->matches.clear();
        m_pSearchResult->current = nullptr;
    } else if (!(m_pSearchResult = new (std::nothrow) CatsSearchResultInfo)) {
        ZLOG_ERROR("ware", tr("CatsSearchResultInfo内存分配错误"));
        return;
    }
    // The iterator visits a parent before its children, collapsed branches included, so the
    // matches run from the top of the tree down.
    for (QTreeWidgetItemIterator it(m_CatsTreeWidget); *it; ++it) {
        if ((*it)->text(0).contains(text, Qt::CaseInsensitive))
            m_pSearchResult->matches << *it;
    }
    if (m_pSearchResult->matches.isEmpty())
        return;
    MoveTo(m_pSearchResult->matches.first());
    // Nothing precedes the first match, so only the next button can come on: with three matches it
    // does, with one both stay off.
    m_SearchNextBtn->setEnabled(m_pSearchResult->matches.size() > 1);
}

// Both step handlers call this first and then use m_pSearchResult without a null check of their
// own.
bool CatsDlgInterface::CanStep()
{
    if (m_pSearchResult && m_pSearchResult->current && m_pSearchResult->matches.size() > 1)
        return true;
    m_SearchNextBtn->setEnabled(false);
    m_SearchPreBtn->setEnabled(false);
    return false;
}

// Needs an existing m_pSearchResult. Making the match current also selects it, which lets a
// subclass listening to the selection update its path and OK button.
void CatsDlgInterface::MoveTo(QTreeWidgetItem *match)
{
    m_pSearchResult->current = match;
    m_CatsTreeWidget->setCurrentItem(match);
}

void CatsDlgInterface::OnSearchNextBtnClicked()
{
    if (!CanStep())
        return;
    // Steps count from the last match stood on, not from an item the user has clicked since.
    const int at = m_pSearchResult->matches.indexOf(m_pSearchResult->current);
    if (at < 0)
        return;
    // The end is noticed on the click after the last match: with three matches, two clicks reach
    // index 2 and the third shows the message and turns the button off.
    if (at == m_pSearchResult->matches.size() - 1) {
        m_SearchNextBtn->setEnabled(false);
        m_SearchPreBtn->setEnabled(true);
        ShowMessage(tr("<font color=red>已到达结尾！</font>"), kEdgeMessageMs);
        return;
    }
    m_SearchNextBtn->setEnabled(true);
    m_SearchPreBtn->setEnabled(true);
    MoveTo(m_pSearchResult->matches.at(at + 1));
}

void CatsDlgInterface::OnSearchPreBtnClicked()
{
    if (!CanStep())
        return;
    const int at = m_pSearchResult->matches.indexOf(m_pSearchResult->current);
    if (at < 0) {
        ZLOG_INFO("ware", tr("当前值不在查询结果里"));
        return;
    }
    // CanStep has ensured at least two matches, so there is one after index 0 and after any match
    // stepped back to.
    m_SearchNextBtn->setEnabled(true);
    if (at == 0) {
        m_SearchPreBtn->setEnabled(false);
        ShowMessage(tr("<font color=red>已到达开始位置！</font>"), kEdgeMessageMs);
        return;
    }
    m_SearchPreBtn->setEnabled(true);
    MoveTo(m_pSearchResult->matches.at(at - 1));
}

// The frame is the content of a dialog, so the enclosing dialog has to be closed, not the frame
// itself.
void CatsDlgInterface::OnCancelBtnClicked()
{
    core::ui::CloseParentDialog(this);
}

} // namespace ware
} // namespace Zentrova
