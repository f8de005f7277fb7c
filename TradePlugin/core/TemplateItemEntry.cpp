/*
 * Converts between the array groups of a QSettings and lists of TEMPLATE_ITEM_INFO. ReadGroup gets
 * the stated size from GroupSize and hands it to ReadEntries, which fills each item through Read;
 * WriteGroup does the reverse through Write. Read and Write name the same thirteen keys and have
 * to change together. Every group or array opened here is closed again, so a caller's own open
 * group is left as it was.
 */
#include "TradePlugin/core/TemplateItemEntry.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QSettings>

namespace Zentrova {
namespace trade {

namespace {

const int kNormalLetterSpace = 100;

} // namespace

QList<TEMPLATE_ITEM_INFO> TemplateItemEntry::ReadGroup(QSettings &ini, const QString &group)
{
    return ReadEntries(ini, group, GroupSize(ini, group));
}

int TemplateItemEntry::GroupSize(QSettings &ini, const QString &group)
{
    // beginReadArray also enters the array; without endArray the caller's next keys would be
    // looked up inside it.
    const int size = ini.beginReadArray(group);
    ini.endArray();
    return size;
}

QList<TEMPLATE_ITEM_INFO> TemplateItemEntry::ReadEntries(QSettings &ini, const QString &group, int count)
{
    QList<TEMPLATE_ITEM_INFO> items;
    if (count > MaxItems)
        ZLOG_WARN("trade", QStringLiteral("%1: %2 items of %3, only %4 read")
                               .arg(ini.fileName()).arg(count).arg(group).arg(MaxItems));
    ini.beginGroup(group);
    // A count of 1500 reads the entries 1 to 1000 of the file; zero or a negative count gives an
    // empty list.
    for (int i = 0; i < qMin(count, MaxItems); ++i) {
        // Opens the numbered group directly, not as an array, so the stated size plays no part. An
        // entry the file lacks is still appended, which keeps list positions equal to entry
        // indexes.
        ini.beginGroup(QString::number(i + 1));
        items.append(Read(ini));
        ini.endGroup();
    }
    ini.endGroup();
    return items;
}

bool TemplateItemEntry::HasEntry(QSettings &ini, const QString &group, int index)
{
    // Index 0 is the file's entry 1. The joined path is opened by one beginGroup, so one endGroup
    // leaves it.
    ini.beginGroup(group + QLatin1Char('/') + QString::number(index + 1));
    const bool has = !ini.childKeys().isEmpty();
    ini.endGroup();
    return has;
}

void TemplateItemEntry::WriteGroup(QSettings &ini, const QString &group, const QList<TEMPLATE_ITEM_INFO> &items)
{
    // The size is passed up front, so an empty list is stored with size 0.
    ini.beginWriteArray(group, items.size());
    for (int i = 0; i < items.size(); ++i) {
        ini.setArrayIndex(i);
        Write(ini, items.at(i));
    }
    ini.endArray();
}

TEMPLATE_ITEM_INFO TemplateItemEntry::NewItem(const QString &text, const QString &type, int x, int y,
                                              unsigned width, unsigned height)
{
    TEMPLATE_ITEM_INFO item;
    item.text = text;
    item.type = type;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.show = true;
    // The name passes through the translator, so an installed translation can replace it.
    item.FontName = QCoreApplication::translate("TemplateItemEntry", "宋体");
    item.FontSize = 12;
    item.FontBold = true;
    item.FontItalic = false;
    item.FontUnderline = false;
    item.FontLetterSpace = kNormalLetterSpace;
    return item;
}

QString TemplateItemEntry::SizeText(float millimetres)
{
    // %g keeps six significant digits and drops trailing zeros: 1234.567 gives 1234.57.
    return QString::asprintf("%g", double(millimetres));
}

TEMPLATE_ITEM_INFO TemplateItemEntry::Read(const QSettings &ini)
{
    TEMPLATE_ITEM_INFO item;
    // A missing key gives an invalid QVariant, which converts to empty text, 0 or false.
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
    // toInt gives 0 for a missing key and for a stored 0 alike, so an item written with 0 comes
    // back with 100.
    item.FontLetterSpace = spacing == 0 ? kNormalLetterSpace : spacing;
    return item;
}

void TemplateItemEntry::Write(QSettings &ini, const TEMPLATE_ITEM_INFO &item)
{
    ini.setValue(QStringLiteral("text"), item.text);
    ini.setValue(QStringLiteral("type"), item.type);
    ini.setValue(QStringLiteral("x"), item.x);
    ini.setValue(QStringLiteral("y"), item.y);
    ini.setValue(QStringLiteral("width"), item.width);
    ini.setValue(QStringLiteral("height"), item.height);
    ini.setValue(QStringLiteral("show"), item.show);
    ini.setValue(QStringLiteral("FontName"), item.FontName);
    ini.setValue(QStringLiteral("FontSize"), item.FontSize);
    ini.setValue(QStringLiteral("FontBold"), item.FontBold);
    ini.setValue(QStringLiteral("FontItalic"), item.FontItalic);
    ini.setValue(QStringLiteral("FontUnderline"), item.FontUnderline);
    ini.setValue(QStringLiteral("FontLetterSpace"), item.FontLetterSpace);
}

} // namespace trade
} // namespace Zentrova
