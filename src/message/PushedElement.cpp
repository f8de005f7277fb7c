#include "message/PushedElement.h"

namespace Zentrova {
namespace message {

PushedElement::PushedElement(const QVariant &element)
    : m_fields(element.toMap())
{
}

bool PushedElement::Read()
{
    return ReadMember(QStringLiteral("form"), m_formText, m_form)
        && ReadMember(QStringLiteral("content"), m_contentText, m_content);
}

QString PushedElement::ContentText() const
{
    return m_fields.value(QStringLiteral("content")).toString();
}

// Empty text is no object, as for the records read back from the store.
bool PushedElement::ReadMember(const QString &key, QByteArray &text, Value &object)
{
    const auto found = m_fields.constFind(key);
    if (found == m_fields.constEnd())
        return true;
    text = found.value().toString().toUtf8();
    return !text.isEmpty() && m_parser.ParseValue(text, object, true);
}

} // namespace message
} // namespace Zentrova
