/*
 * Loads a template's paper size first and its four item groups only if that size is accepted.
 */
#include "TradePlugin/printing/WaybillTemplate.h"

#include "TradePlugin/core/TemplateItemEntry.h"
#include "TradePlugin/core/TemplatePaper.h"
#include "common/utils/IniTextFormat.h"

#include <QSettings>

namespace Zentrova {
namespace trade {

WaybillTemplate::WaybillTemplate(const QString &folder)
{
    QSettings ini(folder + QStringLiteral("template.ini"), utils::IniTextFormat::Format());
    ini.beginGroup(QStringLiteral("Info"));
    // A missing or non-numeric entry converts to 0.
    width = ini.value(QStringLiteral("Width")).toFloat();
    height = ini.value(QStringLiteral("Height")).toFloat();
    // Closes Info again, so that later keys are looked up from the top of the file and not beneath
    // it.
    ini.endGroup();
    // Such a page would be drawn and sized at that size by every printer.
    paperFits = TemplatePaper::Fits(width, height);
    // The lists are still empty at this point, while width and height are already set.
    if (!paperFits)
        return;
    senderItems = TemplateItemEntry::ReadGroup(ini, QStringLiteral("SenderInfo"));
    receiverItems = TemplateItemEntry::ReadGroup(ini, QStringLiteral("Receiver"));
    commodityItems = TemplateItemEntry::ReadGroup(ini, QStringLiteral("CommodityInfo"));
    otherItems = TemplateItemEntry::ReadGroup(ini, QStringLiteral("OtherInfo"));
}

} // namespace trade
} // namespace Zentrova
