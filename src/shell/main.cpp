// The shell's entry: brings the process up in a fixed order, runs the login
// window and, after a login, the main window.
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/DatabaseLoader.h"
#include "common/utils/PinLocalTimeZone.h"
#include "database/DatabaseManage.h"
#include "platform/crash/CrashHandler.h"
#include "shell/app/MigrationToZentrova.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/login/AccountLock.h"
#include "shell/loginui/AccountWindows.h"
#include "shell/loginui/LoginDialog.h"
#include "shell/loginui/LoginWidget.h"
#include "shell/mainframeui/MainFrame.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/PluginWidgetManager.h"
#include "shell/startupui/NewVersionQuestion.h"
#include "shell/startup/ShellStartup.h"

#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTranslator>

#include <memory>

#include <unistd.h>

using namespace Zentrova::mainframe;
using Zentrova::Plugin::PluginManager;
using Zentrova::Plugin::PluginWidgetManager;
using Zentrova::core::ui::ShowAppQuestionMsgBox;
using Zentrova::shell::AccountLock;
using Zentrova::shell::AccountWindows;
using Zentrova::shell::LoginWidget;

namespace {

void InstallTranslator(QTranslator &translator)
{
    if (translator.load(GetTranslatorFile()) && !translator.isEmpty())
        QCoreApplication::installTranslator(&translator);
}

void CheckCreateGlobalDatabase()
{
    if (Zentrova::database::DatabaseManage *manage = Zentrova::utils::DatabaseLoader::Instance()->GetManage())
        manage->CheckCreateGlobal();
}

// False when the older assistant's data could not be taken over and the
// merchant chose not to go on without it.
bool MigrateOlderAssistant(MigrationToZentrova &migration)
{
    if (migration.AssistantMigrationZentrova())
        return true;
    const QString question = migration.GetErrorText() + QStringLiteral("放弃原来数据继续登录？");
    if (ShowAppQuestionMsgBox(question, nullptr, QMessageBox::Yes | QMessageBox::No, false) != QMessageBox::Yes)
        return false;
    migration.ClearTrash();
    migration.SetMigrated();
    return true;
}

LoginMode LoginModeOfProcess(int argc, char *argv[], QByteArray &parameter)
{
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return LoginModeOf(WithHandedOverRequest(arguments, STDIN_FILENO), parameter);
}

bool RunLogin(const QByteArray &parameter, LoginMode mode, AccountLock &accountLock)
{
    std::unique_ptr<LoginWidget> login(new LoginWidget(parameter, mode == LoginAfterLogout));
    login->setWindowFlag(Qt::WindowStaysOnTopHint);
    login->winId();
    if (login->exec() != QDialog::Accepted)
        return false;
    accountLock = login->Dialog()->TakeAccountLock();
    return true;
}

// The account's lock passes from the login window to the main window, which
// keeps it for as long as it lives.
int ExecMainFrame(AccountLock &&accountLock)
{
    InitCurrentUserConfig();
    MainFrame frame;
    const QString account = accountLock.Account();
    frame.TakeAccountLock(std::move(accountLock));
    frame.Init();
    AccountWindows::Register(&frame, account);
    frame.showNormal();
    return QApplication::exec();
}

// Native plug-ins' widgets go before their libraries are unloaded.
int RunMainFrame(AccountLock &&accountLock)
{
    const int result = ExecMainFrame(std::move(accountLock));
    PluginWidgetManager::DestroyInstance();
    PluginManager::DestroyInstance();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    Zentrova::utils::PinLocalTimeZone();
    QXZekApplication app(argc, argv);
    Zentrova::crash::CrashHandler crashHandler(GetDumpDir());
    QTranslator translator;
    InstallTranslator(translator);
    // No 8-bit codec is installed for the locale: the sources are UTF-8, and
    // Qt 5 encodes file names with the locale codec. GB18030 is used by name
    // where bytes must be in it.
    app.InitApp();
    CheckCreateGlobalDatabase();
    CheckUpdate(&AskAboutNewVersion);
    MigrationToZentrova migration;
    if (!MigrateOlderAssistant(migration))
        return -1;
    ImportNetworkProxy();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QApplication::setQuitOnLastWindowClosed(false);

    QByteArray parameter;
    const LoginMode mode = LoginModeOfProcess(argc, argv, parameter);
    AccountLock accountLock;
    if (!RunLogin(parameter, mode, accountLock))
        return 0;
    return RunMainFrame(std::move(accountLock));
}
