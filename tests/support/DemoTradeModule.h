#pragma once

#include <QPluginLoader>
#include <QScopedPointer>
#include <QString>

namespace Zentrova {
namespace core {
namespace plugin {
class Plugin;
}
} // namespace core

namespace test {

// The order plug-in the sandbox installed into an application folder,
// loaded as the shell loads it once the demo merchant has logged in; the
// merchant is logged out again when this goes.
class DemoTradeModule
{
public:
    ~DemoTradeModule();

    // model: the merchant's user type. False with ErrorString() when the
    // module does not load.
    bool Load(const QString &appDir, int model);
    QString ErrorString() const;
    // Holds the demo merchant's record; it makes the plug-in's window.
    core::plugin::Plugin *Plugin() const;

private:
    QScopedPointer<QPluginLoader> m_loader;
};

} // namespace test
} // namespace Zentrova
