#include "common/utils/ZLog.h"

#include "common/network/http/LogRedaction.h"

#include <QFileInfo>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>
#include <log4cxx/propertyconfigurator.h>

namespace Zentrova {
namespace utils {

namespace {

// Found once: configuring the hierarchy again changes its loggers' levels and
// appenders, never the loggers themselves. Never freed, so that a line
// written while the process ends still finds its logger.
log4cxx::LoggerPtr NamedLogger(const char *name)
{
    using Known = std::vector<std::pair<const char *, log4cxx::LoggerPtr>>;
    static const Known *const known = [] {
        auto *all = new Known;
        for (const char *each : {loggers::kMain, loggers::kControl, loggers::kTrade, loggers::kWare, loggers::kPlugin})
            all->emplace_back(each, log4cxx::Logger::getLogger(each));
        return all;
    }();
    for (const auto &entry : *known) {
        if (std::strcmp(entry.first, name) == 0)
            return entry.second;
    }
    return log4cxx::Logger::getLogger(name);
}

bool IsOperatorCall(const char *text, size_t parenthesis)
{
    static const char kOperator[] = "operator";
    const size_t length = sizeof(kOperator) - 1;
    return parenthesis >= length && std::strncmp(text + parenthesis - length, kOperator, length) == 0;
}

// The qualified name's bytes [start, end) in a compiler's function signature.
// Scanned as bytes: every delimiter looked for is ASCII, which no byte of a
// longer UTF-8 sequence equals.
void QualifiedNameSpan(const char *prettyFunction, size_t &start, size_t &end)
{
    // Cut the argument list at its opening parenthesis, skipping template
    // arguments and "operator()" on the way.
    int depth = 0;
    end = std::strlen(prettyFunction);
    for (size_t i = 0; i < end; ++i) {
        const char c = prettyFunction[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (c == '(' && depth == 0) {
            if (IsOperatorCall(prettyFunction, i)) {
                ++i;
                continue;
            }
            end = i;
            break;
        }
    }
    // The return type ends at the last space outside template arguments.
    depth = 0;
    start = 0;
    for (size_t i = end; i > 0; --i) {
        const char c = prettyFunction[i - 1];
        if (c == '>') {
            ++depth;
        } else if (c == '<') {
            --depth;
        } else if (c == ' ' && depth == 0) {
            start = i;
            break;
        }
    }
}

// "<file>[<line>] <qualified function> ", built from the compiler's names as
// they are, without a round trip through QString.
std::string LinePrefix(const char *file, int line, const char *prettyFunction)
{
    const char *slash = std::strrchr(file, '/');
    size_t start = 0;
    size_t end = 0;
    QualifiedNameSpan(prettyFunction, start, end);
    std::string prefix(slash ? slash + 1 : file);
    prefix += '[';
    prefix += std::to_string(line);
    prefix += "] ";
    prefix.append(prettyFunction + start, end - start);
    prefix += ' ';
    return prefix;
}

const log4cxx::LevelPtr &LevelOf(ZLog::Level level)
{
    static const log4cxx::LevelPtr levels[] = {
        log4cxx::Level::getDebug(), log4cxx::Level::getInfo(), log4cxx::Level::getWarn(),
        log4cxx::Level::getError(), log4cxx::Level::getFatal()};
    return levels[level];
}

} // namespace

bool ZLog::IsEnabled(Level level, const char *logger)
{
    return NamedLogger(logger)->isEnabledFor(LevelOf(level));
}

QString ZLog::QualifiedName(const char *prettyFunction)
{
    size_t start = 0;
    size_t end = 0;
    QualifiedNameSpan(prettyFunction, start, end);
    return QString::fromUtf8(prettyFunction + start, int(end - start));
}

static_assert(LOG4CXX_LOGCHAR_IS_UTF8, "log4cxx keeps its texts in UTF-8");

// The library keeps its texts as UTF-8, as QString::toUtf8 gives them, so a
// line goes in without a pass through the locale's character set.
void ZLog::Write(Level level, const char *logger, const char *file, int line,
                 const char *prettyFunction, const QString &text)
{
    const log4cxx::LoggerPtr target = NamedLogger(logger);
    const log4cxx::LevelPtr &wanted = LevelOf(level);
    if (!target->isEnabledFor(wanted))
        return;
    log4cxx::LogString message = LinePrefix(file, line, prettyFunction);
    const QByteArray body = network::http::RedactKnownSecrets(text).toUtf8();
    message.append(body.constData(), size_t(body.size()));
    target->forcedLogLS(wanted, message, log4cxx::spi::LocationInfo(file, file, prettyFunction, line));
}

bool ZLog::Configure(const QString &propertiesFile)
{
    if (!QFileInfo::exists(propertiesFile)) {
        log4cxx::BasicConfigurator::configure();
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getInfo());
        return false;
    }
    log4cxx::PropertyConfigurator::configure(propertiesFile.toStdString());
    return true;
}

} // namespace utils
} // namespace Zentrova
