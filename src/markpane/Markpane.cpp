/*
 * Edits an HTML description in two views: a web view for rich editing and a plain text box for its
 * source, with m_sourceButton telling which one counts. Toolbar commands run as short scripts in
 * the page or trigger its own actions, and the page's actions in turn set the state of buttons and
 * menu. Changes in either view meet in OnHtmlChanged, which updates the counter, cuts text over
 * the limit and emits HtmlChangedSignal. Loading goes through LoadIntoPage, which keeps a text the
 * page refuses so that it can be given back unchanged.
 */
#include "markpane/Markpane.h"

#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ShowMsgBox.h"
#include "markpane/DescriptionPage.h"
#include "markpane/Highlighter.h"
#include "markpane/IMAGE_STYLE.h"
#include "markpane/InsertImgWidget.h"
#include "markpane/InsertLinkWidget.h"
#include "markpane/InsertTableWidget.h"
#include "markpane/MarkupText.h"
#include "markpane/PictureCopy.h"
#include "markpane/TABLE_STYLE.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>

#include <new>

using Zentrova::core::ui::BaseDialog;
using Zentrova::core::ui::OutsideRichText;
namespace markup = Zentrova::markpane;

namespace {

// 宋体 is not installed here: the Song-style Noto face stands in for it.
int StartFamilyIndex(const QStringList &families)
{
    // Tried in this order; the first family installed wins.
    const QStringList preferred = {Markpane::tr("宋体"), QStringLiteral("Noto Serif CJK SC"),
                                   QStringLiteral("Noto Sans CJK SC")};
    for (const QString &family : preferred) {
        const int index = families.indexOf(family);
        if (index >= 0)
            return index;
    }
    // With no preferred family, setCurrentIndex(-1) leaves the combo without a current entry.
    return -1;
}

// The box's width for text: the list holds every family of the system, some
// with long names, so the box is as wide as the family it starts with.
int ComboWidthFor(const QComboBox *combo, const QString &text)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // The content is the bare text; the style adds the room for frame and arrow around it.
    const QSize content(combo->fontMetrics().horizontalAdvance(text), combo->fontMetrics().height());
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, combo).width();
}

} // namespace

// SetupUi comes first because the connection needs webView. adjustActions may already run while
// InitControl builds the toolbar and menu, and so skips pointers that are null. Edits are listened
// to last, when the counter and the notice exist.
Markpane::Markpane(QWidget *parent)
    : QWidget(parent)
{
    SetupUi();
    connect(webView->page(), &QWebPage::selectionChanged, this, &Markpane::adjustActions);
    InitControl();
    ConnectSignal();
}

// ~QWebPage clears its undo stack, which changes the page's undo action; by
// then this editor is only a QWidget, so the page is no longer listened to.
Markpane::~Markpane()
{
    QWebPage *page = webView->page();
    page->disconnect(this);
    // The page's actions were connected one by one in InitToggleButtons and InitMenu, so
    // disconnecting the page alone would leave them.
    for (QAction *action : page->findChildren<QAction *>())
        action->disconnect(this);
}

void Markpane::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Markpane"));
    resize(777, 602);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    webView = new QWebView(this);
    webView->setObjectName(QStringLiteral("webView"));
    webView->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    // Scripts are off before anything loads; only the editor's own commands
    // switch them on.
    m_page = new DescriptionPage(webView);
    // This page replaces the view's default one, so it is set before page() or pageAction() is
    // used to connect anything.
    webView->setPage(m_page);
    m_page->ShowBlank();
    verticalLayout->addWidget(webView);
    htmlSrcTextEdit = new QPlainTextEdit(this);
    htmlSrcTextEdit->setObjectName(QStringLiteral("htmlSrcTextEdit"));
    htmlSrcTextEdit->setFrameShape(QFrame::NoFrame);
    htmlSrcTextEdit->setReadOnly(false);
    htmlSrcTextEdit->setTextInteractionFlags(Qt::TextEditorInteraction);
    verticalLayout->addWidget(htmlSrcTextEdit);
    setWindowTitle(tr("Markpane"));
    QMetaObject::connectSlotsByName(this);
}

