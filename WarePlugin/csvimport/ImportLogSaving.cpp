/*
 * Builds the link that offers an import's log and copies that log to a chosen path. The link
 * carries only the file name; Save puts the logs folder in front of it, and speaks up only when
 * something fails.
 */
#include "WarePlugin/csvimport/ImportLogSaving.h"

#include "WarePlugin/csvimport/CSVImportLogTracert.h"

#include <QCoreApplication>
#include <QFile>

namespace Zentrova {
namespace ware {

namespace {

QString TrLog(const char *text)
{
    return QCoreApplication::translate("ImportLogSaving", text);
}

} // namespace

QString ImportLogSaving::LinkText(const QString &logName)
{
    // Escaped because the name lands inside a quoted HTML attribute.
    return TrLog("<a style=\"color:red\"  href =\"%1\">日志另存</a> ").arg(logName.toHtmlEscaped());
}

QString ImportLogSaving::LinkToolTip()
{
    return TrLog("点击将保存导入日志，也可以到安装目录下面的logs文件夹中查看！");
}

QString ImportLogSaving::Filter()
{
    return TrLog("文本文件(*.txt  *.TXT)");
}

void ImportLogSaving::Save(const QString &logName, const AskPath &askPath, const Tell &tell)
{
    const QString logPath = GetLogsPath() + logName;
    if (!QFile::exists(logPath)) {
        tell(TrLog("出错了：日志文件%1不存在！").arg(logPath));
        return;
    }
    const QString target = askPath(logName, Filter());
    if (target.isEmpty())
        return;
    // QFile::copy refuses to overwrite, so a file at the target has to go first.
    if (QFile::exists(target))
        QFile::remove(target);
    if (!QFile::copy(logPath, target))
        tell(TrLog("复制出错了，请检查文件夹是否可写！"));
}

} // namespace ware
} // namespace Zentrova
