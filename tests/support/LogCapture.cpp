/*
 * Configures the program's logging to write to a file in a temporary directory and searches that
 * file line by line. The file is read afresh on each query, so lines logged since the last one
 * count too.
 */
#include "support/LogCapture.h"

#include "common/utils/ZLog.h"

#include <QFile>

namespace Zentrova {
namespace test {

namespace {

const char kConfig[] = "log4j.rootLogger=DEBUG, file\n"
                       "log4j.appender.file=org.apache.log4j.FileAppender\n"
                       "log4j.appender.file.File=%1\n"
                       "log4j.appender.file.ImmediateFlush=true\n"
                       "log4j.appender.file.layout=org.apache.log4j.PatternLayout\n"
                       "log4j.appender.file.layout.ConversionPattern=%-5p %c %m%n\n";

} // namespace

LogCapture::LogCapture()
{
    QFile conf(m_dir.filePath(QStringLiteral("log.conf")));
    if (!m_dir.isValid() || !conf.open(QIODevice::WriteOnly))
        return;
    // Only %1 is filled in: the other percent signs in the pattern have no digit after them.
    conf.write(QString::fromLatin1(kConfig).arg(m_dir.filePath(QStringLiteral("captured.log"))).toUtf8());
    // Closing flushes the text, which must be on disk before Configure reads the file.
    conf.close();
    m_valid = utils::ZLog::Configure(conf.fileName());
}

QByteArray LogCapture::Text() const
{
    QFile log(m_dir.filePath(QStringLiteral("captured.log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

bool LogCapture::Has(const QByteArray &level, const QByteArray &logger, const QString &text) const
{
    return Count(level, logger, text) > 0;
}

int LogCapture::Count(const QByteArray &level, const QByteArray &logger, const QString &text) const
{
    // Levels are padded to five characters as the pattern does, so "INFO" is followed by two
    // spaces.
    const QByteArray start = level.leftJustified(5, ' ') + ' ' + logger + ' ';
    int count = 0;
    for (const QByteArray &line : Text().split('\n'))
        count += line.startsWith(start) && line.contains(text.toUtf8()) ? 1 : 0;
    return count;
}

} // namespace test
} // namespace Zentrova
