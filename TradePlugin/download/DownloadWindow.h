#pragma once

#include <QDateTime>
#include <QString>

namespace Zentrova {
namespace trade {

// Where the automatic download's increment search begins and what of it is
// kept in trade.ini (group "order"): mode 1 is the full download, 0 the
// de-duplicating one, each with its own key.
class DownloadWindow
{
public:
    static QString IniGroup();
    static QString IniKey(int mode);
    // The text a window end is kept as.
    static QString ToStored(const QDateTime &end);
    // The start the download button hands the thread: a month less a week
    // before the server time when nothing valid is kept, else the kept end,
    // 15 days earlier in the de-duplicating mode to catch late changes.
    static QDateTime StartFrom(int mode, const QString &stored, const QDateTime &serverTime);
    // StartFrom with what the current user's trade.ini keeps, at the server time.
    static QDateTime KeptStart(int mode);
    // The current user's trade.ini; empty without a user.
    static QString IniPath();
    // The start a search really uses: never earlier than a month less a week
    // before now, the days short months lose given back.
    static QDateTime Clamp(const QDateTime &start, const QDateTime &now);
};

} // namespace trade
} // namespace Zentrova
