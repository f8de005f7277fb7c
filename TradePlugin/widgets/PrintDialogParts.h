#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace Zentrova {
namespace utils {
class IniSetting;
}

namespace trade {

// What the order plug-in's print dialogs build their forms and read their
// settings with.

template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *Caption(QWidget *parent, const char *name, const QString &text);
// An offset in millimetres: an optional minus, at most two digits, a point
// and two decimals.
void AcceptOffsets(QLineEdit *edit);
// The stored offset, "0.00" when missing or empty. Stored texts are read
// untrimmed: the platform's entries begin and end with a blank.
QString StoredOffset(utils::IniSetting &settings, const char *group, const char *key);

} // namespace trade
} // namespace Zentrova
