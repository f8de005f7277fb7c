#pragma once

#include <QString>

#include <functional>

namespace Zentrova {
namespace ware {

// The "日志另存" link of the import dialogs and what it does: the log of an
// import, a file in the logs folder, copied where the merchant chooses.
class ImportLogSaving
{
public:
    // Asks for a path to save to, with the proposed name and the filter; empty: none chosen.
    using AskPath = std::function<QString(const QString &proposedName, const QString &filter)>;
    using Tell = std::function<void(const QString &text)>;

    // The link whose target is the log's file name.
    static QString LinkText(const QString &logName);
    static QString LinkToolTip();
    static QString Filter();
    // A log that is gone is told with its full path; a file already at the
    // chosen path is replaced.
    static void Save(const QString &logName, const AskPath &askPath, const Tell &tell);
};

} // namespace ware
} // namespace Zentrova
