/*
 * Reports download links by reading the href of the anchor itself. A left press stores the link
 * under the pointer, and the release emits QxvaLinkActivated when it finds the same link again;
 * Enter takes the link of the focused anchor.
 */
#include "TradePlugin/templates/TemplateWebView.h"

#include "TradePlugin/templatefiles/TemplateDownload.h"
#include "TradePlugin/templates/TemplateWebPage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWebElement>
#include <QWebFrame>
#include <QWebHitTestResult>

namespace Zentrova {
namespace trade {

namespace {

QString QxvaLinkOf(const QWebElement &anchor)
{
    // Off any link the element is null and its href empty, so the result is empty either way.
    const QString href = anchor.attribute(QStringLiteral("href"));
    return TemplateDownload::IsQxvaLink(href) ? href : QString();
}

} // namespace

TemplateWebView::TemplateWebView(QWidget *parent)
    : QWebView(parent)
{
    setPage(new TemplateWebPage(this));
    setContextMenuPolicy(Qt::NoContextMenu);
}

// A click is a press and a release on the same link.
void TemplateWebView::mousePressEvent(QMouseEvent *event)
{
    m_pressedLink = event->button() == Qt::LeftButton ? QxvaLinkAt(event->pos()) : QString();
    QWebView::mousePressEvent(event);
}

void TemplateWebView::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before QWebView handles the release, since that can change what lies under the pointer.
    const QString link = event->button() == Qt::LeftButton ? QxvaLinkAt(event->pos()) : QString();
    QWebView::mouseReleaseEvent(event);
    const bool clicked = !link.isEmpty() && link == m_pressedLink;
    // Cleared before the signal, so that no later release can match an old press.
    m_pressedLink.clear();
    if (clicked)
        emit QxvaLinkActivated(link);
}

void TemplateWebView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString link = enter ? FocusedQxvaLink() : QString();
    QWebView::keyPressEvent(event);
    if (!link.isEmpty())
        emit QxvaLinkActivated(link);
}

QString TemplateWebView::QxvaLinkAt(const QPoint &pos) const
{
    return QxvaLinkOf(page()->mainFrame()->hitTestContent(pos).linkElement());
}

QString TemplateWebView::FocusedQxvaLink() const
{
    return QxvaLinkOf(page()->currentFrame()->findFirstElement(QStringLiteral("a:focus")));
}

} // namespace trade
} // namespace Zentrova
