#pragma once

#include "common/utils/IniSetting.h"

#include <QString>

namespace Zentrova {
namespace trade {

// What the waybill print dialogs, one-step processing and its settings page
// remember in the user's trade.ini, group "express": the printer, the offsets
// in millimetres as typed ("0.00" when none is stored), the template last
// printed with, whether orders were merged and the first waybill number.
// Texts are read untrimmed: the platform's entries begin and end with a blank.
class ExpressPrintSettings
{
public:
    // The group's name, also the section the settings page reports as changed.
    static const QString Group;

    explicit ExpressPrintSettings(const QString &tradeIni);

    QString Printer();
    void SetPrinter(const QString &name);
    QString HorizontalOffset();
    QString VerticalOffset();
    void SetOffsets(const QString &horizontal, const QString &vertical);
    QString TemplateName();
    void SetTemplateName(const QString &name);
    bool Merge();
    void SetMerge(bool merge);
    QString FirstWaybill();
    void SetFirstWaybill(const QString &number);
    // False when the file did not take what was set.
    bool Sync();

private:
    QString Text(const QString &key);
    QString Offset(const QString &key);

    utils::IniSetting m_ini;
};

} // namespace trade
} // namespace Zentrova
