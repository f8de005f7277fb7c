#pragma once

#include <QString>

class Markpane;
class QAbstractButton;
class QToolButton;
class QWebPage;
class QWebView;

namespace Zentrova {
namespace test {

// Works an editor as the merchant does and reads what its page holds.
class MarkpaneDriver
{
public:
    explicit MarkpaneDriver(Markpane *editor);

    QWebView *View() const;
    QWebPage *Page() const;
    // SetHtml in the rich view and waits until the page has loaded it.
    bool Load(const QString &html);
    QString Html() const;
    // The whole page as the web engine serialises it.
    QString PageHtml() const;
    void SelectAll();
    // The tool button with this text ("粗体", "源码" ...).
    QToolButton *Button(const QString &text) const;
    // Switches views and, on return to the rich view, waits for the page.
    bool ToggleSource();

private:
    Markpane *m_editor;
};

// Clicks once the event loop runs again: an answer that opens a nested
// dialog must return before that dialog can be answered.
void ClickLater(QAbstractButton *button);

} // namespace test
} // namespace Zentrova
