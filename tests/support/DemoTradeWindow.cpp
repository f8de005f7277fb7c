/*
 * Chains the steps from a fresh copy of the application folder to a visible plug-in window. Open()
 * must succeed before Show(): the sandbox has to be ready before the module is loaded from the
 * same copy, and the first step that fails leaves its message in m_error.
 */
#include "support/DemoTradeWindow.h"

#include "common/core/plugin/Plugin.h"
#include "support/DefaultSkin.h"
#include "support/TestPaths.h"

#include <QProcess>
#include <QTest>

namespace Zentrova {
namespace test {

bool DemoTradeWindow::Open(int model, Looks looks)
{
    // cp makes "app" itself the copy because that name is still free in the new temporary folder;
    // a cp that cannot start also gives a non-zero result.
    if (!m_root.isValid()
        || QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), test::AppDir(), AppDir()}) != 0) {
        m_error = QStringLiteral("the application folder was not copied");
        return false;
    }
    // The marketplace sends what a merchant of this type gets.
    m_description = m_sandbox.Start(AppDir(), QByteArray::number(model));
    if (!m_description.contains("\nready\n")) {
        m_error = QStringLiteral("the sandbox did not get ready: ") + QString::fromUtf8(m_description);
        return false;
    }
    if (!m_module.Load(AppDir(), model)) {
        m_error = m_module.ErrorString();
        return false;
    }
    if (looks == Looks::DefaultSkin && !UseDefaultSkin()) {
        m_error = QStringLiteral("the default skin did not load");
        return false;
    }
    return true;
}

QString DemoTradeWindow::ErrorString() const
{
    return m_error;
}

QByteArray DemoTradeWindow::Description() const
{
    return m_description;
}

QWidget *DemoTradeWindow::Show(const QSize &size)
{
    // The new window is made before reset() deletes the old one, so both exist for a moment.
    m_window.reset(m_module.Plugin() ? m_module.Plugin()->CreateWidget() : nullptr);
    if (!m_window)
        return nullptr;
    m_window->resize(size);
    m_window->show();
    // m_window keeps ownership in either case, so the caller must not delete the result.
    return QTest::qWaitForWindowExposed(m_window.data()) ? m_window.data() : nullptr;
}

QString DemoTradeWindow::AppDir() const
{
    return m_root.filePath(QStringLiteral("app"));
}

DemoSandbox &DemoTradeWindow::Sandbox()
{
    return m_sandbox;
}

QSize DemoTradeWindow::PluginRoom()
{
    // 608 - 35 leaves a height of 573.
    return QSize(1237, 608 - 35);
}

} // namespace test
} // namespace Zentrova
