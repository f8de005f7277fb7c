#pragma once

#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>

namespace Zentrova {
namespace database {
namespace dml {

// The form in which a value is bound. The SQLite driver would bind a quint64
// as a floating-point number (losing the all-bits-set id) and a date-time with
// milliseconds or a zone; columns keep 64-bit integers and local
// "yyyy-MM-ddTHH:mm:ss" text, which julianday() and QVariant::toDateTime read.
inline QVariant ToSqlValue(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::ULongLong:
        return QVariant(qint64(value.toULongLong()));
    case QMetaType::QDateTime: {
        const QDateTime time = value.toDateTime();
        if (!time.isValid())
            return QVariant(QVariant::String);
        return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    }
    default:
        return value;
    }
}

// What a property's value is stored as: with boolAsInt a bool as 0 or 1.
inline QVariant StoredForm(const QVariant &value, bool boolAsInt)
{
    if (boolAsInt && value.userType() == QMetaType::Bool)
        return ToSqlValue(int(value.toBool()));
    return ToSqlValue(value);
}

// A decimal id as the integer the id columns hold; text that is no number is
// bound as it is and matches nothing.
inline QVariant ToIdValue(const QString &id)
{
    bool ok = false;
    const quint64 number = id.toULongLong(&ok);
    return ok ? ToSqlValue(QVariant(number)) : QVariant(id);
}

// Binds by position from the first, also on a kept statement; a null text
// compares as the empty text, not as NULL.
inline void BindValues(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        const bool nullText = value.userType() == QMetaType::QString && value.isNull();
        query.bindValue(i, nullText ? QVariant(QLatin1String("")) : value);
    }
}

// "?,?,?" for an IN list of the given length.
inline QString Placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// "a,b,c": a table's one list of read columns as its selects name it.
template <std::size_t N>
QString ColumnList(const char *const (&names)[N])
{
    QStringList columns;
    for (const char *name : names)
        columns << QLatin1String(name);
    return columns.join(QLatin1Char(','));
}

// The clock that the stored times use, for age comparisons in SQL.
inline QVariant SqlNow()
{
    return ToSqlValue(QDateTime::currentDateTime());
}

// A number of days as the statements have always compared it: one decimal.
inline QVariant SqlDays(float days)
{
    return QString::number(double(days), 'f', 1).toDouble();
}

} // namespace dml
} // namespace database
} // namespace Zentrova