// Starts in the rich view. InitToolbar inserts at index 0 and InitPictureNotice appends, so the
// layout runs toolbar, web view, source box, notice.
void Markpane::InitControl()
{
    htmlSrcTextEdit->hide();
    // With this policy the view emits customContextMenuRequested instead of opening its own menu,
    // and OnContextMenu shows m_menu.
    webView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(webView, &QWebView::linkClicked, this, &Markpane::OpenLink);
    m_highlighter = new Highlighter(htmlSrcTextEdit->document());
    InitToolbar();
    InitMenu();
    InitPictureNotice();
}

void Markpane::ConnectSignal()
{
    // textChanged is not connected here: EnterSourceView does that when the source box comes into
    // use. UniqueConnection keeps the later reconnects from doubling the call.
    connect(webView->page(), &QWebPage::contentsChanged, this, &Markpane::OnHtmlChanged, Qt::UniqueConnection);
    connect(webView, &QWidget::customContextMenuRequested, this, &Markpane::OnContextMenu);
}

// Writes to the view in use. In the source view setPlainText emits textChanged at once, so
// OnHtmlChanged may run before that call returns.
bool Markpane::SetHtml(const QString &html)
{
    if (m_sourceButton && m_sourceButton->isChecked()) {
        htmlSrcTextEdit->setPlainText(html);
        // What the view holds: a change handled during the call may have cut it.
        ShowTipText(htmlSrcTextEdit->toPlainText());
    } else {
        LoadIntoPage(html);
        ShowTipText(html);
    }
    return true;
}

void Markpane::GetHtml(QString &html)
{
    if (m_sourceButton && m_sourceButton->isChecked())
        html = htmlSrcTextEdit->toPlainText();
    else
        html = RichViewHtml();
}

// m_unshown is null while the page shows the text, so isNull rather than isEmpty decides: a
// refused text is returned as it was given, not read back from the page.
QString Markpane::RichViewHtml() const
{
    return m_unshown.isNull() ? GetBodyContent(webView->page()->mainFrame()->toHtml()) : m_unshown;
}

void Markpane::SetFocus()
{
    webView->setFocus(Qt::OtherFocusReason);
}

// The folder is needed twice: the page gets it, and InsertedPictureAddress hands it on when a
// local picture is inserted.
void Markpane::SetPictureFolder(const QString &folder)
{
    m_pictureFolder = folder;
    m_page->SetPictureFolder(folder);
}

QString Markpane::GetBodyContent(const QString &text) const
{
    return markup::BodyContent(text);
}

void Markpane::LoadIntoPage(const QString &html)
{
    // Editing stays off until ShowHtml has reported success. A refused text leaves the page
    // read-only, so no typing can go into a page that does not show the description.
    m_page->setContentEditable(false);
    m_pictureNotice->hide();
    m_pictureNotice->setToolTip(QString());
    // Cleared before the load, so that refusals reported while it runs are kept.
    m_refusedPictures.clear();
    const bool shown = m_page->ShowHtml(html);
    m_unshown = shown ? QString() : html;
    m_page->setContentEditable(shown);
}

void Markpane::ShowTipText(const QString &text)
{
    if (!m_counterLabel)
        return;
    // The count is of UTF-16 units of the HTML, markup included: "<b>a</b>" counts 8. The 3万 here
    // is fixed text and must be changed together with kDescriptionLimit.
    if (text.isEmpty())
        m_counterLabel->setText(tr("最多输入3万"));
    else
        m_counterLabel->setText(tr("已输入<font color = red>%1</font>/最多输入3万").arg(text.size()));
}

// Switches the formatting controls; m_sourceButton is left out, as it is the way back from the
// source view.
void Markpane::EnableControl(bool enable)
{
    QWidget *const controls[] = {m_fontCombo, m_sizeCombo, m_fontColorButton, m_backgroundColorButton,
                                 m_boldButton, m_italicButton, m_underlineButton, m_strikethroughButton,
                                 m_leftButton, m_rightButton, m_centerButton, m_justifyButton,
                                 m_decreaseIndentButton, m_increaseIndentButton, m_linkButton,
                                 m_imageButton, m_tableButton};
    for (QWidget *control : controls) {
        if (control)
            control->setEnabled(enable);
    }
}

