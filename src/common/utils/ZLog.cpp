#include "common/utils/ZLog.h"

#include <QFileInfo>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/logger.h>
#include <log4cxx/propertyconfigurator.h>

namespace Zentrova {
namespace utils {

QString ZLog::QualifiedName(const char *prettyFunction)
{
    QString name = QString::fromUtf8(prettyFunction);
    // Cut the argument list at its opening parenthesis, skipping template
    // arguments and "operator()" on the way.
    int depth = 0;
    int end = name.size();
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('<')) {
            ++depth;
        } else if (c == QLatin1Char('>')) {
            --depth;
        } else if (c == QLatin1Char('(') && depth == 0) {
            if (name.midRef(0, i).endsWith(QLatin1String("operator"))) {
                ++i;
                continue;
            }
            end = i;
            break;
        }
    }
    name.truncate(end);
    // The return type ends at the last space outside template arguments.
    depth = 0;
    for (int i = name.size() - 1; i >= 0; --i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('>'))
            ++depth;
        else if (c == QLatin1Char('<'))
            --depth;
        else if (c == QLatin1Char(' ') && depth == 0)
            return name.mid(i + 1);
    }
    return name;
}

QString ZLog::Prefix(const char *file, int line, const char *prettyFunction)
{
    return QStringLiteral("%1[%2] %3 ")
        .arg(QFileInfo(QString::fromUtf8(file)).fileName())
        .arg(line)
        .arg(QualifiedName(prettyFunction));
}

void ZLog::Write(Level level, const char *logger, const char *file, int line,
                 const char *prettyFunction, const QString &text)
{
    log4cxx::LoggerPtr target = log4cxx::Logger::getLogger(logger);
    static const log4cxx::LevelPtr levels[] = {
        log4cxx::Level::getDebug(), log4cxx::Level::getInfo(), log4cxx::Level::getWarn(),
        log4cxx::Level::getError(), log4cxx::Level::getFatal()};
    const log4cxx::LevelPtr &wanted = levels[level];
    if (!target->isEnabledFor(wanted))
        return;
    const QByteArray message = (Prefix(file, line, prettyFunction) + text).toUtf8();
    target->log(wanted, std::string(message.constData(), size_t(message.size())),
                log4cxx::spi::LocationInfo(file, file, prettyFunction, line));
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
