#include "TradePlugin/printing/WaybillTemplate.h"

#include "TradePlugin/core/TemplateItemEntry.h"
#include "common/utils/IniTextFormat.h"

#include <QSettings>

namespace Zentrova {
namespace trade {

WaybillTemplate::WaybillTemplate(const QString &folder)
{
    QSettings ini(folder + QStringLiteral("template.ini"), utils::IniTextFormat::Format());
    senderItems = TemplateItemEntry::ReadGroup(ini, QStringLiteral("SenderInfo"));
    receiverItems = TemplateItemEntry::ReadGroup(ini, QStringLiteral("Receiver"));
    commodityItems = TemplateItemEntry::ReadGroup(ini, QStringLiteral("CommodityInfo"));
    otherItems = TemplateItemEntry::ReadGroup(ini, QStringLiteral("OtherInfo"));
    ini.beginGroup(QStringLiteral("Info"));
    width = ini.value(QStringLiteral("Width")).toFloat();
    height = ini.value(QStringLiteral("Height")).toFloat();
    ini.endGroup();
}

} // namespace trade
} // namespace Zentrova