void Markpane::OnHtmlSrc()
{
    // A checkable button has toggled before clicked arrives, so this is the new state. The
    // setChecked below emits no clicked and cannot call this slot again.
    const bool checked = m_sourceButton->isChecked();
    if (checked)
        EnterSourceView();
    else
        ReturnToRichView();
    m_sourceButton->setChecked(checked);
}

void Markpane::EnterSourceView()
{
    // Filling the box is no edit by the user: while disconnected, setPlainText neither brings up
    // the limit message nor emits HtmlChangedSignal.
    disconnect(htmlSrcTextEdit, &QPlainTextEdit::textChanged, this, &Markpane::OnHtmlChanged);
    // RichViewHtml and not GetHtml: the button is already checked, so GetHtml would return the
    // box's old text.
    htmlSrcTextEdit->setPlainText(RichViewHtml());
    webView->hide();
    htmlSrcTextEdit->show();
    connect(htmlSrcTextEdit, &QPlainTextEdit::textChanged, this, &Markpane::OnHtmlChanged, Qt::UniqueConnection);
    EnableControl(false);
}

void Markpane::ReturnToRichView()
{
    // The same for the page: contents that change while LoadIntoPage runs must not count as
    // another edit.
    disconnect(webView->page(), &QWebPage::contentsChanged, this, &Markpane::OnHtmlChanged);
    LoadIntoPage(htmlSrcTextEdit->toPlainText());
    webView->show();
    htmlSrcTextEdit->hide();
    connect(webView->page(), &QWebPage::contentsChanged, this, &Markpane::OnHtmlChanged, Qt::UniqueConnection);
    EnableControl(true);
}

void Markpane::OnHtmlChanged()
{
    // RunEditScript is still evaluating with JavaScript on. Only a note is taken, since cutting
    // the text now would reload the page in the middle of its script; RunEditScript calls back
    // afterwards.
    if (m_commandRunning) {
        m_changedByCommand = true;
        return;
    }
    QString text;
    GetHtml(text);
    // A text of exactly the limit passes; one character more brings the message and the cut.
    if (text.size() <= markup::kDescriptionLimit) {
        ShowTipText(text);
    } else {
        Zentrova::core::ui::ShowAppMsgBox(
            tr("提示：商品描述不能超过3万个字符，超出的部分会被橙岭工作台自动截断。"), nullptr, QMessageBox::Ok);
        text = text.left(markup::kDescriptionLimit);
        // In the source view SetHtml sets the box's text, which would emit textChanged and call
        // this slot from within itself.
        disconnect(htmlSrcTextEdit, &QPlainTextEdit::textChanged, this, &Markpane::OnHtmlChanged);
        SetHtml(text);
        connect(htmlSrcTextEdit, &QPlainTextEdit::textChanged, this, &Markpane::OnHtmlChanged, Qt::UniqueConnection);
    }
    // Emitted with and without a cut; for a change noted during a command it waits until that
    // command is over.
    emit HtmlChangedSignal();
}

// Only web addresses leave the editor; other schemes (file:, javascript:)
// in a description are ignored.
void Markpane::OpenLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

void Markpane::InitToolbar()
{
    // Created first, since CreateToolButton makes its buttons children of m_toolBar.
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMouseTracking(true);
    verticalLayout->insertWidget(0, m_toolBar);
    InitFontSelectors();
    InitToggleButtons();
    InitCommandButtons();
    // Made checkable so that each click flips the state which OnHtmlSrc and GetHtml read.
    if (CreateToolButton(&m_sourceButton, this, SLOT(OnHtmlSrc()), QIcon(QStringLiteral(":/images/tb_htmlsrc.png")),
                         tr("源码")))
        m_sourceButton->setCheckable(true);
    m_counterLabel = new QLabel(this);
    m_counterLabel->setObjectName(QStringLiteral("counterLabel"));
    m_toolBar->addWidget(m_counterLabel);
    m_counterLabel->setText(tr("最多输入3万"));
}

