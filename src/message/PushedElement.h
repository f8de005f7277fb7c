#pragma once

#include "common/utils/QxJsonParser.h"

#include <QByteArray>
#include <QVariant>

namespace Zentrova {
namespace message {

// One element of a pushed list with its "form" and "content" texts parsed
// once and their members read where they lie: a pulled list of thousands
// builds no map of either per message. Valid as long as it lives.
class PushedElement
{
public:
    using Value = utils::QxJsonParser::Value;

    explicit PushedElement(const QVariant &element);

    const QVariantMap &Fields() const { return m_fields; }
    // Both objects, missing where the element lacks the key; false when a
    // present one is no JSON text.
    bool Read();
    const Value &Form() const { return m_form; }
    const Value &Content() const { return m_content; }
    // The content as the element holds it, the detail a stored message keeps.
    QString ContentText() const;

private:
    bool ReadMember(const QString &key, QByteArray &text, Value &object);

    QVariantMap m_fields;
    QByteArray m_formText;
    QByteArray m_contentText;
    utils::QxJsonParser m_parser;
    Value m_form;
    Value m_content;
};

} // namespace message
} // namespace Zentrova
