/*
 * Writes an import's log lines to a text file that comes into being with the first non-empty line.
 * WriteLog triggers CreateFile, which opens the file and attaches the stream; the destructor adds
 * the end line and closes it.
 */
#include "WarePlugin/csvimport/CSVImportLogTracert.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/ZLog.h"

#include <QDateTime>
#include <QDir>

namespace Zentrova {
namespace ware {

CSVImportLogTracert::CSVImportLogTracert(QObject *parent, const QString &label)
    : QObject(parent)
    , m_label(label)
{
}

CSVImportLogTracert::~CSVImportLogTracert()
{
    if (!m_file || !m_file->isOpen())
        return;
    m_stream << QStringLiteral("\r\n\t\t日志结束\r\n");
    // The stream buffers, so it must be emptied while the file is still open.
    m_stream.flush();
    m_file->close();
}

void CSVImportLogTracert::WriteLog(const QString &line)
{
    if (line.isEmpty())
        return;
    // CreateFile sets m_file even when opening fails, so a failure is not retried; the stream then
    // has no device and lines are dropped below.
    if (!m_file)
        CreateFile();
    if (!m_stream.device())
        return;
    m_stream << line << QStringLiteral("\r\n");
    m_stream.flush();
}

QString CSVImportLogTracert::GetFileName() const
{
    return m_fileName;
}

// Tried once per log; without the logs folder there is no file rather than
// one in whatever folder the program was started from.
void CSVImportLogTracert::CreateFile()
{
    m_fileName =
        m_label
        + QStringLiteral("CSV日志%1.txt").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString folder = GetLogsPath();
    m_file.reset(new QFile(folder + m_fileName));
    if (folder.isEmpty() || !m_file->open(QIODevice::WriteOnly)) {
        ZLOG_DEBUG("contol", tr("创建日志文件失败！"));
        m_fileName.clear();
        return;
    }
    m_stream.setDevice(m_file.data());
    // Set before the first write, as text is encoded with the codec in force at that time.
    m_stream.setCodec("GB18030");
    m_stream << QStringLiteral("\t\t日志开始------------------Create by QxZentrova\r\n\r\n\n");
    m_stream.flush();
}

QString GetLogsPath()
{
    // The parts are joined as they are, so the application path has to end with a separator.
    const QString folder = network::config::GetAppDirPath() + QStringLiteral("logs") + QDir::separator();
    if (QDir(folder).exists() || QDir().mkpath(folder))
        return folder;
    return QString();
}

} // namespace ware
} // namespace Zentrova
