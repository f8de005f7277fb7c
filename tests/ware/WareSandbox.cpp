/*
 * Runs the sandbox as a separate process and points this process's goods plug-in at it. The order
 * in Start matters: the process must report that it is ready before its network settings are read,
 * and the tables are created last, in the new database environment. Output gathers in m_output
 * across all waits.
 */
#include "ware/WareSandbox.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/core/UserInfo.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "support/BusyMachine.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QtTest>

namespace Zentrova {
namespace test {

WareSandbox::~WareSandbox()
{
    // Waiting after the kill lets the process end before m_root, destroyed after this body,
    // removes the folder it works in.
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool WareSandbox::Start(bool flashSale)
{
    if (!m_root.isValid() || !StartProcess(flashSale))
        return false;
    PointTheGoodsPlugin(flashSale);
    return ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables();
}

bool WareSandbox::StartProcess(bool flashSale)
{
    m_appDir = m_root.filePath(QStringLiteral("app"));
    // execute() gives a negative value if cp cannot start or crashes, so testing for anything but
    // 0 covers those cases as well as cp's own errors.
    if (!QDir().mkpath(m_appDir)
        || QProcess::execute(QStringLiteral("cp"),
                             {QStringLiteral("-a"), Zentrova::test::AppDir() + QStringLiteral("/config"), m_appDir})
               != 0)
        return false;
    QStringList options{QStringLiteral("--app"), m_appDir};
    if (flashSale)
        options << QStringLiteral("--flash-sale");
    m_process.start(ToolDir() + QStringLiteral("/sandbox"), options);
    // The newlines on both sides ask for a line of its own after earlier output. A program that
    // fails to start shows up here as a timeout.
    return WaitForOutput("\nready\n");
}

// The program's side reads the network.ini the sandbox wrote, then keeps its
// goods databases in a folder of their own.
void WareSandbox::PointTheGoodsPlugin(bool flashSale)
{
    network::config::OverrideAppDirPath(m_appDir);
    // Dropped after the path override, so that the next Instance() call builds the settings afresh
    // from the sandbox's folder.
    network::config::NetworkConfig::DestroyInstance();
    network::config::NetworkConfig::Instance();
    m_db.reset(new WareDbEnv);
    core::plugin::PLUGIN_USER_INFO info;
    info.access_token = "sandbox-token";
    info.app_key = "sandbox-key";
    // What the sandbox's catalogue hands the goods plug-in; its marketplace checks it.
    info.app_secret_key = "sandbox-ware-secret";
    info.flash_sale = flashSale ? 8 : 0;
    ware::UserInfo::Instance()->SetUserInfo(info);
}

bool WareSandbox::WaitForOutput(const QByteArray &text)
{
    // The whole gathered output is searched, so a text split over two reads is found, and one that
    // came earlier matches at once.
    return QTest::qWaitFor(
        [this, &text] {
            m_output += m_process.readAllStandardOutput();
            return m_output.contains(text);
        },
        kProgramStartMs);
}

} // namespace test
} // namespace Zentrova
