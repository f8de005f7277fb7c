#include "TradePlugin/core/AwbCreateFactory.h"

#include "TradePlugin/core/ScriptHostPool.h"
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
{
    if (!templateName.isEmpty())
        LoadScript();
}

AwbCreateFactory::~AwbCreateFactory()
{
    if (m_host)
        ScriptHostPool::Give(std::move(m_host));
}

int AwbCreateFactory::ConfiguredTimeLimitMs()
{
    utils::IniSetting ini(network::config::ConfigFilePath(QStringLiteral("waybilltemplates.ini")));
    bool ok = false;
    const int limit = ini.GetText(QStringLiteral("AwbEngine"), QStringLiteral("timelimitms")).toInt(&ok);
    return ok && limit > 0 ? limit : DefaultTimeLimitMs;
}

QString AwbCreateFactory::NoNextNumberText(qint64 orderId)
{
    return QStringLiteral("订单%1没有运单号：快递模板的运单号脚本没有给出下一运单号").arg(orderId);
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
    m_host = ScriptHostPool::Take(ConfiguredTimeLimitMs());
    EvaluateScript();
}

bool AwbCreateFactory::EvaluateScript()
{
    const ScriptHostClient::Answer answer = m_host->Evaluate(m_script);
    if (answer.kind == "done")
        return true;
    if (answer.kind == "failed") {
        LogFailure(answer);
        // It would run away again at every call.
        m_host.reset();
    }
    ZLOG_ERROR("trade", QStringLiteral("JS文件%1解析错误").arg(m_scriptPath));
    // What a script error left defined still answers.
    return m_host != nullptr;
}

bool AwbCreateFactory::ReadScriptFile()
{
    if (m_scriptPath.isEmpty())
        return false;
    const QFileInfo info(m_scriptPath);
    QFile file(m_scriptPath);
    if (!info.isFile() || info.size() <= 0)
        return false;
    // Each byte of it would cost the plug-in and the host several, and a
    // host ended by a call is sent it again.
    if (info.size() > MaxScriptBytes) {
        ZLOG_ERROR("trade", QStringLiteral("JS文件%1大于%2字节，未载入").arg(m_scriptPath).arg(MaxScriptBytes));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file grown since it was measured is read no further than the bound.
    const QByteArray plain = Scramble(file.read(MaxScriptBytes));
    const int end = plain.indexOf('\0');
    m_script = QString::fromLatin1(end < 0 ? plain : plain.left(end));
    return true;
}

ScriptHostClient::Answer AwbCreateFactory::CallScript(const QString &function, const QString &waybill)
{
    const ScriptHostClient::Answer none{QByteArrayLiteral("other"), QString()};
    // An earlier call ended the host: the script runs again from its start.
    if (!m_host || (!m_host->IsRunning() && !EvaluateScript()))
        return none;
    const ScriptHostClient::Answer answer = m_host->Call(function, waybill);
    LogFailure(answer);
    return answer;
}

void AwbCreateFactory::LogFailure(const ScriptHostClient::Answer &answer) const
{
    if (answer.kind == "failed")
        ZLOG_ERROR("trade", QStringLiteral("JS文件%1：%2").arg(m_scriptPath, answer.text));
}

bool AwbCreateFactory::CheckValidity(const QString &waybill)
{
    const QByteArray kind = CallScript(QStringLiteral("CheckValidity"), waybill).kind;
    if (kind == "true" || kind == "false")
        return kind == "true";
    ZLOG_ERROR("trade", QStringLiteral("JS文件%1运单号检测函数调用错误").arg(m_scriptPath));
    return false;
}

QString AwbCreateFactory::CreateAwb(const QString &waybill)
{
    const ScriptHostClient::Answer answer = CallScript(QStringLiteral("CreateAwb"), waybill);
    if (answer.kind == "error" || answer.kind == "failed")
        ZLOG_ERROR("trade", QStringLiteral("运单号生成函数调用错误"));
    else if (answer.kind == "string")
        return answer.text;
    else if (answer.kind == "null")
        ZLOG_ERROR("trade", QStringLiteral("下一运单号为空"));
    else
        ZLOG_ERROR("trade", QStringLiteral("JS文件%1中运单号生成函数运行错误").arg(m_scriptPath));
    return QString();
}

} // namespace trade
} // namespace Zentrova
