#include "TradePlugin/core/AwbCreateFactory.h"

#include "TradePlugin/core/ScriptWatchdog.h"
#include "TradePlugin/core/TradePaths.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/UserPluginPaths.h"
#include "common/utils/IniSetting.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace trade {

namespace {

// The templates' scripts are scrambled with this key: part of their format.
const char kScrambleKey[] = "Zv7Tq2Lm9Xe";

} // namespace

AwbCreateFactory::AwbCreateFactory(const QString &templateName)
    : m_templateName(templateName)
    , m_global(m_engine.globalObject())
{
    // A bare engine has no host objects; the scripts get nothing but their numbers.
    if (!templateName.isEmpty())
        LoadScript();
}

AwbCreateFactory::~AwbCreateFactory() = default;

int AwbCreateFactory::ConfiguredTimeLimitMs()
{
    utils::IniSetting ini(network::config::ConfigFilePath(QStringLiteral("waybilltemplates.ini")));
    bool ok = false;
    const int limit = ini.GetText(QStringLiteral("AwbEngine"), QStringLiteral("timelimitms")).toInt(&ok);
    return ok && limit > 0 ? limit : DefaultTimeLimitMs;
}

QByteArray AwbCreateFactory::Scramble(const QByteArray &bytes)
{
    const QByteArray key(kScrambleKey);
    char keySum = 0;
    for (char c : key)
        keySum = static_cast<char>(keySum + static_cast<signed char>(c));
    const char sizeByte = static_cast<char>(bytes.size() & 0xff);
    QByteArray out = bytes;
    for (int i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()] ^ keySum ^ sizeByte);
    return out;
}

void AwbCreateFactory::LoadScript()
{
    // Template names come from downloads and packages: one plain folder name only.
    if (!utils::IsSinglePathComponent(m_templateName))
        return;
    const QString uid = network::config::CurrentUid();
    const QString userDir = network::config::GetUserTemplatesDir(uid);
    if (userDir.isEmpty())
        return;
    if (!QDir(userDir).exists())
        utils::CopyDirectory(network::config::GetSystemTemplatesDir(), userDir, true);
    // Callers name a company; its folder is found as the checks before a run find it.
    const QString folder = FindWaybillTemplateFolder(m_templateName, uid);
    m_scriptPath = userDir + (folder.isEmpty() ? m_templateName : folder) + QDir::separator() + QStringLiteral("AwbEngine");
    if (!ReadScriptFile())
        return;
    m_watchdog.reset(new ScriptWatchdog(m_engine, ConfiguredTimeLimitMs()));
    m_watchdog->Arm();
    const QJSValue result = m_engine.evaluate(m_script, QString(), 1);
    m_watchdog->Disarm();
    if (result.isError())
        ZLOG_ERROR("trade", QStringLiteral("JS文件%1解析错误").arg(m_scriptPath));
}

bool AwbCreateFactory::ReadScriptFile()
{
    if (m_scriptPath.isEmpty())
        return false;
    const QFileInfo info(m_scriptPath);
    QFile file(m_scriptPath);
    if (!info.isFile() || info.size() <= 0 || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray plain = Scramble(file.readAll());
    const int end = plain.indexOf('\0');
    m_script = QString::fromLatin1(end < 0 ? plain : plain.left(end));
    return true;
}

QJSValue AwbCreateFactory::CallScript(const char *function, const QString &waybill)
{
    QJSValue callee = m_global.property(QLatin1String(function));
    // Without a script read there is nothing to call, nor a watchdog.
    if (!m_watchdog || !callee.isCallable())
        return QJSValue(QJSValue::UndefinedValue);
    m_watchdog->Arm();
    const QJSValue result = callee.call({QJSValue(waybill)});
    m_watchdog->Disarm();
    return result;
}

bool AwbCreateFactory::CheckValidity(const QString &waybill)
{
    const QJSValue result = CallScript("CheckValidity", waybill);
    if (result.isBool() && !result.isError())
        return result.toBool();
    ZLOG_ERROR("trade", QStringLiteral("JS文件%1运单号检测函数调用错误").arg(m_scriptPath));
    return false;
}

QString AwbCreateFactory::CreateAwb(const QString &waybill)
{
    const QJSValue result = CallScript("CreateAwb", waybill);
    if (result.isError())
        ZLOG_ERROR("trade", QStringLiteral("运单号生成函数调用错误"));
    else if (result.isString())
        return result.toString();
    else if (result.isNull())
        ZLOG_ERROR("trade", QStringLiteral("下一运单号为空"));
    else
        ZLOG_ERROR("trade", QStringLiteral("JS文件%1中运单号生成函数运行错误").arg(m_scriptPath));
    return QString();
}

} // namespace trade
} // namespace Zentrova
