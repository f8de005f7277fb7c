/*
 * Stacks a title bar over a web view and gives a page the script object only when its origin
 * matches the loaded address. LoadUrl records that origin and starts the load; whenever the main
 * frame clears its window object, OnClear compares the frame's own origin with it. The mouse
 * handlers stand in for a system title bar: a press in the title area stores the grab offset,
 * moves shift the dialog by it, and releasing the left button ends the drag.
 */
#include "shell/pluginui/WebviewDlg.h"

#include "shell/pluginui/JsCallFuntions.h"
#include "shell/pluginui/QSubWindowTitleBar.h"
#include "shell/pluginui/WebAddress.h"
#include "webpictures/GatedWebPage.h"

#include <QDebug>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace Zentrova {
namespace Plugin {

namespace {

const int kDefaultSide = 300;
// The title area starts this far inside the bar's left, top and right edges.
const int kTitleInset = 3;

} // namespace

WebviewDlg::WebviewDlg(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    SetupView();
    SetupTitleBar();
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    if (!layout) {
        layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(m_pTitleBar);
    layout->addWidget(m_pWebView);
    connect(m_pTitleBar, &QSubWindowTitleBar::CloseWindowSignal, this, &WebviewDlg::OnCloseClicked);
    const QPixmap logo(QStringLiteral(":/images/logo.png"));
    if (logo.isNull())
        qDebug() << "Can not find the icon file!";
    m_pTitleBar->SetIcon(QIcon(logo));
    setWindowModality(Qt::WindowModal);
}

// The view goes first: it may still report a page to the script object.
WebviewDlg::~WebviewDlg()
{
    // Left to the parent's clean-up, the view would outlive the members, m_pJsCall among them.
    delete m_pWebView;
}

void WebviewDlg::SetupView()
{
    m_pWebView = new QWebView(this);
    // Set before the main frame is connected below: a connection made earlier would belong to the
    // replaced page, and OnClear would not run.
    m_pWebView->setPage(new webpictures::GatedWebPage(m_pWebView));
    connect(m_pWebView->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, &WebviewDlg::OnClear);
    QWebSettings *settings = m_pWebView->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::PluginsEnabled, true);
    settings->setAttribute(QWebSettings::LocalStorageEnabled, true);
    m_pWebView->setContextMenuPolicy(Qt::NoContextMenu);
}

void WebviewDlg::SetupTitleBar()
{
    m_pTitleBar = new QSubWindowTitleBar(this);
    m_pTitleBar->setContentsMargins(8, 0, 8, 0);
    setStyleSheet(QStringLiteral("QDialog{background-color: transparent;}"));
}

void WebviewDlg::LoadUrl(const QString &url)
{
    const QUrl address(url);
    // Recorded before load(), because OnClear reads it while the new page comes in and would
    // otherwise judge that page by the previous address.
    m_strOrigin = OriginOf(address);
    m_pWebView->load(address);
}

void WebviewDlg::SetDlgSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        resize(kDefaultSide, kDefaultSide);
    else
        resize(width, height);
}

void WebviewDlg::SetTitle(const QString &title)
{
    m_pTitleBar->SetTitle(title);
}

void WebviewDlg::SetTitleButtons(Qt::WindowFlags flags)
{
    m_pTitleBar->SetButtons(flags);
}

void WebviewDlg::DelegateAllLinks()
{
    m_pWebView->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
}

QWebView *WebviewDlg::GetWebView() const
{
    return m_pWebView;
}

JsCallFuntions *WebviewDlg::GetScriptObject() const
{
    return m_pJsCall.get();
}

// Before every page load. One script object serves every page of the dialog.
void WebviewDlg::OnClear()
{
    QWebFrame *frame = m_pWebView->page()->mainFrame();
    // Addresses without a host give an empty origin on both sides, so equality alone would count
    // them as a match.
    if (m_strOrigin.isEmpty() || OriginOf(frame->url()) != m_strOrigin)
        return;
    if (!m_pJsCall)
        m_pJsCall.reset(new JsCallFuntions);
    // Added anew each time, since clearing the window object drops what was added before. The
    // frame takes no ownership here; m_pJsCall keeps the object.
    frame->addToJavaScriptWindowObject(QStringLiteral("JsCallFuntions"), m_pJsCall.get());
}

void WebviewDlg::OnCloseClicked()
{
    close();
}

QRect WebviewDlg::TitleArea() const
{
    const int spacing = layout() ? layout()->spacing() : 0;
    // A bar 300 wide and 40 high at (0, 0), with spacing 0, gives x from 3 to 296 and y from 3 to
    // 39.
    return m_pTitleBar->geometry().adjusted(kTitleInset, kTitleInset, -kTitleInset, spacing);
}

void WebviewDlg::mousePressEvent(QMouseEvent *event)
{
    if (!TitleArea().contains(event->pos()))
        return;
    m_bDragging = true;
    // Pressed at (510, 310) with the frame at (500, 300), the offset is (10, 10); moving to (600,
    // 400) then puts the frame at (590, 390).
    const QPoint offset = event->globalPos() - frameGeometry().topLeft();
    m_nOffsetX = offset.x();
    m_nOffsetY = offset.y();
}

void WebviewDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bDragging && m_pTitleBar)
        move(event->globalPos() - QPoint(m_nOffsetX, m_nOffsetY));
}

void WebviewDlg::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bDragging = false;
    setCursor(Qt::ArrowCursor);
}

} // namespace Plugin
} // namespace Zentrova
