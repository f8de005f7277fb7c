/*
 * Sets the editor's HTML and announces it as an edit once loaded.
 */
#include "support/DescriptionInput.h"

#include "markpane/Markpane.h"

#include <QSignalSpy>
#include <QWebView>

namespace Zentrova {
namespace test {

bool WriteDescription(QWidget *editor, const QString &html)
{
    auto *pane = editor ? editor->findChild<Markpane *>() : nullptr;
    if (!pane)
        return false;
    // The spy exists before SetHtml(), so a load that finishes during that call is counted and not
    // waited for.
    QSignalSpy loaded(pane->findChild<QWebView *>(), &QWebView::loadFinished);
    pane->SetHtml(html);
    if (!loaded.count() && !loaded.wait(5000))
        return false;
    emit pane->HtmlChangedSignal();
    return true;
}

} // namespace test
} // namespace Zentrova