void Markpane::InitPictureNotice()
{
    // LoadIntoPage uses this label unconditionally, so it must exist before the first SetHtml; it
    // stays hidden until a picture is refused.
    m_pictureNotice = new QLabel(tr("<font color = red>有图片未通过检查，未显示</font>"), this);
    m_pictureNotice->setObjectName(QStringLiteral("pictureNotice"));
    m_pictureNotice->hide();
    verticalLayout->addWidget(m_pictureNotice);
    connect(m_page, &DescriptionPage::PictureRefused, this, &Markpane::TellPictureRefused);
}

void Markpane::TellPictureRefused(const QString &address)
{
    // Addresses gather until the next LoadIntoPage clears them; the tooltip lists them one per
    // line.
    m_refusedPictures << address;
    m_pictureNotice->setToolTip(OutsideRichText::ToolTip(m_refusedPictures.join(QLatin1Char('\n'))));
    m_pictureNotice->show();
}

void Markpane::InitFontSelectors()
{
    m_fontCombo = new QComboBox(this);
    m_fontCombo->setObjectName(QStringLiteral("fontCombo"));
    m_fontCombo->setMouseTracking(true);
    const QStringList families = QFontDatabase().families();
    m_fontCombo->addItems(families);
    m_fontCombo->setCurrentIndex(StartFamilyIndex(families));
    m_fontCombo->setFixedWidth(ComboWidthFor(m_fontCombo, m_fontCombo->currentText()));
    m_toolBar->addWidget(m_fontCombo);
    // Connected after the first choice, which must send no command.
    connect(m_fontCombo, &QComboBox::currentTextChanged, this, &Markpane::OnFontChanged);

    m_sizeCombo = new QComboBox(this);
    m_sizeCombo->setObjectName(QStringLiteral("sizeCombo"));
    m_sizeCombo->setMouseTracking(true);
    // The order carries the meaning: OnFontSizeChanged sends index + 1, so these seven entries
    // stand for the HTML font sizes 1 to 7.
    const char *const sizes[] = {QT_TR_NOOP("极小(8pt)"), QT_TR_NOOP("特小(10pt)"), QT_TR_NOOP("小(12pt)"),
                                 QT_TR_NOOP("中(14pt)"), QT_TR_NOOP("大(18pt)"), QT_TR_NOOP("特大(24pt)"),
                                 QT_TR_NOOP("极大(36pt)")};
    for (const char *size : sizes)
        m_sizeCombo->addItem(tr(size));
    // Index 3 is 中(14pt), HTML size 4; it is set before the connection, so it sends no command.
    m_sizeCombo->setCurrentIndex(3);
    m_toolBar->addWidget(m_sizeCombo);
    connect(m_sizeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Markpane::OnFontSizeChanged);
}

// Bold to strikethrough trigger the page's own actions, whose checked state
// the buttons then show.
void Markpane::InitToggleButtons()
{
    struct Toggle
    {
        // A pointer to member, since the static table is shared between editors while each editor
        // has buttons of its own.
        QToolButton *Markpane::*button;
        const char *icon;
        const char *text;
        QWebPage::WebAction action;
    };
    static const Toggle toggles[] = {
        {&Markpane::m_boldButton, ":/images/tb_boldy.png", QT_TR_NOOP("粗体"), QWebPage::ToggleBold},
        {&Markpane::m_italicButton, ":/images/tb_italic.png", QT_TR_NOOP("斜体"), QWebPage::ToggleItalic},
        {&Markpane::m_underlineButton, ":/images/tb_underline.png", QT_TR_NOOP("下划线"), QWebPage::ToggleUnderline},
        {&Markpane::m_strikethroughButton, ":/images/tb_strikethrougt.png", QT_TR_NOOP("删除线"),
         QWebPage::ToggleStrikethrough},
    };
    for (const Toggle &toggle : toggles) {
        QToolButton **button = &(this->*toggle.button);
        // No receiver is given: the click goes to the page's action below instead of a slot of
        // this class.
        if (!CreateToolButton(button, nullptr, nullptr, QIcon(QLatin1String(toggle.icon)), tr(toggle.text)))
            continue;
        QAction *action = webView->pageAction(toggle.action);
        connect(*button, &QToolButton::clicked, action, &QAction::trigger);
        // A click toggles the button itself at once; when the page's action changes, adjustActions
        // sets the button to what the page reports.
        connect(action, &QAction::changed, this, &Markpane::adjustActions);
        (*button)->setCheckable(true);
    }
}

