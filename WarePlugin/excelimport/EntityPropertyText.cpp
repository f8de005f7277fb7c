/*
 * Turns a text into a typed value and writes it to a Qt property. Both setters share one
 * conversion and differ in where the type comes from: the property's current value, or its
 * declaration.
 */
#include "WarePlugin/excelimport/EntityPropertyText.h"

#include <QDateTime>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace Zentrova {
namespace ware {

namespace {

// On text that does not parse, ok turns false but the result is still a valid variant holding 0 or
// an invalid date. An unsupported type alone gives an invalid variant, which is how the callers
// tell "write the empty value" from "leave the property alone".
QVariant ConvertedText(int type, const QString &text, bool &ok)
{
    ok = true;
    switch (type) {
    case QMetaType::Int:
        return text.toInt(&ok);
    case QMetaType::LongLong:
        return text.toLongLong(&ok);
    case QMetaType::Double:
        return text.toDouble(&ok);
    case QMetaType::QString:
        return text;
    case QMetaType::QDateTime: {
        const QDateTime date = QDateTime::fromString(text, Qt::TextDate);
        ok = date.isValid();
        return date;
    }
    case QMetaType::Short:
        return QVariant::fromValue<qint16>(text.toShort(&ok));
    case QMetaType::Float:
        return text.toFloat(&ok);
    default:
        ok = false;
        return QVariant();
    }
}

} // namespace

bool SetEntityPropertyFromText(QObject *entity, const QString &name, const QString &text)
{
    if (!entity)
        return false;
    const QByteArray property = name.toLatin1();
    bool ok = false;
    // An unknown property name reads as an invalid variant, whose type falls to the default case.
    const QVariant value = ConvertedText(entity->property(property.constData()).userType(), text, ok);
    if (value.isValid())
        entity->setProperty(property.constData(), value);
    return ok;
}

bool SetEntityPropertyFromText(QObject *entity, const QMetaProperty &property, const QString &text)
{
    if (!entity)
        return false;
    bool ok = false;
    const QVariant value = ConvertedText(property.userType(), text, ok);
    if (value.isValid())
        property.write(entity, value);
    return ok;
}

} // namespace ware
} // namespace Zentrova
