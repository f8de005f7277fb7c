#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"

#include <QList>
#include <QString>

class QSettings;

namespace Zentrova {
namespace trade {

// The item arrays of a template.ini, read and written in one place for the
// template store, the printers and the editors. Templates come by download
// and import, so the file is opened in the text-only ini format
// (utils::IniTextFormat, UTF-8), which never decodes a value into an object.
class TemplateItemEntry
{
public:
    // A group's stated size is believed up to this many items.
    static constexpr int MaxItems = 1000;

    // The array group of ini (its entries numbered from 1 in the file); a
    // missing group is no item. A missing FontLetterSpace, or 0, reads 100.
    static QList<TEMPLATE_ITEM_INFO> ReadGroup(QSettings &ini, const QString &group);
    // The size the array group states; 0 for a missing group.
    static int GroupSize(QSettings &ini, const QString &group);
    // Entries 0 to count - 1 of the array group, whatever size it states (an
    // entry the file lacks reads empty), up to MaxItems.
    static QList<TEMPLATE_ITEM_INFO> ReadEntries(QSettings &ini, const QString &group, int count);
    // Whether the file holds any key of entry index of the array group.
    static bool HasEntry(QSettings &ini, const QString &group, int index);
    // The array group of ini with the thirteen keys of every item.
    static void WriteGroup(QSettings &ini, const QString &group, const QList<TEMPLATE_ITEM_INFO> &items);
    // The record of an item a template editor adds: shown, bold 宋体 12 pt,
    // normal spacing.
    static TEMPLATE_ITEM_INFO NewItem(const QString &text, const QString &type, int x, int y, unsigned width,
                                      unsigned height);
    // A paper size as the slip store writes it: printf %g, so 210 and 95.5.
    static QString SizeText(float millimetres);

private:
    static TEMPLATE_ITEM_INFO Read(const QSettings &ini);
    static void Write(QSettings &ini, const TEMPLATE_ITEM_INFO &item);
};

} // namespace trade
} // namespace Zentrova
