#pragma once

#include "base/LineLog.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace utils {

// The named logger of the program's log behind a lower library's LineLog.
template <const char *Logger>
class ZLogLine final : public base::LineLog
{
    static_assert(IsLoggerName(Logger), "unknown logger name, see ZLog.h");

public:
    void Info(const char *file, int line, const char *function, const QString &text) const override
    {
        ZLog::Write(ZLog::Info, Logger, file, line, function, text);
    }
};

} // namespace utils
} // namespace Zentrova
