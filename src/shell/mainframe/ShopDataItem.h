#pragma once

#include <QString>

namespace Zentrova {
namespace mainframe {

// The dashboard's own record of one shop figure; the cards point at it and
// the merchant's choices (listed or not, in focus or not) live in it.
struct ShopDataItem
{
    enum FocusState { Other = 0, InFocus = 1, NotInFocus = 2 };

    // A "today" figure (a key holding the lower-case word) is shown on the card's
    // top; every other figure is listed below it.
    static bool IsTodayKey(const QString &key) { return key.contains(QLatin1String("today"), Qt::CaseSensitive); }

    QString group;
    QString name;
    QString value;
    QString key;
    bool show = true;
    int focusState = Other;
};

} // namespace mainframe
} // namespace Zentrova
