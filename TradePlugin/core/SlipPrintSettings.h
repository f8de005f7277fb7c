#pragma once

#include "TradePlugin/core/PrintSettingsGroup.h"

namespace Zentrova {
namespace trade {

// What the slip print dialogs, out-storage, one-step processing and its
// settings page remember in the user's trade.ini, group "invoice": beside the
// printer and the offsets, the paper entry's text and code, the company last
// shipped with, and whether one-step processing prints slips and their remarks.
class SlipPrintSettings : public PrintSettingsGroup
{
public:
    // The group's name, also the section the settings page reports as changed.
    static const QString Group;

    explicit SlipPrintSettings(const QString &tradeIni);

    using PrintSettingsGroup::PaperName;
    using PrintSettingsGroup::SetPaperName;
    // The paper's code (SlipPapers); 0 when none is stored.
    int PaperType();
    // Empty text for an entry without a code.
    void SetPaperType(const QString &code);
    // 0 when no company is stored.
    int LogisticsId();
    // The stored id as text without surrounding blanks, for a caller that
    // tells a number from anything else.
    QString LogisticsIdText();
    void SetLogisticsId(int logisticsId);
    QString LogisticsName();
    void SetLogistics(int logisticsId, const QString &name);
    // True when none is stored.
    bool PrintSlips();
    void SetPrintSlips(bool print);
    // False when none is stored.
    bool PrintRemark();
    void SetPrintRemark(bool print);
};

} // namespace trade
} // namespace Zentrova
