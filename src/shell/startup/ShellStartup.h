#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The small functions of the shell's start-up: its folders, the update check,
// the proxy-file import and the command line.
namespace Zentrova {
namespace mainframe {

QString GetSystemDir();
QString GetDumpDir();
QString GetTranslatorFile();
QString GetUpdateConfigPath();

// -1 when the running version is lower, 1 when higher, 0 otherwise; at most
// the first three numeric parts count.
int CompareVersion(const QString &running, const QString &other);

// 0 for "x://login?param=<value>" (value into parameter), 2 otherwise.
int ParseLoginCommandLine(const QByteArray &argument, QByteArray &parameter);

// The process arguments (program name first) with a login request that a
// launcher handed over through input (HandOverPipe) in the first argument's
// place; a request that can't be read leaves that place empty.
QList<QByteArray> WithHandedOverRequest(QList<QByteArray> arguments, int input);
// How long the shell waits for a handed-over request to end.
const int kHandOverWaitMs = 5000;

enum LoginMode { LoginHandOver = 0, LoginAfterLogout = 1, LoginNormal = 2 };
// The login mode of the process arguments (program name first).
LoginMode LoginModeOf(const QList<QByteArray> &arguments, QByteArray &parameter);

// Asks the merchant about a newer version offered by the installer; supplied
// by the shell's UI so that the start-up steps stay free of widgets.
using NewVersionQuestion = std::function<void()>;
// Asks about a newer, not yet installed version, or else starts the hidden
// updater when its interval has passed.
void CheckUpdate(const NewVersionQuestion &askAboutNewVersion);
void ImportNetworkProxy();
void InitCurrentUserConfig();

} // namespace mainframe
} // namespace Zentrova
