/*
 * Ties a logistics company to a waybill template through the id in the template folder's
 * template.ini. Store writes the company and the chosen template to trade.ini, and StoredId reads
 * them back, taking the id from the template when no company id is stored. Templates and StoredId
 * share TemplateCompanyId for the lookup, each with its own answer for an unreadable id.
 */
#include "TradePlugin/commands/DefaultCarrier.h"

#include "TradePlugin/core/ExpressPrintSettings.h"
#include "TradePlugin/core/SlipPrintSettings.h"
#include "common/utils/IniSetting.h"
#include "common/utils/PathUtils.h"

#include <QDir>
#include <QFile>

namespace Zentrova {
namespace trade {

namespace {

const QString kInfo = QStringLiteral("Info");
const QString kLogisticsId = QStringLiteral("LogisticsId");

QString TemplateIni(const QString &templatesDir, const QString &name)
{
    // No separator is added after templatesDir, so the caller's path has to end with one.
    return templatesDir + name + QDir::separator() + QStringLiteral("template.ini");
}

} // namespace

QList<CompanyTemplate> DefaultCarrier::Templates(const QString &templatesDir, int logisticsId)
{
    QList<CompanyTemplate> templates;
    for (const QString &name : QDir(templatesDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        // An unreadable id counts as 0 here, so such templates are listed when logisticsId is 0.
        if (TemplateCompanyId(templatesDir, name, 0) != logisticsId)
            continue;
        utils::IniSetting ini(TemplateIni(templatesDir, name));
        templates << CompanyTemplate{name, ini.GetValue(kInfo, QStringLiteral("CompanyName")).toString()};
    }
    return templates;
}

bool DefaultCarrier::Store(const QString &tradeIni, int logisticsId, const CompanyTemplate &chosen)
{
    SlipPrintSettings slip(tradeIni);
    slip.SetLogistics(logisticsId, chosen.companyName);
    ExpressPrintSettings express(tradeIni);
    express.SetTemplateName(chosen.name);
    return slip.Sync() && express.Sync();
}

int DefaultCarrier::StoredId(const QString &tradeIni, const QString &templatesDir)
{
    if (!QFile::exists(tradeIni))
        return -1;
    bool isNumber = false;
    const int id = SlipPrintSettings(tradeIni).LogisticsIdText().toInt(&isNumber);
    // Text that is no number and a stored -1 both lead on to the template.
    if (isNumber && id != -1)
        return id;
    const QString name = ExpressPrintSettings(tradeIni).TemplateName().trimmed();
    // The name becomes part of a path, so one that is not a single component gives -1 without a
    // look at the folder.
    return utils::IsSinglePathComponent(name) ? TemplateCompanyId(templatesDir, name, -1) : -1;
}

// A template without a readable id answers missing.
int DefaultCarrier::TemplateCompanyId(const QString &templatesDir, const QString &name, int missing)
{
    utils::IniSetting ini(TemplateIni(templatesDir, name));
    bool isNumber = false;
    const int id = ini.GetText(kInfo, kLogisticsId).toInt(&isNumber);
    return isNumber ? id : missing;
}

} // namespace trade
} // namespace Zentrova
