#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace network {
namespace request {

class JsonArrayText;

// Parameter JSON written member by member, in the order the peer expects.
// String values are escaped here, so no caller can forget it; only AddRaw
// takes text that is already JSON.
class JsonObjectText
{
public:
    // Some servers read the keys of an object bare, as they were always sent.
    enum KeyStyle { QuotedKeys, BareKeys };
    // One server compares the parameter text as it was always written, with a
    // space after the comma between members.
    enum MemberSpacing { Compact, SpaceAfterComma };

    explicit JsonObjectText(KeyStyle style = QuotedKeys, MemberSpacing spacing = Compact);

    JsonObjectText &Add(const QString &key, const QString &value);
    JsonObjectText &Add(const QString &key, const char *value);
    JsonObjectText &Add(const QString &key, int value);
    JsonObjectText &Add(const QString &key, qint64 value);
    JsonObjectText &Add(const QString &key, quint64 value);
    JsonObjectText &Add(const QString &key, double value);
    JsonObjectText &Add(const QString &key, bool value);
    JsonObjectText &Add(const QString &key, const JsonObjectText &value);
    JsonObjectText &Add(const QString &key, const JsonArrayText &value);
    JsonObjectText &AddRaw(const QString &key, const QString &json);
    // The next member follows its comma after a blank: one request's text
    // always had it there, and a server that compares the text needs it.
    JsonObjectText &Blank();

    QString Text() const;
    QByteArray Utf8() const;

private:
    JsonObjectText &Member(const QString &key, const QString &json);

    KeyStyle m_style;
    MemberSpacing m_spacing;
    QStringList m_members;
    bool m_blankNext = false;
};

} // namespace request
} // namespace network
} // namespace Zentrova
