#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// An older trade.ini kept the download mode under "order"/"downloadOption";
// the user configuration keeps it now. The first start of the order view
// moves it over once and removes the old key.
class DownloadModeMigration
{
public:
    // True when a mode was moved.
    static bool Run(const QString &uid);
};

} // namespace trade
} // namespace Zentrova
