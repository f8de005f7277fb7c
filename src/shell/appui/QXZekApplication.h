#pragma once

#include "common/core/ui/SkinHost.h"
#include "common/utils/SkinLoader.h"

#include <QApplication>

namespace Zentrova {
namespace shell {
class ShellLocalServer;
}
} // namespace Zentrova

// The shell's application object: names the application, sets up logging,
// the skin, the client identifier and the local channel through which the
// updater asks the shell to quit.
class QXZekApplication : public QApplication, public Zentrova::core::ui::SkinHost
{
    Q_OBJECT

public:
    QXZekApplication(int &argc, char **argv);
    ~QXZekApplication() override;

    void InitApp();
    // Registers skins/<name>/resource.rcc and applies its style sheets; a
    // missing or broken skin leaves the current look in place.
    void LoadSkin(const QString &skinName) override;

    // <application folder>/skins/<name>/; creates nothing.
    static QString GetSkinDir(const QString &skinName);
    QString CurrentSkinDir() const { return m_skinLoader.CurrentSkinDir(); }
    // The channel's socket, empty when it could not listen.
    QString LocalServerPath() const;

private:
    void InitLibraryPaths();
    void InitLog();
    void InitUuid();
    void InitLocalServer();
    Zentrova::utils::SkinLoader m_skinLoader;
    Zentrova::shell::ShellLocalServer *m_pLocalServer = nullptr;
};
