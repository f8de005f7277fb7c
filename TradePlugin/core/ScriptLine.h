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

// Every message passes here twice a call on each side: one pass and one
// buffer a line, where a field at a time cost several of each.
inline QByteArray Encode(const QList<QByteArray> &fields)
{
    static const char hex[] = "0123456789ABCDEF";
    int most = fields.size();
    for (const QByteArray &field : fields)
        most += 3 * field.size();
    QByteArray line(most, Qt::Uninitialized);
    char *out = line.data();
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            *out++ = ' ';
        for (const char c : fields.at(i)) {
            const uchar u = uchar(c);
            if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '.'
                || c == '_' || c == '~') {
                *out++ = c;
            } else {
                *out++ = '%';
                *out++ = hex[u >> 4];
                *out++ = hex[u & 15];
            }
        }
    }
    *out++ = '\n';
    line.resize(int(out - line.constData()));
    return line;
}

inline int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A line without its line feed. A '%' without two hexadecimal digits
// after it stands for itself.
inline QList<QByteArray> Decode(const QByteArray &line)
{
    QList<QByteArray> fields;
    QByteArray field(line.size(), Qt::Uninitialized);
    char *out = field.data();
    const char *in = line.constData();
    const char *const end = in + line.size();
    for (;; ++in) {
        if (in == end || *in == ' ') {
            fields << QByteArray(field.constData(), int(out - field.constData()));
            if (in == end)
                return fields;
            out = field.data();
        } else if (*in == '%' && end - in > 2 && HexDigit(in[1]) >= 0 && HexDigit(in[2]) >= 0) {
            *out++ = char(HexDigit(in[1]) << 4 | HexDigit(in[2]));
            in += 2;
        } else {
            *out++ = *in;
        }
    }
}

} // namespace ScriptLine

} // namespace trade
} // namespace Zentrova
