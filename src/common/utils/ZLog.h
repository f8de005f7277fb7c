#pragma once

#include <QString>

namespace Zentrova {
namespace utils {

// The loggers the log configuration declares. A log line names one of them;
// any other name fails to compile, so a mistyped name can't lose lines.
namespace loggers {
constexpr char kMain[] = "main";
constexpr char kControl[] = "contol"; // spelled as the configuration spells it
constexpr char kTrade[] = "trade";
constexpr char kWare[] = "ware";
constexpr char kPlugin[] = "plugin";
} // namespace loggers

constexpr bool SameLoggerName(const char *a, const char *b)
{
    return *a == *b && (*a == '\0' || SameLoggerName(a + 1, b + 1));
}

constexpr bool IsLoggerName(const char *name)
{
    return SameLoggerName(name, loggers::kMain) || SameLoggerName(name, loggers::kControl)
        || SameLoggerName(name, loggers::kTrade) || SameLoggerName(name, loggers::kWare)
        || SameLoggerName(name, loggers::kPlugin);
}

// Writes one line to a named log4cxx logger with the prefix
// "<file>[<line>] <qualified function> " that every log line of the program carries.
class ZLog
{
public:
    enum Level { Debug, Info, Warn, Error, Fatal };

    // Whether the logger takes lines of level: the ZLOG macros build no line it would drop.
    static bool IsEnabled(Level level, const char *logger);
    static void Write(Level level, const char *logger, const char *file, int line,
                      const char *prettyFunction, const QString &text);
    // "void Foo::Bar(int) const" -> "Foo::Bar"
    static QString QualifiedName(const char *prettyFunction);
    // Configures log4cxx from a log4j properties file; falls back to a console
    // configuration when the file is missing.
    static bool Configure(const QString &propertiesFile);
};

} // namespace utils
} // namespace Zentrova

#define ZLOG_WRITE_(level, logger, text)                                                            \
    do {                                                                                           \
        static_assert(::Zentrova::utils::IsLoggerName(logger), "unknown logger name, see ZLog.h"); \
        if (::Zentrova::utils::ZLog::IsEnabled(level, logger))                                     \
            ::Zentrova::utils::ZLog::Write(level, logger, __FILE__, __LINE__, __PRETTY_FUNCTION__, \
                                           text);                                                  \
    } while (false)
#define ZLOG_DEBUG(logger, text) ZLOG_WRITE_(::Zentrova::utils::ZLog::Debug, logger, text)
#define ZLOG_INFO(logger, text) ZLOG_WRITE_(::Zentrova::utils::ZLog::Info, logger, text)
#define ZLOG_WARN(logger, text) ZLOG_WRITE_(::Zentrova::utils::ZLog::Warn, logger, text)
#define ZLOG_ERROR(logger, text) ZLOG_WRITE_(::Zentrova::utils::ZLog::Error, logger, text)
#define ZLOG_FATAL(logger, text) ZLOG_WRITE_(::Zentrova::utils::ZLog::Fatal, logger, text)
