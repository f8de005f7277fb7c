/*
 * Builds a JSON array as text from values that become JSON the moment they are appended. The typed
 * overloads make the text of their value and hand it to AppendRaw, which stores it as one item.
 * Text only joins the stored items, so it may be called between appends, and an array without
 * items gives "[]".
 */
#include "common/network/request/JsonArrayText.h"

#include "common/network/request/JsonObjectText.h"
#include "common/network/request/JsonScalarText.h"

namespace Zentrova {
namespace network {
namespace request {

JsonArrayText &JsonArrayText::Append(const QString &value)
{
    return AppendRaw(JsonStringText(value));
}

// Without this overload a string literal would pick the bool one, since pointer to bool beats a
// conversion to QString.
JsonArrayText &JsonArrayText::Append(const char *value)
{
    return AppendRaw(JsonStringText(QString::fromUtf8(value)));
}

JsonArrayText &JsonArrayText::Append(int value)
{
    return AppendRaw(QString::number(value));
}

JsonArrayText &JsonArrayText::Append(qint64 value)
{
    return AppendRaw(QString::number(value));
}

JsonArrayText &JsonArrayText::Append(quint64 value)
{
    return AppendRaw(QString::number(value));
}

JsonArrayText &JsonArrayText::Append(double value)
{
    return AppendRaw(JsonNumberText(value));
}

JsonArrayText &JsonArrayText::Append(bool value)
{
    return AppendRaw(JsonBoolText(value));
}

JsonArrayText &JsonArrayText::Append(const JsonObjectText &value)
{
    return AppendRaw(value.Text());
}

JsonArrayText &JsonArrayText::Append(const JsonArrayText &value)
{
    return AppendRaw(value.Text());
}

// Nothing is checked or escaped, so json must be one complete value; an empty text after 1 would
// give "[1,]".
JsonArrayText &JsonArrayText::AppendRaw(const QString &json)
{
    m_items.append(json);
    return *this;
}

bool JsonArrayText::IsEmpty() const
{
    return m_items.isEmpty();
}

QString JsonArrayText::Text() const
{
    return QLatin1Char('[') + m_items.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace request
} // namespace network
} // namespace Zentrova
