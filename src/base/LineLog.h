#pragma once

#include <QString>

namespace Zentrova {
namespace base {

// Where a library below common writes its lines: the program's log stands
// behind it, handed down by a caller in common or above. A line keeps the
// place it was written at, as the program's own lines do.
class LineLog
{
public:
    virtual ~LineLog() = default;
    virtual void Info(const char *file, int line, const char *function, const QString &text) const = 0;
};

} // namespace base
} // namespace Zentrova

#define ZV_LINE_LOG_INFO(log, text) (log).Info(__FILE__, __LINE__, __PRETTY_FUNCTION__, text)
