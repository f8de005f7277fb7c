#pragma once

#include <QString>

namespace Zentrova {
namespace mainframe {

// The merchant's dashboard choices in the user configuration, all under the
// field "ShopSec": a figure's key ("1" listed, "0" not), "<group>_Focus" (the
// key of the figure in focus) and "<group>_Show" ("1" card shown, "0" closed).
class ShopDataSettings
{
public:
    static QString GetFocusKey(const QString &group);
    static bool SetFocusKey(const QString &group, const QString &key);
    static bool IsFigureShown(const QString &key);
    static bool SetFigureShown(const QString &key, bool shown);
    static bool IsGroupShown(const QString &group);
    static bool SetGroupShown(const QString &group, bool shown);
};

} // namespace mainframe
} // namespace Zentrova
