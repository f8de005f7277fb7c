#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace network {
namespace request {

class JsonObjectText;

// A JSON array for parameter texts; strings are escaped as they are appended.
class JsonArrayText
{
public:
    JsonArrayText &Append(const QString &value);
    JsonArrayText &Append(const char *value);
    JsonArrayText &Append(int value);
    JsonArrayText &Append(qint64 value);
    JsonArrayText &Append(quint64 value);
    JsonArrayText &Append(double value);
    JsonArrayText &Append(bool value);
    JsonArrayText &Append(const JsonObjectText &value);
    JsonArrayText &Append(const JsonArrayText &value);
    JsonArrayText &AppendRaw(const QString &json);

    bool IsEmpty() const;
    QString Text() const;

private:
    QStringList m_items;
};

} // namespace request
} // namespace network
} // namespace Zentrova
