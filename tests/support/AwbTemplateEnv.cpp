/*
 * Sets up a temporary application folder in which scripts for waybill templates can be laid out,
 * and supplies sample scripts for it. The constructor points the process-wide application path at
 * that folder and sets a fixed user id, the one UserTemplatesDir asks with. The static writers
 * take no instance, so WriteTimeLimit lands in the temporary folder only while an instance is
 * alive.
 */
#include "support/AwbTemplateEnv.h"

#include "TradePlugin/core/AwbCreateFactory.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace Zentrova {
namespace test {

namespace {

const char kUid[] = "awbuser";

} // namespace

// The digits are padded back to their old width: DEMO000100 gives 100, then 101, then 000101.
// DEMO999999 grows to DEMO1000000, whose seven digits CheckValidity refuses.
const QByteArray AwbTemplateEnv::DemoScript(
    "function CreateAwb(n) {\n"
    "  var m = /^([A-Z]*)(\\d+)$/.exec(n);\n"
    "  if (!m) return null;\n"
    "  var d = String(parseInt(m[2], 10) + 1);\n"
    "  while (d.length < m[2].length) d = '0' + d;\n"
    "  return m[1] + d;\n"
    "}\n"
    "function CheckValidity(n) { return /^DEMO\\d{6}$/.test(n); }\n");

const QByteArray AwbTemplateEnv::RunOutScript(RunOutScriptEnding("''"));

QByteArray AwbTemplateEnv::RunOutScriptEnding(const QByteArray &last)
{
    // Only DEMO000100 has a successor; last is pasted in unquoted, so it must be a complete script
    // expression.
    return "function CreateAwb(n) { return n == 'DEMO000100' ? 'DEMO000101' : " + last + "; }\n"
           "function CheckValidity(n) { return /^DEMO\\d{6}$/.test(n); }\n";
}

QList<QByteArray> AwbTemplateEnv::RunOutEndings()
{
    return {"null", "''", "'  '", "'\\t'"};
}

void AwbTemplateEnv::AddRunOutEndings()
{
    QTest::addColumn<QByteArray>("last");
    // Each expression also names its row, so a failure shows which ending caused it.
    for (const QByteArray &last : RunOutEndings())
        QTest::newRow(last.constData()) << last;
}

AwbTemplateEnv::AwbTemplateEnv()
{
    network::config::OverrideAppDirPath(m_dir.path());
    utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QLatin1String(kUid));
}

AwbTemplateEnv::~AwbTemplateEnv()
{
    // This body runs before m_dir is destroyed, so the path is changed while the folder still
    // exists. The user id stays set.
    network::config::OverrideAppDirPath(QString());
}

QString AwbTemplateEnv::UserTemplatesDir() const
{
    return network::config::GetUserTemplatesDir(QLatin1String(kUid));
}

QString AwbTemplateEnv::SystemTemplatesDir() const
{
    return network::config::GetSystemTemplatesDir();
}

bool AwbTemplateEnv::WriteScript(const QString &dir, const QString &name, const QByteArray &script)
{
    const QString folder = QDir(dir).filePath(name);
    QFile file(QDir(folder).filePath(QStringLiteral("AwbEngine")));
    // The folder comes first because open does not create it. The count written is compared with
    // the unscrambled size, which relies on Scramble keeping the length.
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly)
           && file.write(trade::AwbCreateFactory::Scramble(script)) == script.size();
}

bool AwbTemplateEnv::WriteTimeLimit(const QByteArray &value)
{
    QFile ini(network::config::ConfigFilePath(QStringLiteral("waybilltemplates.ini")));
    return ini.open(QIODevice::WriteOnly) && ini.write("[AwbEngine]\ntimelimitms=" + value + '\n') > 0;
}

} // namespace test
} // namespace Zentrova
