#pragma once

#include <QByteArray>
#include <QList>

namespace Zentrova {
namespace trade {

// One message between the plug-in and its waybill-script host: fields
// percent-encoded and separated by spaces, ended by a line feed, so that no
// text a script returns can break the framing. Header-only: the host program
// links nothing of the plug-in.
namespace ScriptLine {

inline QByteArray Encode(const QList<QByteArray> &fields)
{
    QByteArray line;
    for (const QByteArray &field : fields) {
        if (!line.isEmpty())
            line += ' ';
        line += field.toPercentEncoding();
    }
    return line + '\n';
}

// A line without its line feed.
inline QList<QByteArray> Decode(const QByteArray &line)
{
    QList<QByteArray> fields;
    for (const QByteArray &field : line.split(' '))
        fields << QByteArray::fromPercentEncoding(field);
    return fields;
}

} // namespace ScriptLine

} // namespace trade
} // namespace Zentrova
