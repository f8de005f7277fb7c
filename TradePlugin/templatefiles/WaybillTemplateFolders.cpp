/*
 * Finds the user's and the installed template folders for one user and handles copying, listing
 * and restoring between them. Check tells whether the user's folder is ready, can be made from the
 * installed one, or neither; it copies nothing itself, so the caller follows up with
 * CopyFromSystem. TemplateNames then lists the folders, and FirstTemplate gives a position in that
 * list. The paths are fixed at construction, but the disk is asked on each call.
 */
#include "TradePlugin/templatefiles/WaybillTemplateFolders.h"

#include "TradePlugin/core/ExpressPrintSettings.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Zentrova {
namespace trade {

namespace {

QString ManagerText(const char *text)
{
    return QCoreApplication::translate("expresstemplatemanager", text);
}

bool IsFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

WaybillTemplateFolders::WaybillTemplateFolders(const QString &uid)
    : m_uid(uid)
    , m_userDir(network::config::GetUserTemplatesDir(uid))
    , m_systemDir(network::config::GetSystemTemplatesDir())
{
}

QString WaybillTemplateFolders::UserDir() const
{
    return m_userDir;
}

QString WaybillTemplateFolders::SystemDir() const
{
    return m_systemDir;
}

WaybillTemplateFolders::State WaybillTemplateFolders::Check() const
{
    if (IsFolder(m_userDir))
        return State::Ready;
    ZLOG_ERROR("trade", QStringLiteral("用户目录不存在"));
    if (IsFolder(m_systemDir))
        return State::CopyFromSystem;
    ZLOG_ERROR("trade", MissingText());
    return State::Missing;
}

bool WaybillTemplateFolders::CopyFromSystem() const
{
    // An empty target is refused before any copying starts.
    if (!m_userDir.isEmpty() && utils::CopyDirectory(m_systemDir, m_userDir, true))
        return true;
    ZLOG_ERROR("trade", QStringLiteral("%1 %2 -> %3").arg(CopyFailedText(), m_systemDir, m_userDir));
    return false;
}

// An empty list stands for a missing folder as well as for one without templates; only the second
// case is logged here.
QStringList WaybillTemplateFolders::TemplateNames() const
{
    if (!IsFolder(m_userDir))
        return QStringList();
    const QStringList names =
        QDir(m_userDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    if (names.isEmpty())
        ZLOG_ERROR("trade", QStringLiteral("用户目录存在，但为空"));
    return names;
}

// A blank request falls back to the name stored in the user's trade settings. A name that is not
// in the list selects the first entry, and the match is case-sensitive although the list is sorted
// without regard to case.
int WaybillTemplateFolders::FirstTemplate(const QStringList &names, const QString &requested) const
{
    if (names.isEmpty())
        return -1;
    QString wanted = requested;
    if (requested.trimmed().isEmpty()) {
        wanted = ExpressPrintSettings(network::config::GetTradeIniPath(m_uid)).TemplateName();
    }
    return qMax(0, names.indexOf(wanted));
}

WaybillTemplateFolders::Restore WaybillTemplateFolders::RestoreTemplate(const QString &name) const
{
    const QString source = m_systemDir + name;
    // The name is joined to both folder paths, so it has to be a single component for the copy to
    // stay within that template's own folder.
    if (!utils::IsSinglePathComponent(name) || !IsFolder(source))
        return Restore::NotInstalled;
    if (!m_userDir.isEmpty() && utils::CopyDirectory(source, m_userDir + name, true))
        return Restore::Done;
    ZLOG_ERROR("trade", QStringLiteral("恢复模板失败: %1").arg(name));
    return Restore::Failed;
}

// A name of blanks alone counts as empty and leaves the current template; any other name is
// returned untrimmed.
QString WaybillTemplateFolders::RequestedTemplate(const QString &current, const QString &name)
{
    if (!name.trimmed().isEmpty())
        return name;
    ZLOG_INFO("trade", QStringLiteral("打印快递单时设置模板当前值为空"));
    return current;
}

QString WaybillTemplateFolders::CopyNoticeText()
{
    return ManagerText("用户目录不存在，将从系统目录复制模版！");
}

QString WaybillTemplateFolders::CopyFailedText()
{
    return ManagerText("复制目录失败！");
}

QString WaybillTemplateFolders::MissingText()
{
    return ManagerText("系统目录不存在，文件损坏，可能需要重新安装本程序！");
}

QString WaybillTemplateFolders::EmptyText()
{
    return ManagerText("用户目录为空，建议您下载快递单模板！");
}

QString WaybillTemplateFolders::NotInstalledText()
{
    return ManagerText("该模板不可恢复，建议您重新下载该模板！");
}

// Still holds its %1, which the caller fills with the template's name.
QString WaybillTemplateFolders::RestoreFailedText()
{
    return ManagerText("恢复模板%1失败");
}

} // namespace trade
} // namespace Zentrova
