/*
 * Carries out the shell's start-up steps: finding or making its folders, reading the login mode
 * from the arguments, pacing the updater and loading settings. The path functions build on
 * GetAppDirPath, and GetUpdateConfigPath names the ini whose UpdateInfo section tells CheckUpdate
 * whether the updater is due. A piped request has to be put into the argument list by
 * WithHandedOverRequest before LoginModeOf looks at it. Failures are quiet: a caller sees an empty
 * path, a normal login or no updater.
 */
#include "shell/startup/ShellStartup.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/IniTextFormat.h"
#include "platform/handover/HandOverPipe.h"
#include "platform/hubnest/CurrentUser.h"
#include "settings/CAppSettings.h"
#include "settings/CUserConfig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

namespace Zentrova {
namespace mainframe {

namespace {

using network::config::GetAppDirPath;

const char kUpdaterProgram[] = "updater";

// The folder itself when it exists or its last level could be made; empty otherwise.
QString EnsureFolder(const QString &path)
{
    QDir dir(path);
    if (dir.exists() || QDir().mkdir(path))
        return path;
    return QString();
}

QString AppFolder()
{
    QString dir = GetAppDirPath();
    // One trailing separator goes, since the callers add their own before the folder name.
    if (dir.endsWith(QDir::separator()) || dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

QDateTime ReadLastRun(const QSettings &config)
{
    // A missing or unreadable time counts as 1980, so an updater that never ran is due at once.
    const QDateTime fallback(QDate(1980, 1, 1), QTime(0, 0));
    const QVariant value = config.value(QStringLiteral("UpdateInfo/LastTime"));
    const QDateTime last = value.toDateTime();
    return last.isValid() ? last : fallback;
}

int ReadFrequencyDays(const QSettings &config)
{
    bool ok = false;
    const int days = config.value(QStringLiteral("UpdateInfo/Frequency")).toInt(&ok);
    // A missing or non-numeric value means one day; a stored 0 is kept and makes the updater due
    // after one second.
    return ok ? days : 1;
}

void StartUpdaterWhenDue(QSettings &updateConfig)
{
    const QDateTime now = utils::HubnestHelp::Instance()->GetServerTime();
    const QDateTime last = ReadLastRun(updateConfig);
    // With a frequency of 1, exactly 86400 seconds is still too early and 86401 starts the
    // updater; a last run later than now gives a negative span and waits too. The product is taken
    // in 64 bits because 24856 days in seconds would already overflow an int.
    if (last.secsTo(now) <= qint64(ReadFrequencyDays(updateConfig)) * 86400)
        return;
    const QString program = GetAppDirPath() + QLatin1String(kUpdaterProgram);
    if (!QProcess::startDetached(program, {QStringLiteral("-m"), QStringLiteral("hidden")}, GetAppDirPath()))
        return;
    // The time is stored only after a successful start, so a failed one is tried again at the next
    // check.
    updateConfig.setValue(QStringLiteral("UpdateInfo/LastTime"), now.toString(Qt::ISODate));
    updateConfig.sync();
}

zentrova::settings::CAppSettings::enumProxyType ProxyTypeOf(const QString &text)
{
    using zentrova::settings::CAppSettings;
    const QString type = text.trimmed().toUpper();
    if (type == QLatin1String("HTTPPROXY"))
        return CAppSettings::PROXY_HTTP;
    if (type == QLatin1String("SOCKS5PROXY"))
        return CAppSettings::PROXY_SOCKS5;
    return CAppSettings::PROXY_NONE;
}

} // namespace

QString GetSystemDir()
{
    return EnsureFolder(AppFolder() + QDir::separator() + QStringLiteral("system"));
}

QString GetDumpDir()
{
    const QString dir = EnsureFolder(AppFolder() + QDir::separator() + QStringLiteral("dump"));
    return dir.isEmpty() ? dir : dir + QDir::separator();
}

QString GetTranslatorFile()
{
    return GetAppDirPath() + QStringLiteral("translations") + QDir::separator() + QStringLiteral("qtbase_zh_CN.qm");
}

QString GetUpdateConfigPath()
{
    const QString system = GetSystemDir();
    return system.isEmpty() ? system : system + QDir::separator() + QStringLiteral("updateconfig.ini");
}

int CompareVersion(const QString &running, const QString &other)
{
    const QStringList mine = running.split(QLatin1Char('.'));
    const QStringList theirs = other.split(QLatin1Char('.'));
    // Parts compare as numbers, so 2.10 is above 2.9. Only pairs present on both sides count: 1.2
    // against 1.2.5 gives 0. An empty text has one part that reads as 0, so a missing offer
    // doesn't rank above a running 3.1.
    const int pairs = qMin(3, qMin(mine.size(), theirs.size()));
    for (int i = 0; i < pairs; ++i) {
        const int a = mine.at(i).toInt();
        const int b = theirs.at(i).toInt();
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

int ParseLoginCommandLine(const QByteArray &argument, QByteArray &parameter)
{
    const QList<QByteArray> parts = argument.split('?');
    if (parts.size() != 2)
        return LoginNormal;
    QByteArray head = parts.at(0);
    const int colon = head.indexOf(':');
    if (colon >= 0)
        head = head.mid(colon + 1);
    head.replace("/", "");
    if (head != "login")
        return LoginNormal;
    parameter = parts.at(1).mid(6);
    return LoginHandOver;
}

QList<QByteArray> WithHandedOverRequest(QList<QByteArray> arguments, int input)
{
    // A failed read leaves an empty argument, which LoginModeOf takes as a normal login.
    if (arguments.size() > 1 && arguments.at(1) == handover::HandOverPipe::Option())
        arguments[1] = handover::HandOverPipe::Read(input, kHandOverWaitMs);
    return arguments;
}

LoginMode LoginModeOf(const QList<QByteArray> &arguments, QByteArray &parameter)
{
    parameter.clear();
    if (arguments.size() < 2)
        return LoginNormal;
    const QByteArray &first = arguments.at(1);
    const LoginMode mode = first == "logout" ? LoginAfterLogout
                                             : LoginMode(ParseLoginCommandLine(first, parameter));
    if (mode != LoginHandOver)
        parameter.clear();
    return mode;
}

void CheckUpdate(const NewVersionQuestion &askAboutNewVersion)
{
    QSettings updateConfig(GetUpdateConfigPath(), utils::IniTextFormat::Format());
    const QSettings install(GetAppDirPath() + QStringLiteral("settings.ini"), utils::IniTextFormat::Format());
    const QString offered = install.value(QStringLiteral("APPLICATION/NewVersion")).toString();
    const bool installed = install.value(QStringLiteral("APPLICATION/InstallResult"), false).toBool();
    const QString running = utils::HubnestHelp::Instance()->GetZentrovaVersion();
    if (!installed && CompareVersion(running, offered) < 0) {
        if (askAboutNewVersion)
            askAboutNewVersion();
        // A pending version keeps the updater from starting, even when no question function was
        // given.
        return;
    }
    StartUpdaterWhenDue(updateConfig);
}

void ImportNetworkProxy()
{
    using zentrova::settings::CAppSettings;
    CAppSettings &settings = CAppSettings::Instance();
    settings.InitAppSettings(CAppSettings::PROVIDER_DB, QString());
    const QString path = network::config::GetNetworkProxyIniPath();
    if (path.isEmpty() || !QFile::exists(path))
        return;
    {
        utils::IniSetting file(path);
        const auto read = [&file](const char *key) {
            return file.GetValue(QStringLiteral("Proxy"), QString::fromLatin1(key)).toString();
        };
        settings.SetProxyType(ProxyTypeOf(read("Type")));
        settings.SetProxyServerAddress(read("ServerAddress"));
        settings.SetProxyServerPort(read("Port"));
        settings.SetProxyUserName(read("UserName"));
        settings.SetProxyPassword(read("Password"));
    }
    // Removing the file makes the import happen once; otherwise the next start would overwrite
    // proxy settings changed since. The block above ends first, so the reader object is gone by
    // then.
    QFile::remove(path);
}

void InitCurrentUserConfig()
{
    using zentrova::settings::CUserConfig;
    hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    CUserConfig::Instance().InitUserConfig(CUserConfig::PROVIDER_DB, user ? user->GetUid() : QString());
}

} // namespace mainframe
} // namespace Zentrova
