#include "common/network/http/LogRedaction.h"

#include <QList>
#include <QReadWriteLock>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cstring>

namespace Zentrova {
namespace network {
namespace http {

namespace {

const char kMask[] = "***";

// Parts of a parameter name that mark its value as secret, or as a picture's
// Base64 text, which would only bloat the log; matched in the name's ASCII
// lower case. "t" (alone, or before a line end) is the login-free address's token.
const char *const kSecretParts[] = {"token",  "sign",      "secret",   "passw",      "pwd",       "aes_key",
                                    "aeskey", "login_key", "loginkey", "image_data", "ware_image"};
const int kShortestSecret = 4;

// The byte at i in ASCII lower case, with the length of the letter it
// stands for: "ſ" folds to s and the Kelvin sign to k, so that names match
// as a case-blind Unicode match would match them, without decoding them.
char FoldedAt(const char *name, int size, int i, int &length)
{
    const uchar c = uchar(name[i]);
    length = 1;
    if (c == 0xC5 && i + 1 < size && uchar(name[i + 1]) == 0xBF) {
        length = 2;
        return 's';
    }
    if (c == 0xE2 && i + 2 < size && uchar(name[i + 1]) == 0x84 && uchar(name[i + 2]) == 0xAA) {
        length = 3;
        return 'k';
    }
    return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// Whether part stands folded at i.
bool PartAt(const char *name, int size, int i, const char *part)
{
    for (int length = 0; *part != '\0'; ++part, i += length) {
        if (i >= size || FoldedAt(name, size, i, length) != *part)
            return false;
    }
    return true;
}

// name: UTF-8 bytes.
bool IsSecretName(const char *name, int size)
{
    int length = 0;
    if (size > 0 && FoldedAt(name, size, 0, length) == 't'
        && (length == size || (length + 1 == size && name[length] == '\n')))
        return true;
    for (int i = 0; i < size; i += length) {
        const char c = FoldedAt(name, size, i, length);
        for (const char *part : kSecretParts) {
            if (*part == c && PartAt(name, size, i, part))
                return true;
        }
    }
    return false;
}

bool IsSecretName(const QByteArray &name)
{
    return IsSecretName(name.constData(), name.size());
}

// The values and their percent-encoded forms, longest first so that a secret
// holding another is masked whole. Lines are logged from every thread.
struct KnownSecrets
{
    QReadWriteLock lock;
    QSet<QString> values;
    QStringList longestFirst;

    static KnownSecrets &Instance()
    {
        // Never freed: threads may log while the process ends.
        static KnownSecrets *const known = new KnownSecrets;
        return *known;
    }

    void Add(const QString &secret)
    {
        if (secret.size() < kShortestSecret)
            return;
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
        QWriteLocker locker(&lock);
        bool added = false;
        for (const QString &form : {secret, encoded}) {
            if (!values.contains(form)) {
                values.insert(form);
                longestFirst.append(form);
                added = true;
            }
        }
        if (added)
            std::sort(longestFirst.begin(), longestFirst.end(),
                      [](const QString &a, const QString &b) { return a.size() > b.size(); });
    }

    QString Mask(QString text)
    {
        QReadLocker locker(&lock);
        // Readers share the lock: a non-const walk would detach the list
        // (an empty one always does) from several threads at once.
        for (const QString &secret : qAsConst(longestFirst))
            text.replace(secret, QLatin1String(kMask));
        return text;
    }
};

// The index just past the string literal that opens at quote, or -1 when it
// does not end. A quote ends it unless an odd run of backslashes escapes it.
int StringLiteralEnd(const QByteArray &text, int quote)
{
    const char *const data = text.constData();
    for (int from = quote + 1; from < text.size();) {
        const void *found = std::memchr(data + from, '"', size_t(text.size() - from));
        if (!found)
            return -1;
        const int end = int(static_cast<const char *>(found) - data);
        int backslashes = 0;
        while (end - backslashes - 1 > quote && data[end - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return end + 1;
        from = end + 1;
    }
    return -1;
}

// The length of the space character (any Unicode space) at from, or 0. Every
// space is an ASCII byte or a two- or three-byte UTF-8 sequence.
int SpaceLength(const QByteArray &text, int from)
{
    const auto byte = [&text](int i) { return i < text.size() ? uint(uchar(text.at(i))) : 0u; };
    const auto continues = [&byte](int i) { return (byte(i) & 0xC0) == 0x80; };
    const uint lead = byte(from);
    if (lead < 0x80)
        return QChar::isSpace(lead) ? 1 : 0;
    if (lead >= 0xC2 && lead <= 0xDF && continues(from + 1))
        return QChar::isSpace(((lead & 0x1F) << 6) | (byte(from + 1) & 0x3F)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF && continues(from + 1) && continues(from + 2)) {
        const uint code = ((lead & 0x0F) << 12) | ((byte(from + 1) & 0x3F) << 6) | (byte(from + 2) & 0x3F);
        return code >= 0x800 && QChar::isSpace(code) ? 3 : 0;
    }
    return 0;
}

int SkipJsonSpaces(const QByteArray &text, int from)
{
    for (int length = 0; from < text.size() && (length = SpaceLength(text, from)) > 0;)
        from += length;
    return from;
}

// A member is secret when its name (a string literal without escapes) holds a
// secret part and its value is a string literal.
bool IsSecretMember(const QByteArray &text, int quote, int nameEnd, int value)
{
    const int colon = SkipJsonSpaces(text, nameEnd);
    if (colon >= text.size() || text.at(colon) != ':' || value >= text.size() || text.at(value) != '"')
        return false;
    const char *name = text.constData() + quote + 1;
    const int size = nameEnd - quote - 2;
    return std::memchr(name, '\\', size_t(size)) == nullptr && IsSecretName(name, size);
}

// The masked bytes as a decoding to UTF-16 and back would give them (a leading
// byte order mark dropped, broken sequences replaced), the way lines were
// always logged; bytes that need no change come back untouched.
QByteArray MaskedText(const QByteArray &text, const QByteArray &masked)
{
    return masked == text ? text : QString::fromUtf8(masked).toUtf8();
}

// One pass over the bytes, each looked at a bounded number of times: replies
// are redacted on the GUI thread and may be megabytes of hostile text. The
// bytes are never decoded: every delimiter looked for is ASCII, which no byte
// of a longer UTF-8 sequence equals.
QByteArray RedactJsonBytes(const QByteArray &text)
{
    QByteArray redacted;
    int copied = 0;
    int quote = text.indexOf('"');
    while (quote >= 0) {
        const int nameEnd = StringLiteralEnd(text, quote);
        if (nameEnd < 0)
            break;
        int next = nameEnd;
        const int value = SkipJsonSpaces(text, SkipJsonSpaces(text, nameEnd) + 1);
        if (IsSecretMember(text, quote, nameEnd, value)) {
            // An unfinished secret is masked to the end of the text.
            const int valueEnd = StringLiteralEnd(text, value);
            redacted.append(text.constData() + copied, value - copied).append('"').append(kMask);
            if (valueEnd < 0)
                return MaskedText(text, redacted);
            redacted.append('"');
            copied = next = valueEnd;
        }
        quote = text.indexOf('"', next);
    }
    if (copied == 0)
        return text;
    return MaskedText(text, redacted.append(text.constData() + copied, text.size() - copied));
}

// Most names and values hold nothing encoded: they come back as they are.
QByteArray FormDecode(QByteArray encoded)
{
    if (!encoded.contains('%') && !encoded.contains('+'))
        return encoded;
    return QByteArray::fromPercentEncoding(encoded.replace('+', ' '));
}

// An encrypted parameter JSON is as good as plain text to whoever holds the
// configured key, so only readable JSON is logged (with its secrets masked).
bool IsEncryptedParamJson(const QByteArray &name, const QByteArray &value)
{
    if (!name.endsWith("param_json"))
        return false;
    const QByteArray text = value.trimmed();
    return !text.isEmpty() && !text.startsWith('{') && !text.startsWith('[');
}

QByteArray RedactField(const QByteArray &field)
{
    const int equals = field.indexOf('=');
    if (equals < 0)
        return RedactJsonBytes(field);
    const QByteArray name = field.left(equals);
    const QByteArray decodedName = FormDecode(name);
    const QByteArray value = FormDecode(field.mid(equals + 1));
    if (IsSecretName(decodedName) || IsEncryptedParamJson(decodedName, value))
        return name + '=' + kMask;
    const QByteArray redacted = RedactJsonBytes(value);
    return redacted == value ? field : name + '=' + redacted.toPercentEncoding();
}

} // namespace

QByteArray RedactFormForLog(const QByteArray &form)
{
    QList<QByteArray> fields = form.split('&');
    for (QByteArray &field : fields)
        field = RedactField(field);
    return fields.join('&');
}

QByteArray RedactJsonForLog(const QByteArray &json)
{
    return RedactJsonBytes(json);
}

void RememberSecretForLog(const QString &secret)
{
    KnownSecrets::Instance().Add(secret);
}

void RememberUrlSecretsForLog(const QString &url)
{
    for (const auto &item : QUrlQuery(QUrl(url)).queryItems(QUrl::FullyDecoded)) {
        if (IsSecretName(item.first.toUtf8()))
            RememberSecretForLog(item.second);
    }
}

QString RedactKnownSecrets(const QString &text)
{
    return KnownSecrets::Instance().Mask(text);
}

QString RedactUrlForLog(const QString &url)
{
    const int question = url.indexOf(QLatin1Char('?'));
    if (question < 0)
        return url;
    return url.left(question + 1) + QString::fromUtf8(RedactFormForLog(url.mid(question + 1).toUtf8()));
}

} // namespace http
} // namespace network
} // namespace Zentrova
