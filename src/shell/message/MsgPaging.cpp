/*
 * Keeps the current and last page number as plain state; GoTo does not check its page, so callers
 * ask CanGoTo first.
 */
#include "shell/message/MsgPaging.h"

#include <cmath>

namespace Zentrova {
namespace mainframe {

void MsgPaging::Clear()
{
    m_current = 0;
    m_last = 0;
}

void MsgPaging::ShowFirst(int count, int perPage)
{
    // Rounded up: 21 messages at 10 per page give 3 pages, and none give 0.
    m_last = perPage > 0 ? int(std::ceil(float(count) / float(perPage))) : 0;
    m_current = 1;
}

bool MsgPaging::CanGoTo(int page) const
{
    return page >= 1 && page <= m_last && page != m_current;
}

void MsgPaging::GoTo(int page)
{
    m_current = page;
}

QString MsgPaging::PagesText() const
{
    return QString::number(FieldEnabled() ? m_last : 1);
}

int MsgPaging::FieldPage(const QString &text)
{
    return text.toInt();
}

} // namespace mainframe
} // namespace Zentrova
