/*
 * Writes a JSON object as text, with members in the order they were added and duplicate keys kept.
 * The Add overloads turn their value into JSON and pass it to Member, which stores a finished key
 * and value pair. Text then sets the separators and braces without changing anything, so more
 * members may follow.
 */
#include "common/network/request/JsonObjectText.h"

#include "common/network/request/JsonArrayText.h"
#include "common/network/request/JsonScalarText.h"
#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace network {
namespace request {

JsonObjectText::JsonObjectText(KeyStyle style, MemberSpacing spacing)
    : m_style(style)
    , m_spacing(spacing)
{
}

JsonObjectText &JsonObjectText::Add(const QString &key, const QString &value)
{
    return Member(key, JsonStringText(value));
}

// Keeps string literals away from the bool overload, which C++ would otherwise prefer to a QString
// conversion.
JsonObjectText &JsonObjectText::Add(const QString &key, const char *value)
{
    return Member(key, JsonStringText(QString::fromUtf8(value)));
}

JsonObjectText &JsonObjectText::Add(const QString &key, int value)
{
    return Member(key, QString::number(value));
}

JsonObjectText &JsonObjectText::Add(const QString &key, qint64 value)
{
    return Member(key, QString::number(value));
}

JsonObjectText &JsonObjectText::Add(const QString &key, quint64 value)
{
    return Member(key, QString::number(value));
}

JsonObjectText &JsonObjectText::Add(const QString &key, double value)
{
    return Member(key, JsonNumberText(value));
}

JsonObjectText &JsonObjectText::Add(const QString &key, bool value)
{
    return Member(key, JsonBoolText(value));
}

// Takes the nested object's text as it is now; members added to it later do not appear here.
JsonObjectText &JsonObjectText::Add(const QString &key, const JsonObjectText &value)
{
    return Member(key, value.Text());
}

JsonObjectText &JsonObjectText::Add(const QString &key, const JsonArrayText &value)
{
    return Member(key, value.Text());
}

JsonObjectText &JsonObjectText::AddRaw(const QString &key, const QString &json)
{
    return Member(key, json);
}

// Holds for one member only, as Member resets the flag: adding a, then Blank, then b gives {"a":1,
// "b":2} in compact spacing.
JsonObjectText &JsonObjectText::Blank()
{
    m_blankNext = true;
    return *this;
}

QString JsonObjectText::Text() const
{
    const QLatin1String separator(m_spacing == SpaceAfterComma ? ", " : ",");
    return QLatin1Char('{') + m_members.join(separator) + QLatin1Char('}');
}

QByteArray JsonObjectText::Utf8() const
{
    return Text().toUtf8();
}

JsonObjectText &JsonObjectText::Member(const QString &key, const QString &json)
{
    // Bare keys lose their quotes but are still escaped.
    const QString name = m_style == BareKeys ? JsonEscaped(key) : JsonStringText(key);
    m_members.append((m_blankNext ? QStringLiteral(" ") : QString()) + name + QLatin1Char(':') + json);
    m_blankNext = false;
    return *this;
}

} // namespace request
} // namespace network
} // namespace Zentrova
