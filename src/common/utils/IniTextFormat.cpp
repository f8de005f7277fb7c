/*
 * Translates between ini text and the key-value map of QSettings. Reading cuts the bytes into
 * logical lines, keeps the current section as a key prefix, splits each value into items and then
 * turns the items into variants. Writing goes the other way: keys are ordered and grouped by
 * section, and values become escaped text. The two halves must stay in step, since each escape,
 * quote or "@" form that the writer produces has to be undone by the reader. The object check sits
 * between splitting and conversion, so it sees fully decoded text.
 */
#include "common/utils/IniTextFormat.h"

#include "common/utils/ZLog.h"

#include <QFile>
#include <QStringList>

namespace Zentrova {
namespace utils {

namespace {

const char kIniHexDigits[] = "0123456789ABCDEF";

// One logical line: [start, end), with the first unquoted '=' at equals (-1: none).
struct IniLine
{
    int start = 0;
    int end = 0;
    int equals = -1;
};

bool IsIniSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v';
}

bool IsIniLineBreak(char ch)
{
    return ch == '\r' || ch == '\n';
}

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// The last index of an escaped line break at pos: "\r\n" and "\n\r" count as one.
int SkipIniLineBreakPair(const QByteArray &data, int pos)
{
    const char ch = data.at(pos);
    // Only two different break characters pair up; in "\n\n" the second one is a break of its own.
    if (IsIniLineBreak(ch) && pos + 1 < data.size() && IsIniLineBreak(data.at(pos + 1)) && data.at(pos + 1) != ch)
        return pos + 1;
    return pos;
}

// Skips blank lines and comment lines (';' or '#' first); false at the end.
bool SkipIniComments(const QByteArray &data, int &pos)
{
    // Loops because a comment may be followed by more blank lines and comments. It also swallows
    // the comment behind a value, as NextIniLine leaves pos on the ';' that ended the line.
    for (;;) {
        while (pos < data.size() && IsIniSpace(data.at(pos)))
            ++pos;
        if (pos >= data.size())
            return false;
        if (data.at(pos) != ';' && data.at(pos) != '#')
            return true;
        while (pos < data.size() && !IsIniLineBreak(data.at(pos)))
            ++pos;
    }
}

// A line ends at a line break or a ';' outside quotes (the rest is a
// comment); a backslash takes the next byte with it, a line break included.
bool NextIniLine(const QByteArray &data, int &pos, IniLine &line)
{
    if (!SkipIniComments(data, pos))
        return false;
    line = IniLine();
    line.start = pos;
    bool quoted = false;
    for (; pos < data.size(); ++pos) {
        const char ch = data.at(pos);
        // pos stays on the terminator for the next call to skip. Inside quotes neither character
        // ends the line, so an unclosed quote runs on to the next '"' or the end of the data.
        if ((IsIniLineBreak(ch) || ch == ';') && !quoted)
            break;
        // Only the first '=' separates key and value: "a=b=c" has the key "a" and the value "b=c".
        if (ch == '=' && !quoted && line.equals < 0)
            line.equals = pos;
        else if (ch == '"')
            quoted = !quoted;
        else if (ch == '\\' && pos + 1 < data.size())
            pos = SkipIniLineBreakPair(data, pos + 1);
    }
    line.end = pos;
    return true;
}

// "%XX" and "%UXXXX" are characters, "\" is the group separator "/".
QString UnescapeIniKey(const QByteArray &key)
{
    QString result;
    int i = 0;
    while (i < key.size()) {
        const char ch = key.at(i);
        if (ch == '\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        // "%20" has two digits starting one byte after the '%', "%U4E2D" has four starting two
        // bytes after it.
        const int digits = (ch == '%' && i + 1 < key.size() && key.at(i + 1) == 'U') ? 4 : 2;
        const int first = i + (digits == 4 ? 2 : 1);
        bool ok = false;
        // The length check comes before the conversion, so a cut-off escape such as "%4" at the
        // end leaves ok false and is kept as plain text.
        const uint code = ch == '%' && first + digits <= key.size() ? key.mid(first, digits).toUInt(&ok, 16) : 0;
        if (ok) {
            result += QChar(ushort(code));
            i = first + digits;
            continue;
        }
        // Starts one byte on, so that a '%' which begins no valid escape is taken literally and
        // the loop still advances. Decoding the whole run at once keeps multi-byte UTF-8
        // characters together.
        int run = i + 1;
        while (run < key.size() && key.at(run) != '%' && key.at(run) != '\\')
            ++run;
        result += QString::fromUtf8(key.constData() + i, run - i);
        i = run;
    }
    return result;
}

char SimpleIniEscape(char ch)
{
    static const char codes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                    {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    for (const auto &code : codes) {
        if (code[0] == ch)
            return code[1];
    }
    // 0 can stand for "no simple escape" because no table entry yields it; "\0" is read as an
    // octal escape in IniEscapeAt.
    return 0;
}

// The value of an escape sequence whose backslash is at pos - 1; pos moves past it.
QString IniEscapeAt(const QByteArray &value, int &pos)
{
    const char ch = value.at(pos);
    if (const char simple = SimpleIniEscape(ch)) {
        ++pos;
        return QString(QChar::fromLatin1(simple));
    }
    // Steps over the character after the backslash, or over both bytes of a line break pair. For
    // "\x41" pos is then on the '4'.
    pos = SkipIniLineBreakPair(value, pos) + 1;
    const bool hex = ch == 'x';
    if (!hex && (ch < '0' || ch > '7'))
        return QString(); // a line continuation or an unknown escape
    ushort code = hex ? 0 : ushort(ch - '0');
    const int first = pos;
    // Takes as many digits as follow: "\x41" gives 0x41 and "\101" gives 1, 8, 65, both 'A'. There
    // is no limit on the count, so "\x41B" is the single character 0x41B; EscapeIniText relies on
    // this rule when it escapes a digit after a hex escape.
    for (; pos < value.size(); ++pos) {
        const int digit = HexValue(value.at(pos));
        if (digit < 0 || (!hex && digit > 7))
            break;
        code = ushort(code * (hex ? 16 : 8) + digit);
    }
    // "\x" without a digit adds nothing.
    return hex && pos == first ? QString() : QString(QChar(code));
}

// Text, escapes, quotes and commas of one value, as Qt's ini reader takes
// them: unquoted spaces around items are dropped, a comma outside quotes
// makes the value a list.
class IniValueReader
{
public:
    explicit IniValueReader(const QByteArray &value)
        : m_value(value)
    {
    }

    // True for a list (items), false for one text (items holds it alone).
    bool Read(QStringList &items);

private:
    void EndItem(QStringList &items);
    void SkipSpaces();
    void TakeRun();

    // A reference, so the bytes must outlive the reader. AddIniEntry passes a temporary, which
    // lives until the end of the full expression and thus through Read.
    const QByteArray &m_value;
    int m_pos = 0;
    QString m_item;
    int m_keep = 0; // m_item's length that trailing-space trimming leaves alone
    bool m_quoted = false;
    // Set once the current item has had a quote, and kept until EndItem; m_quoted tells only
    // whether m_pos is inside quotes now.
    bool m_itemQuoted = false;
};

bool IniValueReader::Read(QStringList &items)
{
    bool list = false;
    SkipSpaces();
    while (m_pos < m_value.size()) {
        const char ch = m_value.at(m_pos);
        if (ch == '\\') {
            // A lone backslash at the end of the value is dropped.
            if (++m_pos < m_value.size())
                m_item += IniEscapeAt(m_value, m_pos);
            m_keep = m_item.size();
        } else if (ch == '"') {
            ++m_pos;
            m_quoted = !m_quoted;
            m_itemQuoted = true;
            m_keep = m_item.size();
            // Blanks after a closing quote are no part of the item. In "\"a\" , b" the blank
            // before the comma would otherwise stay, because EndItem does not trim quoted items.
            if (!m_quoted)
                SkipSpaces();
        } else if (ch == ',' && !m_quoted) {
            ++m_pos;
            list = true;
            EndItem(items);
            SkipSpaces();
        } else {
            TakeRun();
        }
    }
    // Runs for an empty value too, so items is never empty after Read: "k=" gives one empty text,
    // and "k=a," gives a list of "a" and an empty text.
    EndItem(items);
    return list;
}

void IniValueReader::EndItem(QStringList &items)
{
    // Trimming stops at m_keep, so a blank written as an escape survives: "a\x20" followed by two
    // plain spaces ends as "a" with one space.
    if (!m_itemQuoted) {
        int end = m_item.size();
        while (end > m_keep && (m_item.at(end - 1) == QLatin1Char(' ') || m_item.at(end - 1) == QLatin1Char('\t')))
            --end;
        m_item.truncate(end);
    }
    items.append(m_item);
    m_item.clear();
    m_keep = 0;
    m_itemQuoted = false;
}

void IniValueReader::SkipSpaces()
{
    while (m_pos < m_value.size() && (m_value.at(m_pos) == ' ' || m_value.at(m_pos) == '\t'))
        ++m_pos;
}

// Plain bytes up to the next escape, quote or comma, decoded as UTF-8 in one go.
void IniValueReader::TakeRun()
{
    // The first byte is taken unchecked. Read sends commas inside quotes here, and this is what
    // makes them text and moves m_pos on. The stop bytes are ASCII, so no UTF-8 sequence is split.
    int end = m_pos + 1;
    while (end < m_value.size() && m_value.at(end) != '\\' && m_value.at(end) != '"' && m_value.at(end) != ',')
        ++end;
    m_item += QString::fromUtf8(m_value.constData() + m_pos, end - m_pos);
    m_pos = end;
}

bool IsIniObjectValue(const QString &text)
{
    // Tests decoded text, so quoting or escaping the prefix does not hide it. Plain text that
    // starts this way is written with a doubled "@" and does not match.
    return text.startsWith(QLatin1String("@Variant(")) || text.startsWith(QLatin1String("@DateTime("));
}

// Qt's "@" forms that are plain data; the object forms never get here.
QVariant IniTextToVariant(const QString &text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.endsWith(QLatin1Char(')'))) {
        // The prefix has 11 characters and the ")" one more: "@ByteArray(ab)" has 14, so mid(11,
        // 2) gives "ab". Latin-1 maps each character to one byte, the reverse of VariantToIniText.
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return text.mid(11, text.size() - 12).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return text.mid(8, text.size() - 9);
        if (text == QLatin1String("@Invalid()"))
            return QVariant();
    }
    // "@@home" is the text "@home"; an unknown "@" form stays as it is.
    return text.startsWith(QLatin1String("@@")) ? text.mid(1) : text;
}

QVariant IniListToVariant(const QStringList &items)
{
    QVariantList values;
    QStringList texts;
    for (const QString &item : items) {
        values.append(IniTextToVariant(item));
        if (values.last().type() == QVariant::String)
            texts.append(values.last().toString());
    }
    // A QStringList only when every item is text; one item of bytes or without a value makes the
    // whole a QVariantList.
    return texts.size() == values.size() ? QVariant(texts) : QVariant(values);
}

QString IniSectionName(const QByteArray &line)
{
    const int close = line.indexOf(']');
    // For "[Net]" close is 4 and mid(1, 3) gives "Net"; without a "]" the rest of the line is the
    // name.
    const QByteArray name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
    // Keys under [General] are top-level and get no prefix. A real group of that name is written
    // "[%General]" and loses its "%" below.
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
    return UnescapeIniKey(name) + QLatin1Char('/');
}

void AddIniEntry(const QByteArray &data, const IniLine &line, const QString &section,
                 QSettings::SettingsMap &map, const QString &source)
{
    const QString key = section + UnescapeIniKey(data.mid(line.start, line.equals - line.start).trimmed());
    QStringList items;
    const bool list = IniValueReader(data.mid(line.equals + 1, line.end - line.equals - 1)).Read(items);
    // One object among the items refuses the whole entry. An earlier value of the same key then
    // stays in the map, whereas an accepted duplicate replaces it.
    for (const QString &item : items) {
        if (IsIniObjectValue(item)) {
            ZLOG_WARN("main", QStringLiteral("%1: the value of %2 is an encoded object, refused").arg(source, key));
            return;
        }
    }
    map.insert(key, list ? IniListToVariant(items) : IniTextToVariant(items.value(0)));
}

// '/' becomes '\', letters, digits and "_-." stay, anything else is %XX or %UXXXX.
QByteArray EscapeIniKey(const QString &key)
{
    QByteArray result;
    for (const QChar c : key) {
        const ushort ch = c.unicode();
        if (ch == '/') {
            result += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                   || ch == '-' || ch == '.') {
            // The other branches leave only ASCII here, so the narrowing loses nothing.
            result += char(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            // Two digits in any case, as UnescapeIniKey expects: 0xE9 gives 14 and 9, so "%E9",
            // and a blank gives "%20".
            result += kIniHexDigits[ch / 16];
            result += kIniHexDigits[ch % 16];
        } else {
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += kIniHexDigits[(ch >> shift) & 0xF];
        }
    }
    return result;
}

const char *IniEscapeCode(ushort ch)
{
    switch (ch) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\v': return "\\v";
    case '"': return "\\\"";
    case '\\': return "\\\\";
    default: return nullptr;
    }
}

// Control characters are escaped (a hex escape keeps a following hex digit
// out of it), other text goes out as UTF-8, and a value that ';', ',', '='
// or outer spaces would change is quoted.
QByteArray EscapeIniText(const QString &text)
{
    QByteArray result;
    bool hexBefore = false;
    for (int i = 0; i < text.size(); ++i) {
        const ushort ch = text.at(i).unicode();
        // The range check comes before the narrowing cast, which would turn U+0141 into 'A'.
        const bool hexDigit = ch < 0x80 && HexValue(char(ch)) >= 0;
        if (ch <= 0x1F || (hexBefore && hexDigit)) {
            const char *code = ch == 0 ? "\\0" : IniEscapeCode(ch);
            result += code ? QByteArray(code) : "\\x" + QByteArray::number(ch, 16);
            // Stays set while hex escapes follow each other. Character 1 before "ag" goes out as
            // "\x1\x61g", since "\x1a" would read back as one character. "\0" counts as well,
            // because a digit after it would extend the octal number.
            hexBefore = !code || ch == 0;
            continue;
        }
        hexBefore = false;
        const char *code = IniEscapeCode(ch);
        // Both halves of a surrogate pair are converted together; a half on its own has no UTF-8
        // form.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        result += code ? QByteArray(code) : text.mid(i, pair ? 2 : 1).toUtf8();
        i += pair ? 1 : 0;
    }
    // Unquoted, "a;b" would end at the ';' and "a,b" would read back as a list. Outer tabs need no
    // quotes, as they are already escaped.
    const bool quote = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char(','))
                       || text.contains(QLatin1Char('=')) || result.startsWith(' ') || result.endsWith(' ');
    return quote ? '"' + result + '"' : result;
}

bool VariantToIniText(const QVariant &value, QString &text)
{
    if (!value.isValid()) {
        text = QStringLiteral("@Invalid()");
    } else if (value.type() == QVariant::ByteArray) {
        text = QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + QLatin1Char(')');
    } else if (value.canConvert<QString>()) {
        text = value.toString();
        // The order matters: text with a zero character is wrapped whole, so its own leading "@"
        // needs no doubling. Other text such as "@Variant(x)" becomes "@@Variant(x)" and reads
        // back as text, not as a refused object.
        if (text.contains(QChar(0)))
            text = QStringLiteral("@String(") + text + QLatin1Char(')');
        else if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
    } else {
        return false;
    }
    return true;
}

bool IniValueText(const QVariant &value, QByteArray &line)
{
    const bool isList = value.type() == QVariant::StringList || value.type() == QVariant::List;
    const QVariantList items = isList ? value.toList() : QVariantList{value};
    // An empty list reads back as no value, and a list of one item as that item alone, because
    // only a comma makes a list.
    if (items.isEmpty()) {
        line = "@Invalid()";
        return true;
    }
    QList<QByteArray> parts;
    for (const QVariant &item : items) {
        QString text;
        if (!VariantToIniText(item, text))
            return false;
        parts.append(EscapeIniText(text));
    }
    // The reader drops the blank after each comma; blanks that belong to an item are inside its
    // quotes.
    line = parts.join(", ");
    return true;
}

QByteArray IniSectionHeader(const QString &section)
{
    if (section.isEmpty())
        return "[General]\n";
    QByteArray name = EscapeIniKey(section);
    // EscapeIniKey turns a "%" in a name into "%25", so a bare leading "%" can only come from
    // here.
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        name.prepend('%');
    return '[' + name + "]\n";
}

QStringList OrderedIniKeys(const QSettings::SettingsMap &map, const QStringList &leadingKeys)
{
    QStringList keys;
    // Names are full "group/key" paths. Repeated ones count once, and ones the map lacks are
    // passed over.
    for (const QString &key : leadingKeys) {
        if (map.contains(key) && !keys.contains(key))
            keys.append(key);
    }
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!leadingKeys.contains(it.key()))
            keys.append(it.key());
    }
    return keys;
}

} // namespace

