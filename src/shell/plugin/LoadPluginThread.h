#pragma once

#include "common/core/plugin/PluginInfo.h"

#include <QByteArray>
#include <QString>
#include <QThread>

class QPluginLoader;

namespace Zentrova {

namespace core {
namespace plugin {
class Plugin;
}
} // namespace core

namespace Plugin {

// Loads one native plug-in in a worker thread: downloads and unpacks its
// archive when its library is missing or does not load, loads the library
// and casts its root object to the plug-in interface. The object itself lives
// in the GUI thread, so loadFinished arrives there. Stopped with
// requestInterruption(): a download's wait ends at once, an unpack after its
// current member, a library load is completed first.
class LoadPluginThread : public QThread
{
    Q_OBJECT

public:
    explicit LoadPluginThread(QObject *parent = nullptr);
    // Unloads a library whose loader was not taken.
    ~LoadPluginThread() override;

    // <plug-in folder>/<call_back_url>; empty when the plug-in's name or the
    // library's name is not a single path component.
    static QString LibraryPathOf(const core::plugin::PluginInfo &info);

    // Called in the GUI thread before start. expectedSha256: the lower-case hex
    // digest the downloaded archive must have; empty: only an archive fetched
    // over https is taken.
    void Setup(const core::plugin::PluginInfo &info, const QString &token, const QByteArray &expectedSha256);

    int GetPluginId() const;
    // Null until a load succeeded.
    core::plugin::Plugin *GetPlugin() const;
    bool GetResult() const;
    // The loader that keeps the library loaded; the caller owns it from now on.
    QPluginLoader *TakeLoader();

signals:
    void loadFinished(bool bResult);

protected:
    void run() override;

private slots:
    void OnFinished();

private:
    bool DownloadPlugin();
    bool IsTrustedSource() const;
    bool IsExpectedArchive() const;
    bool Unpack() const;
    bool LoadPlugin();
    bool LoadInstalledPlugin();
    void DropLoader();

    int m_nPluginId = 0;
    QString m_strPluginDir;
    QString m_strDownloadUrl;
    QString m_strLibraryName;
    QString m_strArchivePath;
    QString m_strLibraryPath;
    // Kept with the load, not used by it.
    QString m_strToken;
    QByteArray m_expectedSha256;
    // Where the root object goes before the worker ends.
    QThread *m_targetThread = nullptr;
    QPluginLoader *m_loader = nullptr;
    core::plugin::Plugin *m_plugin = nullptr;
    bool m_bResult = false;
};

} // namespace Plugin
} // namespace Zentrova
