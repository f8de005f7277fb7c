#include "shell/plugin/LoadPluginThread.h"

#include "common/core/plugin/Plugin.h"
#include "common/core/plugin/PluginDir.h"
#include "common/network/http/LogRedaction.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/FileSha256.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"
#include "platform/unzip/UnZipFile.h"
#include "shell/plugin/request/QFileDownloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QUrl>

namespace Zentrova {
namespace Plugin {

namespace {

const int kArchiveTimeoutMs = 30000;

} // namespace

LoadPluginThread::LoadPluginThread(QObject *parent)
    : QThread(parent)
{
    connect(this, &QThread::finished, this, &LoadPluginThread::OnFinished);
}

LoadPluginThread::~LoadPluginThread()
{
    DropLoader();
}

QString LoadPluginThread::LibraryPathOf(const core::plugin::PluginInfo &info)
{
    if (!utils::IsSinglePathComponent(info.call_back_url))
        return QString();
    const QString folder = core::plugin::GetPluginDir(info.name);
    return folder.isEmpty() ? QString() : folder + QDir::separator() + info.call_back_url;
}

void LoadPluginThread::Setup(const core::plugin::PluginInfo &info, const QString &token,
                             const QByteArray &expectedSha256)
{
    m_nPluginId = info.id;
    m_strDownloadUrl = info.download_url;
    m_strLibraryName = info.call_back_url;
    m_strToken = token;
    m_expectedSha256 = expectedSha256;
    m_strLibraryPath = LibraryPathOf(info);
    if (!m_strLibraryPath.isEmpty()) {
        m_strPluginDir = QFileInfo(m_strLibraryPath).absolutePath();
        m_strArchivePath = m_strPluginDir + QDir::separator() + QStringLiteral("temp.zip");
    }
    m_targetThread = thread();
}

int LoadPluginThread::GetPluginId() const
{
    return m_nPluginId;
}

core::plugin::Plugin *LoadPluginThread::GetPlugin() const
{
    return m_plugin;
}

bool LoadPluginThread::GetResult() const
{
    return m_bResult;
}

QPluginLoader *LoadPluginThread::TakeLoader()
{
    QPluginLoader *loader = m_loader;
    m_loader = nullptr;
    return loader;
}

// A library already in the folder that does not load (an unpacking cut
// short, a damaged file) is fetched again at once; one that was just fetched
// and does not load is removed, so the next opening fetches it again.
void LoadPluginThread::run()
{
    m_bResult = false;
    if (m_strLibraryPath.isEmpty()) {
        ZLOG_ERROR("main", QStringLiteral("插件名称或入口不是单一的文件名：%1").arg(m_strLibraryName));
        return;
    }
    const bool installed = QFileInfo::exists(m_strLibraryPath);
    m_bResult = (installed || DownloadPlugin()) && LoadInstalledPlugin();
    if (!m_bResult && installed && !isInterruptionRequested())
        m_bResult = DownloadPlugin() && LoadInstalledPlugin();
}

bool LoadPluginThread::LoadInstalledPlugin()
{
    if (isInterruptionRequested())
        return false;
    if (LoadPlugin())
        return true;
    QFile::remove(m_strLibraryPath);
    return false;
}

bool LoadPluginThread::DownloadPlugin()
{
    if (!IsTrustedSource())
        return false;
    if (!request::QFileDownloader().Download(m_strDownloadUrl, m_strArchivePath, kArchiveTimeoutMs,
                                             network::http::ReplyLimits::kPluginArchive)) {
        ZLOG_ERROR("main", QStringLiteral("下载插件失败，下载地址为%1").arg(network::http::RedactUrlForLog(m_strDownloadUrl)));
        return false;
    }
    const bool unpacked = IsExpectedArchive() && Unpack();
    QFile::remove(m_strArchivePath);
    if (!unpacked)
        return false;
    if (!QFileInfo::exists(m_strLibraryPath)) {
        ZLOG_ERROR("main", QStringLiteral("找不到插件入口"));
        return false;
    }
    return true;
}

// Code from the network runs in the shell only when it is known to be the
// makers': a digest the deployment names, or else a download over https.
bool LoadPluginThread::IsTrustedSource() const
{
    if (!m_expectedSha256.isEmpty() || QUrl(m_strDownloadUrl.trimmed()).scheme() == QLatin1String("https"))
        return true;
    ZLOG_ERROR("main", QStringLiteral("插件包不是经 https 下载的，也未配置校验值，已拒绝加载：%1")
                           .arg(network::http::RedactUrlForLog(m_strDownloadUrl)));
    return false;
}

// A digest named in config/ is the archive's fingerprint: anything else is not unpacked.
bool LoadPluginThread::IsExpectedArchive() const
{
    if (m_expectedSha256.isEmpty() || utils::FileSha256(m_strArchivePath) == m_expectedSha256)
        return true;
    ZLOG_ERROR("main", QStringLiteral("插件包校验失败，未解压：%1").arg(m_strArchivePath));
    return false;
}

// An unpacking that stopped half-way leaves no library to be taken for whole.
// A stop request ends it after the member being written.
bool LoadPluginThread::Unpack() const
{
    const auto stopRequested = [this] { return isInterruptionRequested(); };
    if (!UnZipFile::ExtractDir(m_strArchivePath, m_strPluginDir, UnZipFile::kMaxExtractBytes, stopRequested).isEmpty())
        return true;
    if (!isInterruptionRequested())
        ZLOG_ERROR("main", QStringLiteral("插件包解压失败：%1").arg(m_strArchivePath));
    QFile::remove(m_strLibraryPath);
    return false;
}

// The root object is made here, in the worker: it goes to the GUI thread
// before the worker ends, with its loader.
bool LoadPluginThread::LoadPlugin()
{
    m_plugin = nullptr;
    m_loader = new QPluginLoader(QFileInfo(m_strLibraryPath).absoluteFilePath());
    // Qt keeps plug-ins mapped for good by default; ours are unloaded when refused
    // and when the manager goes.
    m_loader->setLoadHints(QLibrary::LoadHints());
    QObject *root = m_loader->instance();
    m_plugin = root ? qobject_cast<core::plugin::Plugin *>(root) : nullptr;
    if (m_plugin) {
        root->moveToThread(m_targetThread);
        m_loader->moveToThread(m_targetThread);
        return true;
    }
    QString error = m_loader->errorString();
    if (root)
        error += QStringLiteral("; the root object does not answer ") + QLatin1String(ZENTROVA_PLUGIN_IID);
    ZLOG_ERROR("main", QStringLiteral("插件加载失败，错误：%1").arg(error));
    DropLoader();
    return false;
}

void LoadPluginThread::DropLoader()
{
    if (!m_loader)
        return;
    m_plugin = nullptr;
    m_loader->unload();
    delete m_loader;
    m_loader = nullptr;
}

void LoadPluginThread::OnFinished()
{
    emit loadFinished(m_bResult);
}

} // namespace Plugin
} // namespace Zentrova
