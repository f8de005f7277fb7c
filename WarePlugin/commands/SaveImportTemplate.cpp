/*
 * Both functions pass their path and kind to one helper, which logs the two and returns false, so
 * a caller has to handle false as an ordinary answer.
 */
#include "WarePlugin/commands/SaveImportTemplate.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

bool TemplateNotWritten(const QString &path, int kind)
{
    ZLOG_INFO("ware",
              QCoreApplication::translate("SaveImportTemplate", "导入模板未保存：%1，类型%2").arg(path).arg(kind));
    return false;
}

} // namespace

bool SaveItemsImportTemplate(const QString &path, int kind)
{
    return TemplateNotWritten(path, kind);
}

bool SaveImportTemplate(const QString &path, int kind)
{
    return TemplateNotWritten(path, kind);
}

} // namespace ware
} // namespace Zentrova
