#pragma once

#include "common/utils/IniSetting.h"

#include <QString>

namespace Zentrova {
namespace trade {

// What the slip print dialogs remember in the user's trade.ini, group
// "invoice": the printer, the paper entry's text and the offsets in
// millimetres as typed ("0.00" when none is stored).
class SlipPrintSettings
{
public:
    explicit SlipPrintSettings(const QString &tradeIni);

    QString Printer();
    void SetPrinter(const QString &name);
    // The entry's text as it stands: the platform's entries begin and end with a blank.
    QString PaperName();
    void SetPaperName(const QString &text);
    QString HorizontalOffset();
    QString VerticalOffset();
    void SetOffsets(const QString &horizontal, const QString &vertical);

private:
    QString Offset(const QString &key);

    utils::IniSetting m_ini;
};

} // namespace trade
} // namespace Zentrova
