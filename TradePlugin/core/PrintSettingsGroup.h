#pragma once

#include "common/utils/IniSetting.h"

#include <QString>
#include <QVariant>

namespace Zentrova {
namespace trade {

// A group of the user's trade.ini that print dialogs keep their choices in:
// the printer and the offsets in millimetres as typed ("0.00" when none is
// stored), under the keys every such group uses. The group's owner adds the
// keys of its own, and shows the paper entry where its dialog offers papers.
class PrintSettingsGroup
{
public:
    QString Printer();
    void SetPrinter(const QString &name);
    QString HorizontalOffset();
    QString VerticalOffset();
    void SetOffsets(const QString &horizontal, const QString &vertical);
    // False when the file did not take what was set.
    bool Sync();

protected:
    PrintSettingsGroup(const QString &tradeIni, const QString &group);

    // The entry's text as it stands: the platform's entries begin and end with a blank.
    QString PaperName();
    void SetPaperName(const QString &text);

    QVariant Value(const QString &key, const QVariant &missing = QVariant());
    // Read untrimmed: the platform's entries begin and end with a blank.
    QString Text(const QString &key);
    void SetValue(const QString &key, const QVariant &value);

private:
    QString Offset(const QString &key);

    utils::IniSetting m_ini;
    const QString m_group;
};

} // namespace trade
} // namespace Zentrova
