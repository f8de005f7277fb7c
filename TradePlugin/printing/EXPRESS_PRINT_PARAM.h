#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// What a waybill print dialog hands the waybill printer.
struct EXPRESS_PRINT_PARAM
{
    // Empty: the default printer.
    QString printerName;
    // Also the name of the template's folder.
    QString templateName;
    // Millimetres added to every item's position; may be negative.
    float horOffset = 0;
    float verOffset = 0;
};

} // namespace trade
} // namespace Zentrova
