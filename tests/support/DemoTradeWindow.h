#pragma once

#include "support/DemoSandbox.h"
#include "support/DemoTradeModule.h"

#include <QByteArray>
#include <QScopedPointer>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

namespace Zentrova {
namespace test {

// The order plug-in as make demo shows it: the built application folder
// copied, the sandbox started over the copy, the module it installed loaded
// for the demo merchant and its window shown. The window goes first, then
// the merchant's login, then the sandbox.
class DemoTradeWindow
{
public:
    enum class Looks { Plain, DefaultSkin };

    // model: the merchant's user type, the sandbox's and the module's. False
    // with ErrorString() when the copy, the sandbox, the module or the skin fails.
    bool Open(int model, Looks looks = Looks::Plain);
    QString ErrorString() const;
    // What the sandbox printed up to ready.
    QByteArray Description() const;
    // A new window of the plug-in (the one before it goes), shown at this
    // size and exposed; null when the module gives none or it stays hidden.
    QWidget *Show(const QSize &size = PluginRoom());

    QString AppDir() const;
    DemoSandbox &Sandbox();

    // What a plug-in's window gets in the shell's main window at its
    // smallest, 1350 x 730: the plug-in area (1237 x 608) less the
    // sub-window's title bar.
    static QSize PluginRoom();

private:
    QTemporaryDir m_root;
    DemoSandbox m_sandbox;
    DemoTradeModule m_module;
    QByteArray m_description;
    QString m_error;
    QScopedPointer<QWidget> m_window;
};

} // namespace test
} // namespace Zentrova
