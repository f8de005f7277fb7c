#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstring>

namespace Zentrova {
namespace trade {

// One message between the plug-in and its waybill-script host: fields
// percent-encoded and separated by spaces, ended by a line feed, so that no
// text a script returns can break the framing. Header-only: the host program
// links nothing of the plug-in.
namespace ScriptLine {

// Every message passes here twice a call on each side: lines are written
// into kept buffers and read where they were received, so that a call costs
// no allocation for its framing.

// The most a field of size bytes takes once encoded.
inline int EncodedMost(int size)
{
    return 3 * size;
}

inline bool IsPlain(uchar u)
{
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.'
        || u == '_' || u == '~';
}

// Writes bytes percent-encoded at out, which has EncodedMost(size) room;
// where the field ends.
inline char *EncodeBytes(char *out, const char *bytes, int size)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const char *const end = bytes + size; bytes != end; ++bytes) {
        const char c = *bytes;
        const uchar u = uchar(c);
        if (IsPlain(u)) {
            *out++ = c;
        } else {
            *out++ = '%';
            *out++ = hex[u >> 4];
            *out++ = hex[u & 15];
        }
    }
    return out;
}

// The most a text takes once encoded as UTF-8: three bytes a UTF-16 unit.
inline int EncodedMost(const QString &text)
{
    return EncodedMost(3 * text.size());
}

// A text as UTF-8, percent-encoded, at out; ASCII, as waybill numbers and
// function names are, in one pass without a conversion's buffer.
inline char *EncodeText(char *out, const QString &text)
{
    const QChar *in = text.constData();
    const int size = text.size();
    char *const start = out;
    for (int i = 0; i < size; ++i) {
        const ushort u = in[i].unicode();
        if (u >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            return EncodeBytes(start, utf8.constData(), utf8.size());
        }
        const char c = char(u);
        if (IsPlain(uchar(c)))
            *out++ = c;
        else
            out = EncodeBytes(out, &c, 1);
    }
    return out;
}

// Ends a line written into buffer from its start up to out.
inline void Finish(QByteArray &buffer, char *out)
{
    *out++ = '\n';
    buffer.resize(int(out - buffer.constData()));
}

inline QByteArray Encode(const QList<QByteArray> &fields)
{
    int most = fields.size();
    for (const QByteArray &field : fields)
        most += EncodedMost(field.size());
    QByteArray line(most, Qt::Uninitialized);
    char *out = line.data();
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            *out++ = ' ';
        out = EncodeBytes(out, fields.at(i).constData(), fields.at(i).size());
    }
    Finish(line, out);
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

// A decoded field: a view into the line it was decoded in.
struct Field
{
    const char *data = nullptr;
    int size = 0;

    bool Is(const char *word) const
    {
        return int(std::strlen(word)) == size && std::memcmp(data, word, size_t(size)) == 0;
    }
};

// The fields of one line: a request or answer has few, and a line with
// more than MaxFields is no message of ours.
struct Fields
{
    static const int MaxFields = 8;
    Field at[MaxFields + 1];
    int count = 0;

    Field value(int i) const { return i < count ? at[i] : Field(); }
};

// Decodes a line without its line feed where it lies, as decoding never
// lengthens a field. A '%' without two hexadecimal digits after it stands
// for itself. Past MaxFields fields the count says MaxFields + 1.
inline Fields DecodeInPlace(char *line, int size)
{
    Fields fields;
    const char *in = line;
    const char *const end = line + size;
    char *out = line;
    char *start = line;
    for (;; ++in) {
        if (in == end || *in == ' ') {
            fields.at[qMin(fields.count, int(Fields::MaxFields))] = {start, int(out - start)};
            ++fields.count;
            if (in == end || fields.count > Fields::MaxFields) {
                fields.count = qMin(fields.count, Fields::MaxFields + 1);
                return fields;
            }
            start = out = line + (in + 1 - line);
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
