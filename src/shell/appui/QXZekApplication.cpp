#include "shell/appui/QXZekApplication.h"

#include "common/core/ui/SkinLooks.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/LogFolder.h"
#include "common/utils/ZLog.h"
#include "platform/registry/UserRegistry.h"
#include "shell/app/ShellLocalServer.h"
#include "shell/loginui/AccountWindows.h"

#include <QDir>
#include <QUuid>

using Zentrova::network::config::GetAppDirPath;
using Zentrova::network::config::GetConfigDir;
using Zentrova::shell::ShellLocalServer;

QXZekApplication::QXZekApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

QXZekApplication::~QXZekApplication() = default;

void QXZekApplication::InitApp()
{
    // The name stays what the stores are filed under (the user key's folder,
    // the autostart entry); people see the display name.
    setApplicationName(QStringLiteral("ZeltroZentrova"));
    setApplicationDisplayName(tr("橙岭工作台"));
    InitLibraryPaths();
    InitLog();
    LoadSkin(QStringLiteral("default"));
    InitUuid();
    InitLocalServer();
}

// Our folder goes first; Qt's own plug-in folders stay behind it, since the
// platform and SQL drivers come from the system here.
void QXZekApplication::InitLibraryPaths()
{
    const QString appDir = applicationDirPath();
    QStringList paths = libraryPaths();
    paths.removeAll(appDir);
    paths.prepend(appDir);
    setLibraryPaths(paths);
}

// LogConfig.conf names its files under ${ZENTROVA_LOG_DIR}, so the logs land
// in the application folder wherever the shell was started from.
void QXZekApplication::InitLog()
{
    Zentrova::utils::LogFolder::Configure(GetAppDirPath() + QStringLiteral("log"),
                                          GetConfigDir() + QStringLiteral("LogConfig.conf"));
}

QString QXZekApplication::GetSkinDir(const QString &skinName)
{
    return Zentrova::utils::SkinLoader::SkinDir(skinName);
}

void QXZekApplication::LoadSkin(const QString &skinName)
{
    using Zentrova::utils::SkinLoader;
    QString styleSheet;
    QString failedName;
    const QString skinBefore = m_skinLoader.CurrentSkinDir();
    switch (m_skinLoader.Load(skinName, styleSheet, failedName)) {
    case SkinLoader::Loaded:
        // Every frame loads the skin as it is built; applied again, the same
        // sheet would have Qt repolish and repaint every widget of the program.
        if (m_skinLoader.CurrentSkinDir() != skinBefore || styleSheet != this->styleSheet())
            Zentrova::core::ui::ApplySkinLooks(styleSheet);
        break;
    case SkinLoader::NoResourceFile:
        ZLOG_WARN("main", tr("无法找到皮肤文件%1").arg(failedName));
        ZLOG_DEBUG("contol", tr("无法找到文件: %1").arg(failedName));
        break;
    case SkinLoader::NotRegistered:
        ZLOG_WARN("main", tr("注册皮肤文件失败!"));
        break;
    case SkinLoader::StyleMissing:
        ZLOG_WARN("main", tr("皮肤配置%1文件不存在！").arg(failedName));
        break;
    case SkinLoader::StyleUnreadable:
        ZLOG_WARN("main", tr("无法打开皮肤%1配置文件！").arg(failedName));
        break;
    }
}

// The client identifier is made once per user account and kept in the user's
// settings (the registry of the original platform).
void QXZekApplication::InitUuid()
{
    using Zentrova::registry::UserRegistry;
    QString uuid = UserRegistry::Value(QStringLiteral("uuid"));
    if (uuid.isEmpty()) {
        uuid = QUuid::createUuid().toString();
        UserRegistry::SetValue(QStringLiteral("uuid"), uuid);
    }
    Zentrova::utils::HubnestHelp::Instance()->SetUUID(uuid);
}

void QXZekApplication::InitLocalServer()
{
    m_pLocalServer = new ShellLocalServer(this);
    connect(m_pLocalServer, &ShellLocalServer::quitRequested, this, &QCoreApplication::quit);
    connect(m_pLocalServer, &ShellLocalServer::raiseRequested, &Zentrova::shell::AccountWindows::Raise);
    if (!m_pLocalServer->Listen())
        ZLOG_WARN("main", tr("无法建立本地通道"));
}

QString QXZekApplication::LocalServerPath() const
{
    return m_pLocalServer ? m_pLocalServer->SocketPath() : QString();
}