QSettings::Format IniTextFormat::Format()
{
    // A function-local static is initialised once even when threads race here; each registerFormat
    // call would add another format.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), &Read, &WriteTo);
    return format;
}

void IniTextFormat::Parse(const QByteArray &data, QSettings::SettingsMap &map, const QString &source)
{
    QString section;
    int pos = 0;
    IniLine line;
    while (NextIniLine(data, pos, line)) {
        // The section holds until the next header. Lines without "=" or with nothing before it are
        // ignored, and map keeps the entries it came with.
        if (data.at(line.start) == '[')
            section = IniSectionName(data.mid(line.start, line.end - line.start));
        else if (line.equals > line.start)
            AddIniEntry(data, line, section, map, source);
    }
}

QByteArray IniTextFormat::Write(const QSettings::SettingsMap &map, const QStringList &leadingKeys)
{
    // Top-level keys first, under [General], as Qt writes them.
    QMap<QString, QByteArray> sections;
    for (const QString &key : OrderedIniKeys(map, leadingKeys)) {
        // Only the first slash splits: "a/b/c" goes to section "a" with the key "b\c". Without a
        // slash the index is -1, so mid(0) below takes the whole key.
        const int slash = key.indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : key.left(slash);
        QByteArray value;
        if (!IniValueText(map.value(key), value)) {
            ZLOG_WARN("main", QStringLiteral("ini: %1 holds no text and is not written").arg(key));
            continue;
        }
        sections[section] += EscapeIniKey(key.mid(slash + 1)) + '=' + value + '\n';
    }
    QByteArray text;
    // QMap iterates in key order and the empty name sorts first, which puts [General] on top.
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        text += (text.isEmpty() ? QByteArray() : QByteArray("\n")) + IniSectionHeader(it.key()) + it.value();
    return text;
}

bool IniTextFormat::Read(QIODevice &device, QSettings::SettingsMap &map)
{
    const auto *file = qobject_cast<QFile *>(&device);
    Parse(device.readAll(), map, file ? file->fileName() : QStringLiteral("ini"));
    // Parse has no failure result, so odd content never becomes a format error in QSettings.
    return true;
}

bool IniTextFormat::WriteTo(QIODevice &device, const QSettings::SettingsMap &map)
{
    const QByteArray text = Write(map);
    // A short write counts as failure, which QSettings shows in status() and IniSetting::Sync
    // returns as false.
    return device.write(text) == text.size();
}

} // namespace utils
} // namespace Zentrova