void Markpane::InitCommandButtons()
{
    struct Command
    {
        QToolButton *Markpane::*button;
        const char *icon;
        const char *text;
        // The slot is found by name at run time: after a rename that misses this table the code
        // still compiles, but the button no longer connects.
        const char *slot;
    };
    static const Command commands[] = {
        {&Markpane::m_fontColorButton, ":/images/tb_fontcolor.png", QT_TR_NOOP("字体颜色"), SLOT(OnFontColor())},
        {&Markpane::m_backgroundColorButton, ":/images/tb_bkcolor.png", QT_TR_NOOP("背景颜色"),
         SLOT(OnBackgroundColor())},
        {&Markpane::m_leftButton, ":/images/tb_left.png", QT_TR_NOOP("左对齐"), SLOT(OnLeft())},
        {&Markpane::m_centerButton, ":/images/tb_center.png", QT_TR_NOOP("居中"), SLOT(OnCenter())},
        {&Markpane::m_rightButton, ":/images/tb_right.png", QT_TR_NOOP("右对齐"), SLOT(OnRight())},
        {&Markpane::m_justifyButton, ":/images/tb_justify.png", QT_TR_NOOP("两端对齐"), SLOT(OnJustify())},
        {&Markpane::m_decreaseIndentButton, ":/images/tb_decindent.png", QT_TR_NOOP("减少缩进"),
         SLOT(OnDecreaseIndent())},
        {&Markpane::m_increaseIndentButton, ":/images/tb_incindent.png", QT_TR_NOOP("添加缩进"),
         SLOT(OnIncreaseIndent())},
        {&Markpane::m_linkButton, ":/images/tb_link.png", QT_TR_NOOP("超链接"), SLOT(OnCreateLink())},
        {&Markpane::m_imageButton, ":/images/tb_img.png", QT_TR_NOOP("插入图片"), SLOT(OnInsertImg())},
        {&Markpane::m_tableButton, ":/images/tb_table.png", QT_TR_NOOP("表格"), SLOT(OnTable())},
    };
    for (const Command &command : commands)
        CreateToolButton(&(this->*command.button), this, command.slot, QIcon(QLatin1String(command.icon)),
                         tr(command.text));
}

bool Markpane::CreateToolButton(QToolButton **button, const QObject *receiver, const char *member,
                                const QIcon &icon, const QString &text)
{
    *button = new (std::nothrow) QToolButton(m_toolBar);
    // On failure *button is null and nothing is added to the toolbar, which is why EnableControl
    // and adjustActions test their pointers.
    if (!*button)
        return false;
    // A null receiver leaves the click unconnected for the caller to wire up, as InitToggleButtons
    // does.
    if (receiver)
        connect(*button, SIGNAL(clicked()), receiver, member);
    (*button)->setToolButtonStyle(Qt::ToolButtonIconOnly);
    (*button)->setIcon(icon);
    (*button)->setText(text);
    (*button)->setToolTip(text);
    (*button)->setMinimumSize(16, 16);
    (*button)->setMouseTracking(true);
    m_toolBar->addWidget(*button);
    m_toolBar->addSeparator();
    return true;
}

