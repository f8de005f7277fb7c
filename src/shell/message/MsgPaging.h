#pragma once

#include <QString>

namespace Zentrova {
namespace mainframe {

// The page numbers of the message centre's shown category and what its page
// buttons allow. Pages count from 1; 0 while a category is being switched.
class MsgPaging
{
public:
    // While the category list changes: no page shown.
    void Clear();
    // A category of count messages shown from its first page.
    void ShowFirst(int count, int perPage);
    // Whether page lies within the pages and is not the one shown.
    bool CanGoTo(int page) const;
    void GoTo(int page);

    int Current() const { return m_current; }
    int Last() const { return m_last; }
    bool CanGoBack() const { return m_current > 1; }
    bool CanGoForward() const { return m_current < m_last; }
    // The page field takes numbers only when there is more than one page.
    bool FieldEnabled() const { return m_last > 1; }
    // A category without messages still reads "1".
    QString PagesText() const;

    // The page field's text as a number; 0 for an empty or unreadable text.
    static int FieldPage(const QString &text);

private:
    int m_current = 0;
    int m_last = 0;
};

} // namespace mainframe
} // namespace Zentrova
