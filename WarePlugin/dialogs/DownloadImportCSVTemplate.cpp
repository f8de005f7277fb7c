/*
 * Asks the user where to save an import template and hands the download to
 * DownloadAttributeTemplate. An unknown name, a cancelled file dialog or a file that cannot be
 * written ends the call before any download starts.
 */
#include "WarePlugin/dialogs/DownloadImportCSVTemplate.h"

#include "WarePlugin/commands/ImportTemplateFiles.h"
#include "WarePlugin/dialogs/DownloadAttributeTemplate.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"

#include <QFileDialog>

namespace Zentrova {
namespace ware {

DownloadImportCSVTemplate::DownloadImportCSVTemplate(QWidget *parent)
    : QWidget(parent)
{
}

DownloadImportCSVTemplate::~DownloadImportCSVTemplate() = default;

void DownloadImportCSVTemplate::Download(int kind)
{
    const QString name = ImportTemplateFiles::TemplateName(kind);
    if (name.isEmpty()) {
        ZLOG_ERROR("ware", tr("下载导入模板：模板名称为空！"));
        return;
    }
    const QString path = GetSaveFileName(this, name);
    if (path.isEmpty())
        return;
    DownloadAttributeTemplate download(this);
    download.SetTemplateName(name);
    download.SetSavePath(path);
    // With this set, an empty address still opens the progress dialog, so the user who just chose
    // a file gets an answer.
    download.SetShowsBadAddress(true);
    download.Download();
}

QString DownloadImportCSVTemplate::GetSaveFileName(QWidget *parent, const QString &suggestedName)
{
    if (suggestedName.isEmpty())
        return suggestedName;
    const QString path =
        QFileDialog::getSaveFileName(parent, tr("橙岭工作台"), suggestedName, tr("xls 文件(*.xls)"));
    // Checked before the download, so a file held open elsewhere is reported right after the
    // choice.
    if (path.isEmpty() || ImportTemplateFiles::CanWrite(path))
        return path;
    core::ui::ShowAppMsgBox(tr("下载导入模板：文件已占用，无法保存！"), parent);
    return QString();
}

} // namespace ware
} // namespace Zentrova