void Markpane::InitMenu()
{
    struct Entry
    {
        QAction *Markpane::*action;
        const char *text;
        const char *shortcut;
        // The page's action that does the work; the menu's own action only forwards to it.
        QWebPage::WebAction pageAction;
        bool separatorBefore;
    };
    static const Entry entries[] = {
        {&Markpane::m_undoAction, QT_TR_NOOP("撤销"), QT_TR_NOOP("Ctrl+Z"), QWebPage::Undo, false},
        {&Markpane::m_redoAction, QT_TR_NOOP("重做"), QT_TR_NOOP("Ctrl+Y"), QWebPage::Redo, false},
        {&Markpane::m_cutAction, QT_TR_NOOP("剪切"), QT_TR_NOOP("Ctrl+X"), QWebPage::Cut, true},
        {&Markpane::m_copyAction, QT_TR_NOOP("复制"), QT_TR_NOOP("Ctrl+C"), QWebPage::Copy, false},
        {&Markpane::m_pasteAction, QT_TR_NOOP("粘贴"), QT_TR_NOOP("Ctrl+V"), QWebPage::Paste, false},
        {&Markpane::m_selectAllAction, QT_TR_NOOP("全选"), QT_TR_NOOP("Ctrl+A"), QWebPage::SelectAll, true},
    };
    m_menu = new QMenu(this);
    for (const Entry &entry : entries) {
        if (entry.separatorBefore)
            m_menu->addSeparator();
        QAction *action = m_menu->addAction(tr(entry.text));
        this->*entry.action = action;
        action->setShortcut(QKeySequence(tr(entry.shortcut)));
        QAction *pageAction = webView->pageAction(entry.pageAction);
        connect(action, &QAction::triggered, pageAction, &QAction::trigger);
        // Keeps the entry's enabled state in step with the page, for example Undo once there is
        // something to undo.
        connect(pageAction, &QAction::changed, this, &Markpane::adjustActions);
    }
}

// Copies state one way, from the page's actions to menu and buttons. setChecked emits no clicked,
// and only clicked triggers a page action, so this cannot loop back.
void Markpane::adjustActions()
{
    const QWebPage *page = webView->page();
    const auto follow = [page](QAction *action, QWebPage::WebAction pageAction) {
        if (action)
            action->setEnabled(page->action(pageAction)->isEnabled());
    };
    follow(m_cutAction, QWebPage::Cut);
    follow(m_copyAction, QWebPage::Copy);
    follow(m_pasteAction, QWebPage::Paste);
    follow(m_undoAction, QWebPage::Undo);
    follow(m_redoAction, QWebPage::Redo);
    follow(m_selectAllAction, QWebPage::SelectAll);
    const auto check = [page](QToolButton *button, QWebPage::WebAction pageAction) {
        if (button)
            button->setChecked(page->action(pageAction)->isChecked());
    };
    check(m_boldButton, QWebPage::ToggleBold);
    check(m_italicButton, QWebPage::ToggleItalic);
    check(m_underlineButton, QWebPage::ToggleUnderline);
    check(m_strikethroughButton, QWebPage::ToggleStrikethrough);
}

void Markpane::OnContextMenu(const QPoint &)
{
    // exec wants global coordinates, so the cursor's position is used and the widget-relative
    // argument ignored.
    if (m_menu)
        m_menu->exec(QCursor::pos());
}

// The two overloads serve commands without and with a value; both only build the script and leave
// the switching of JavaScript to RunEditScript.
void Markpane::execCommand(const QString &cmd)
{
    RunEditScript(markup::EditCommandScript(cmd));
}

void Markpane::execCommand(const QString &cmd, const QString &value)
{
    RunEditScript(markup::EditCommandScript(cmd, value));
}

// JavaScript is on for this one evaluation only, so nothing of the
// description itself ever runs.
void Markpane::RunEditScript(const QString &script)
{
    QWebSettings *settings = webView->page()->settings();
    // Set before the script runs, so that contentsChanged during it is only noted. However many
    // changes one script makes, OnHtmlChanged runs once for them.
    m_commandRunning = true;
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    webView->page()->mainFrame()->evaluateJavaScript(script);
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    // Cleared before OnHtmlChanged is called, which would otherwise just note the change again and
    // return.
    m_commandRunning = false;
    if (m_changedByCommand) {
        m_changedByCommand = false;
        OnHtmlChanged();
    }
}

