#include "WarePlugin/dialogs/DownloadImportCSVTemplate.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {

DownloadImportCSVTemplate::DownloadImportCSVTemplate(QWidget *parent)
    : QWidget(parent)
{
}

void DownloadImportCSVTemplate::Download(int kind)
{
    m_kind = kind;
    ZLOG_INFO("ware", tr("导入模板下载：类型%1").arg(kind));
}

} // namespace ware
} // namespace Zentrova
