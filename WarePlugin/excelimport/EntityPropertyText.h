#pragma once

#include <QString>

class QMetaProperty;
class QObject;

namespace Zentrova {
namespace ware {

// Sets entity's property name from text, converted by the type of the
// property's current value (numbers in base 10, dates in Qt's text form).
// A failed conversion still sets the type's empty value; false then, and
// false for a property of any other type, which stays untouched.
bool SetEntityPropertyFromText(QObject *entity, const QString &name, const QString &text);
// The same for a property looked up once, converted by its declared type: a
// property declared QVariant stays untouched.
bool SetEntityPropertyFromText(QObject *entity, const QMetaProperty &property, const QString &text);

} // namespace ware
} // namespace Zentrova