void Markpane::OnStrikethrough() { execCommand(QStringLiteral("strikeThrough")); }
void Markpane::OnLeft() { execCommand(QStringLiteral("justifyLeft")); }
void Markpane::OnRight() { execCommand(QStringLiteral("justifyRight")); }
void Markpane::OnCenter() { execCommand(QStringLiteral("justifyCenter")); }
void Markpane::OnJustify() { execCommand(QStringLiteral("justifyFull")); }
void Markpane::OnDecreaseIndent() { execCommand(QStringLiteral("outdent")); }
void Markpane::OnIncreaseIndent() { execCommand(QStringLiteral("indent")); }

void Markpane::PickColor(const QString &cmd, const QColor &initial)
{
    // A cancelled dialog returns an invalid colour and no command is sent; pure red would be sent
    // as "#ff0000".
    const QColor color = QColorDialog::getColor(initial, this);
    if (color.isValid())
        execCommand(cmd, color.name());
}

void Markpane::OnFontColor()
{
    PickColor(QStringLiteral("foreColor"), Qt::black);
}

void Markpane::OnBackgroundColor()
{
    PickColor(QStringLiteral("hiliteColor"), Qt::white);
}

void Markpane::OnFontChanged(const QString &text)
{
    execCommand(QStringLiteral("fontName"), markup::CssFontFamily(text));
}

void Markpane::OnFontSizeChanged(int index)
{
    execCommand(QStringLiteral("fontSize"), QString::number(index + 1));
}

void Markpane::OnCreateLink()
{
    // Read before the dialog opens, to offer the selected text as link text; with nothing selected
    // SetLinkInfo puts in its default.
    const QString selected = webView->page()->selectedText();
    BaseDialog<InsertLinkWidget> dialog(this);
    InsertLinkWidget *link = dialog.Content();
    if (!link)
        return;
    link->SetLinkInfo(QString(), 0, selected);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // insertHTML replaces the selection, so the link takes the place of the text that was offered
    // in the form.
    execCommand(QStringLiteral("insertHTML"),
                markup::LinkMarkup(link->GetLinkUrl(), link->GetOpenMode(), link->GetLinkText()));
}

// Each address becomes an image of its own, inserted by its own command.
void Markpane::OnInsertImg()
{
    BaseDialog<InsertImgWidget> dialog(this);
    InsertImgWidget *image = dialog.Content();
    if (!image || dialog.exec() != QDialog::Accepted)
        return;
    IMAGE_STYLE style;
    image->GetImageStyle(style);
    // "a.png;b.png;" gives two addresses; the empty part after the last ";" is skipped.
    const QStringList addresses = style.src.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &address : addresses) {
        // style is reused: src changes from the whole list to one address per round, while the
        // alternative text, sizes and alignment stay the same for each image.
        style.src = InsertedPictureAddress(address);
        if (style.src.isEmpty()) {
            Zentrova::core::ui::ShowAppMsgBox(tr("提示：图片无法复制到图片文件夹：%1").arg(address), this,
                                              QMessageBox::Ok);
            // One picture that cannot be copied does not stop the rest.
            continue;
        }
        execCommand(QStringLiteral("insertHTML"), ConvertImageStyleToString(style));
    }
}

// A local picture is linked from the pictures folder, where the upload
// takes it from; empty when it cannot be copied there.
QString Markpane::InsertedPictureAddress(const QString &address)
{
    // A web address is no file on disk and passes through as typed, as does any address while no
    // folder is set.
    if (m_pictureFolder.isEmpty() || !QFileInfo(address).isFile())
        return address;
    return markup::PictureInFolder(address, m_pictureFolder);
}

QString Markpane::ConvertImageStyleToString(IMAGE_STYLE &style)
{
    return markup::ImageMarkup(style);
}

void Markpane::OnTable()
{
    BaseDialog<InsertTableWidget> dialog(this);
    InsertTableWidget *table = dialog.Content();
    // Cancelling ends here, before a command is sent, so the page stays untouched.
    if (!table || dialog.exec() != QDialog::Accepted)
        return;
    TABLE_STYLE style;
    table->GetTableStyle(style);
    execCommand(QStringLiteral("insertHTML"), markup::TableMarkup(style));
}
