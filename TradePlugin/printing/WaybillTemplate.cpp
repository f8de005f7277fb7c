#include "TradePlugin/printing/WaybillTemplate.h"

#include "common/utils/IniTextFormat.h"
#include "common/utils/ZLog.h"

#include <QSettings>

namespace Zentrova {
namespace trade {

WaybillTemplate::WaybillTemplate(const QString &folder)
{
    QSettings ini(folder + QStringLiteral("template.ini"), utils::IniTextFormat::Format());
    senderItems = ReadItems(ini, QStringLiteral("SenderInfo"));
    receiverItems = ReadItems(ini, QStringLiteral("Receiver"));
    commodityItems = ReadItems(ini, QStringLiteral("CommodityInfo"));
    otherItems = ReadItems(ini, QStringLiteral("OtherInfo"));
    ini.beginGroup(QStringLiteral("Info"));
    width = ini.value(QStringLiteral("Width")).toFloat();
    height = ini.value(QStringLiteral("Height")).toFloat();
    ini.endGroup();
}

QList<TEMPLATE_ITEM_INFO> WaybillTemplate::ReadItems(QSettings &ini, const QString &group)
{
    QList<TEMPLATE_ITEM_INFO> items;
    const int size = ini.beginReadArray(group);
    if (size > MaxItems)
        ZLOG_WARN("trade", QStringLiteral("%1: %2 items of %3, only %4 read").arg(ini.fileName()).arg(size).arg(group).arg(MaxItems));
    for (int i = 0; i < qMin(size, MaxItems); ++i) {
        ini.setArrayIndex(i);
        items.append(ReadItem(ini));
    }
    ini.endArray();
    return items;
}

TEMPLATE_ITEM_INFO WaybillTemplate::ReadItem(const QSettings &ini)
{
    TEMPLATE_ITEM_INFO item;
    item.text = ini.value(QStringLiteral("text")).toString();
    item.type = ini.value(QStringLiteral("type")).toString();
    item.x = ini.value(QStringLiteral("x")).toInt();
    item.y = ini.value(QStringLiteral("y")).toInt();
    item.width = ini.value(QStringLiteral("width")).toUInt();
    item.height = ini.value(QStringLiteral("height")).toUInt();
    item.show = ini.value(QStringLiteral("show")).toBool();
    item.FontName = ini.value(QStringLiteral("FontName")).toString();
    item.FontSize = ini.value(QStringLiteral("FontSize")).toInt();
    item.FontBold = ini.value(QStringLiteral("FontBold")).toBool();
    item.FontItalic = ini.value(QStringLiteral("FontItalic")).toBool();
    item.FontUnderline = ini.value(QStringLiteral("FontUnderline")).toBool();
    const int spacing = ini.value(QStringLiteral("FontLetterSpace")).toInt();
    item.FontLetterSpace = spacing == 0 ? 100 : spacing;
    return item;
}

} // namespace trade
} // namespace Zentrova
