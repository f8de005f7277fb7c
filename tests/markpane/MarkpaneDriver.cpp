/*
 * Works the editor through its public calls and its child widgets, so the tests press the buttons
 * a merchant presses and read the page behind them. The driver keeps a plain pointer, so the
 * editor must outlive it.
 */
#include "MarkpaneDriver.h"

#include "markpane/Markpane.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QWebFrame>
#include <QWebView>

namespace Zentrova {
namespace test {

MarkpaneDriver::MarkpaneDriver(Markpane *editor)
    : m_editor(editor)
{
}

QWebView *MarkpaneDriver::View() const
{
    return m_editor->findChild<QWebView *>(QStringLiteral("webView"));
}

QWebPage *MarkpaneDriver::Page() const
{
    return View()->page();
}

bool MarkpaneDriver::Load(const QString &html)
{
    // The spy exists before SetHtml, because a load that finishes inside that call would otherwise
    // be missed and the wait would time out.
    QSignalSpy loaded(View(), &QWebView::loadFinished);
    m_editor->SetHtml(html);
    return !loaded.isEmpty() || loaded.wait(5000);
}

QString MarkpaneDriver::Html() const
{
    QString html;
    m_editor->GetHtml(html);
    return html;
}

QString MarkpaneDriver::PageHtml() const
{
    return Page()->mainFrame()->toHtml();
}

void MarkpaneDriver::SelectAll()
{
    Page()->triggerAction(QWebPage::SelectAll);
}

QToolButton *MarkpaneDriver::Button(const QString &text) const
{
    for (QToolButton *button : m_editor->findChildren<QToolButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

bool MarkpaneDriver::ToggleSource()
{
    QToolButton *source = Button(QStringLiteral("源码"));
    // Read before the click flips it: checked means the source view is up.
    const bool toRich = source->isChecked();
    QSignalSpy loaded(View(), &QWebView::loadFinished);
    source->click();
    return !toRich || !loaded.isEmpty() || loaded.wait(5000);
}

void ClickLater(QAbstractButton *button)
{
    QTimer::singleShot(0, button, &QAbstractButton::click);
}

} // namespace test
} // namespace Zentrova
