/*
 * Runs a plug-in manager against the fake service and prepares what it works on: categories,
 * plug-ins and files in the plug-in folder. Start comes first, then NewManager, then RunChain,
 * which uses the manager stored by NewManager. The Add helpers return a copy of what they
 * registered, so a test can compare with it. NewManager empties the plug-in folder, so
 * WriteTestFile has to be called after it.
 */
#include "PluginManagerFixture.h"

#include "shell/plugin/PluginManager.h"
#include "support/TestPlugins.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTextStream>

namespace Zentrova {
namespace test {

bool PluginManagerFixture::Start()
{
    return PluginRequestFixture::Start();
}

Plugin::PluginManager *PluginManagerFixture::NewManager()
{
    // Pointers handed out by earlier calls are dead from here on.
    Plugin::PluginManager::DestroyInstance();
    m_warnings.clear();
    Server().Http().ClearRequests();
    QDir(AppDir() + QStringLiteral("/plugin")).removeRecursively();
    m_manager = Plugin::PluginManager::Instance();
    // The handler captures this fixture, so the fixture has to outlive the manager.
    m_manager->SetWarningHandler([this](const QString &text, bool selectable) {
        m_warnings.append({text, selectable});
    });
    return m_manager;
}

QStringList PluginManagerFixture::WarningTexts() const
{
    QStringList texts;
    for (const Warning &warning : m_warnings)
        texts.append(warning.text);
    return texts;
}

bool PluginManagerFixture::RunChain(bool *result, QString *errorMsg)
{
    QSignalSpy finished(m_manager, &Plugin::PluginManager::initFinished);
    m_manager->InitData();
    // wait counts only signals that arrive after it has begun, so the chain has to end from the
    // event loop and not inside InitData. A second initFinished counts as failure too. The out
    // parameters are then left untouched.
    if (!finished.wait(10000) || finished.count() != 1)
        return false;
    if (result)
        *result = finished.first().at(0).toBool();
    if (errorMsg)
        *errorMsg = finished.first().at(1).toString();
    return true;
}

FakePluginService::Category PluginManagerFixture::AddCategory(int id, const QString &name, int type, int limitedShow)
{
    FakePluginService::Category category;
    category.id = id;
    category.sortIndex = id;
    category.name = name;
    category.identity = QStringLiteral("identity-%1").arg(id);
    category.type = type;
    category.limitedShow = limitedShow;
    category.icon = FakePluginService::DrawnIcon(0x336699, id % 3);
    Service().AddCategory(category);
    return category;
}

FakePluginService::Plugin PluginManagerFixture::AddSamplePlugin(int id, int categoryId, const QString &name)
{
    FakePluginService::Plugin plugin;
    plugin.id = id;
    plugin.categoryId = categoryId;
    plugin.name = name;
    plugin.devType = 0;
    // For a native plug-in this field carries the library's file name; for a web plug-in it
    // carries the page address.
    plugin.callBackUrl = TestPlugins::SampleFileName();
    plugin.appKey = QStringLiteral("key-%1").arg(id);
    plugin.appSecret = QStringLiteral("secret-%1").arg(id);
    plugin.icon = FakePluginService::DrawnIcon(0x993366, 0);
    plugin.archive = TestPlugins::Zipped(TestPlugins::SampleLibrary());
    Service().AddPlugin(plugin);
    return plugin;
}

FakePluginService::Plugin PluginManagerFixture::AddWebPlugin(int id, int categoryId, const QString &name)
{
    FakePluginService::Plugin plugin;
    plugin.id = id;
    plugin.categoryId = categoryId;
    plugin.name = name;
    plugin.devType = 1;
    plugin.callBackUrl = QStringLiteral("http://127.0.0.1:1/apps/%1").arg(id);
    plugin.icon = FakePluginService::DrawnIcon(0x669933, 1);
    Service().AddPlugin(plugin);
    return plugin;
}

bool PluginManagerFixture::WriteTestFile(const QList<QList<QPair<QString, QString>>> &elements) const
{
    // NewManager has removed the folder, and opening a file does not create one.
    QDir().mkpath(AppDir() + QStringLiteral("/plugin"));
    QFile file(Plugin::PluginManager::GetTestPluginIniPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "[PluginInfo]\n";
    for (int i = 0; i < elements.size(); ++i) {
        // This is the array layout of QSettings, numbered from 1: key "name" of the first element
        // becomes 1\name=..., and the size line closes the array. Values are written raw, without
        // escaping.
        for (const QPair<QString, QString> &item : elements.at(i))
            out << (i + 1) << '\\' << item.first << '=' << item.second << '\n';
    }
    out << "size=" << elements.size() << '\n';
    return true;
}

QString PluginManagerFixture::PluginDir(const QString &name) const
{
    return AppDir() + QStringLiteral("/plugin/") + name;
}

} // namespace test
} // namespace Zentrova
