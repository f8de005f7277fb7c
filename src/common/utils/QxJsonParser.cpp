#include "common/utils/QxJsonParser.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <new>
#include <vector>

namespace Zentrova {
namespace utils {

namespace {

constexpr size_t kBlockSize = 1024;
// Deeper replies would overflow the stack when their values are converted or
// destroyed; no server reply comes anywhere near this.
constexpr int kMaxDepth = 1024;
// Longer strings seldom repeat.
constexpr int kMaxSharedValueLength = 24;

const char kUnexpectedCharacter[] = "Unexcepted character";
const char kSecondRoot[] = "Second root. Only one root allowed";
const char kMismatch[] = "Mismatch closing brace/bracket";
const char kUnknownIdentifier[] = "Unknown identifier";
const char kBadUnicode[] = "Bad unicode codepoint";
const char kUnrecognizedEscape[] = "Unrecognized escape sequence";
const char kBadInteger[] = "Bad integer number";
const char kBadFloat[] = "Bad float number";
const char kNotClosed[] = "Not all objects/arrays have been properly closed";
const char kTooDeep[] = "Nesting too deep";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNumberEnd(char c)
{
    return c == '\0' || IsWhiteSpace(c) || c == ',' || c == ']' || c == '}';
}

// The bytes a string's plain run stops at: its closing quote, an escape, a
// line feed (counted for error lines) and the end of the text; one lookup
// per byte instead of four comparisons.
struct StringStops
{
    bool at[256] = {};

    constexpr StringStops()
    {
        at[static_cast<unsigned char>('"')] = true;
        at[static_cast<unsigned char>('\\')] = true;
        at[static_cast<unsigned char>('\n')] = true;
        at[0] = true;
    }
};

constexpr StringStops kStringStops;

// Skips to the next quote, escape or end of the text, counting line feeds.
char *SkipPlainRun(char *p, int &lineFeeds)
{
    for (;; ++p) {
        while (!kStringStops.at[static_cast<unsigned char>(*p)])
            ++p;
        if (*p != '\n')
            return p;
        ++lineFeeds;
    }
}

// Consumes an optional + or - and tells whether it was a minus.
bool ReadSign(const char *&p, const char *end)
{
    if (p == end || (*p != '+' && *p != '-'))
        return false;
    return *p++ == '-';
}

const char *SkipDigits(const char *p, const char *end)
{
    while (p != end && IsDigit(*p))
        ++p;
    return p;
}

bool ReadInteger(const char *p, const char *end, qint64 &value)
{
    const bool negative = ReadSign(p, end);
    const quint64 limit = negative ? quint64(LLONG_MAX) + 1 : quint64(LLONG_MAX);
    quint64 magnitude = 0;
    for (; p != end; ++p) {
        if (!IsDigit(*p))
            return false;
        const unsigned digit = unsigned(*p - '0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}

// Correctly rounded, like strtod, but independent of the locale's decimal point.
double DecimalToDouble(const char *begin, const char *end)
{
    double value = 0;
    if (std::from_chars(begin, end, value).ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; strtod gives infinity or zero.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        value = strtod_l(begin, nullptr, cLocale);
    }
    return value;
}

// Lenient form: sign, digits, optionally a point and digits, optionally e or E
// with a sign and digits; each digit run may be empty.
bool ReadFloat(const char *p, const char *end, double &value)
{
    const bool negative = ReadSign(p, end);
    const char *mantissa = p;
    p = SkipDigits(p, end);
    if (p != end && *p == '.')
        p = SkipDigits(p + 1, end);
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        ReadSign(p, end);
        p = SkipDigits(p, end);
    }
    if (p != end)
        return false;
    value = DecimalToDouble(mantissa, end);
    if (negative)
        value = -value;
    return true;
}

bool ReadHex4(const char *p, unsigned &codePoint)
{
    codePoint = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        unsigned digit;
        if (IsDigit(c))
            digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            return false;
        codePoint = codePoint * 16 + digit;
    }
    return true;
}

bool IsHighSurrogate(unsigned codePoint)
{
    return codePoint >= 0xD800 && codePoint <= 0xDBFF;
}

bool IsLowSurrogate(unsigned codePoint)
{
    return codePoint >= 0xDC00 && codePoint <= 0xDFFF;
}

char *WriteUtf8(char *out, unsigned codePoint)
{
    if (codePoint < 0x80) {
        *out++ = char(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = char(0xC0 | (codePoint >> 6));
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = char(0xE0 | (codePoint >> 12));
        *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = char(0xF0 | (codePoint >> 18));
        *out++ = char(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = char(0x80 | (codePoint & 0x3F));
    }
    return out;
}

// The character a one-letter escape stands for, or 0 when there is none.
char SimpleEscape(char c)
{
    switch (c) {
    case '"':
    case '\\':
    case '/':
        return c;
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return '\0';
    }
}

QString ToString(const char *text, int length, bool isUtf8)
{
    return isUtf8 ? QString::fromUtf8(text, length) : QString::fromLatin1(text, length);
}

} // namespace

// Member names and short values (codes, states, shop names) repeat from one
// record to the next: each is converted once per reply and its QString
// shared, which saves a conversion and a heap block per member.
// Direct-mapped, so a collision only costs a conversion.
class QxJsonParser::NameCache
{
public:
    explicit NameCache(bool isUtf8)
        : m_isUtf8(isUtf8)
    {
    }

    QString Get(const char *name, int length) { return Lookup(m_names, name, length); }
    QString GetValue(const char *text, int length) { return Lookup(m_values, text, length); }
    bool IsUtf8() const { return m_isUtf8; }
    // The members of the objects being converted, innermost last.
    std::vector<std::pair<QString, QVariant>> &Members() { return m_members; }
    // The names of an object, known by their shared strings (held here, so
    // that no other name takes their place), their positions in key order
    // (equal names in text order) and, when no name repeats, a map of those
    // names with empty values: the records of a list repeat the shape of the
    // first, and a copy of that map is their map without a key compared.
    struct Shape
    {
        std::vector<QString> names;
        std::vector<int> order;
        QVariantMap keys;
    };

    // The shape of the members from first on.
    const Shape &ShapeOf(size_t first);

private:
    static constexpr unsigned kSlots = 256;
    static constexpr unsigned kShapeSlots = 16;

    static void Learn(Shape &shape, std::vector<std::pair<QString, QVariant>>::const_iterator begin, size_t count);

    struct Entry
    {
        const char *name = nullptr;
        int length = -1;
        QString string;
    };

    QString Lookup(Entry *entries, const char *name, int length)
    {
        if (length == 0)
            return ToString(name, length, m_isUtf8);
        Entry &entry = entries[Slot(name, length)];
        if (entry.length != length || std::memcmp(entry.name, name, size_t(length)) != 0) {
            entry.name = name;
            entry.length = length;
            entry.string = ToString(name, length, m_isUtf8);
        }
        return entry.string;
    }

    static unsigned Slot(const char *name, int length)
    {
        const auto byte = [name](int i) { return unsigned(static_cast<unsigned char>(name[i])); };
        return (unsigned(length) * 31 + byte(0) * 7 + byte(length / 2) * 13 + byte(length - 1)) % kSlots;
    }

    Entry m_names[kSlots];
    Entry m_values[kSlots];
    Shape m_shapes[kShapeSlots];
    std::vector<std::pair<QString, QVariant>> m_members;
    bool m_isUtf8;
};

const QxJsonParser::NameCache::Shape &QxJsonParser::NameCache::ShapeOf(size_t first)
{
    const auto begin = m_members.cbegin() + std::ptrdiff_t(first);
    const size_t count = m_members.size() - first;
    const QChar *firstName = count ? begin->first.constData() : nullptr;
    Shape &shape = m_shapes[(count * 31 + (quintptr(firstName) >> 4)) % kShapeSlots];
    const bool same = shape.names.size() == count
        && std::equal(begin, m_members.cend(), shape.names.cbegin(),
                      [](const std::pair<QString, QVariant> &member, const QString &known) {
                          return member.first.constData() == known.constData();
                      });
    if (!same)
        Learn(shape, begin, count);
    return shape;
}

void QxJsonParser::NameCache::Learn(Shape &shape, std::vector<std::pair<QString, QVariant>>::const_iterator begin,
                                    size_t count)
{
    shape.names.clear();
    shape.order.clear();
    for (size_t i = 0; i < count; ++i) {
        shape.names.push_back(begin[std::ptrdiff_t(i)].first);
        shape.order.push_back(int(i));
    }
    std::stable_sort(shape.order.begin(), shape.order.end(),
                     [begin](int a, int b) { return begin[a].first < begin[b].first; });
    shape.keys.clear();
    for (const int i : shape.order)
        shape.keys.insert(shape.keys.cend(), shape.names[size_t(i)], QVariant());
    if (size_t(shape.keys.size()) != count)
        shape.keys.clear();
}

struct QxJsonParser::Node
{
    Node *parent;
    Node *next;
    Node *firstChild;
    Node *lastChild;
    const char *name;
    int nameLength;
    int textLength; // of a string's text
    union {
        const char *text;
        qint64 integer;
        double number;
    } value;
    NodeType type;
};

// Where the one pass over the text stands.
struct QxJsonParser::ParseState
{
    char *pos;
    Node *open = nullptr;
    Node *root = nullptr;
    const char *pendingName = nullptr;
    int pendingNameLength = 0;
    int depth = 0;
    int lineFeeds = 0; // line feeds of the original text before pos
    const char *errorPos = nullptr;
    const char *errorDesc = nullptr;
    int errorLineFeeds = 0;
};

QxJsonParser::QxJsonParser()
    : m_allocator(kBlockSize)
{
}

bool QxJsonParser::Parse(QByteArray &json, QVariant &result, bool isUtf8)
{
    Value root;
    if (!ParseValue(json, root, isUtf8))
        return false;
    if (root.IsValid())
        result = root.ToVariant();
    return true;
}

bool QxJsonParser::ParseValue(QByteArray &json, Value &root, bool isUtf8)
{
    root = Value();
    if (json.isEmpty())
        return true;
    ParseState s;
    s.pos = json.data(); // detaches: the text is unescaped in our own copy
    if (!ParseJsonText(s)) {
        SetError(s, isUtf8);
        return false;
    }
    root = Value(s.root, isUtf8);
    return true;
}

bool QxJsonParser::Value::IsObject() const
{
    return m_node && m_node->type == ObjectNode;
}

bool QxJsonParser::Value::IsArray() const
{
    return m_node && m_node->type == ArrayNode;
}

QxJsonParser::Value QxJsonParser::Value::Member(const char *name) const
{
    const Node *found = nullptr;
    if (IsObject()) {
        for (const Node *child = m_node->firstChild; child; child = child->next) {
            // The first byte settles most misses without a call.
            if (child->name && child->name[0] == name[0] && std::strcmp(child->name, name) == 0)
                found = child;
        }
    }
    return Value(found, m_isUtf8);
}

QxJsonParser::Value QxJsonParser::Value::First() const
{
    return Value(m_node ? m_node->firstChild : nullptr, m_isUtf8);
}

QxJsonParser::Value QxJsonParser::Value::Next() const
{
    return Value(m_node ? m_node->next : nullptr, m_isUtf8);
}

QVariant QxJsonParser::Value::ToVariant() const
{
    if (!m_node)
        return QVariant();
    // Rows read member by member stay clear of the cache's set-up.
    if (!IsObject() && !IsArray())
        return ScalarToVariant(m_node, m_isUtf8);
    NameCache names(m_isUtf8);
    return JsonValueToVariant(m_node, names);
}

QString QxJsonParser::GetErrorText() const
{
    return m_errorText;
}

QString QxJsonParser::GetErrorDesc() const
{
    return m_errorDesc;
}

int QxJsonParser::GetErrorLine() const
{
    return m_errorLine;
}

// White space is skipped only after a token, so text may not start with it.
bool QxJsonParser::ParseJsonText(ParseState &s)
{
    while (*s.pos) {
        if (!ParseToken(s))
            return false;
        // Most replies have none between tokens: no call then.
        if (IsWhiteSpace(*s.pos))
            SkipWhiteSpace(s);
    }
    if (s.open)
        return Fail(s, s.pos, kNotClosed);
    return true;
}

// Colons and commas only have to stand where they could; members and elements
// may do without them.
bool QxJsonParser::ParseToken(ParseState &s)
{
    const char c = *s.pos;
    switch (c) {
    case '{':
        return OpenContainer(s, ObjectNode);
    case '[':
        return OpenContainer(s, ArrayNode);
    case '}':
        return CloseContainer(s, ObjectNode);
    case ']':
        return CloseContainer(s, ArrayNode);
    case ':':
    case ',':
        if (!s.open || (c == ':' && s.open->type != ObjectNode))
            return Fail(s, s.pos, kUnexpectedCharacter);
        ++s.pos;
        return true;
    case '"':
        return s.open ? ParseString(s) : Fail(s, s.pos, kUnexpectedCharacter);
    case 'n':
    case 't':
    case 'f':
        return s.open ? ParseIdentifier(s) : Fail(s, s.pos, kUnexpectedCharacter);
    default:
        if (s.open && (c == '-' || IsDigit(c)))
            return ParseNumber(s);
        return Fail(s, s.pos, kUnexpectedCharacter);
    }
}

bool QxJsonParser::OpenContainer(ParseState &s, NodeType type)
{
    if (!s.open && s.root)
        return Fail(s, s.pos + 1, kSecondRoot);
    if (s.depth == kMaxDepth)
        return Fail(s, s.pos, kTooDeep);
    Node *node = NewNode(s, type);
    if (!s.root)
        s.root = node;
    s.open = node;
    ++s.depth;
    ++s.pos;
    return true;
}

// The pending name deliberately survives a closing bracket.
bool QxJsonParser::CloseContainer(ParseState &s, NodeType type)
{
    if (!s.open || s.open->type != type)
        return Fail(s, s.pos, kMismatch);
    s.open = s.open->parent;
    --s.depth;
    ++s.pos;
    return true;
}

// Unescapes onto itself and ends the string with a zero byte in place of the
// closing quote. Inside an object the first string without a pending name is
// the name of the member that follows.
bool QxJsonParser::ParseString(ParseState &s)
{
    char *start = ++s.pos;
    const int lineFeedsAtStart = s.lineFeeds;
    // Up to the first escape the text already stands where it belongs.
    s.pos = SkipPlainRun(s.pos, s.lineFeeds);
    char *out = s.pos;
    bool escaped = false;
    for (;;) {
        const char c = *s.pos;
        if (c == '"' || c == '\0')
            break;
        if (c == '\\') {
            if (!Unescape(s, out, start, lineFeedsAtStart))
                return false;
            escaped = true;
            continue;
        }
        if (c == '\n')
            ++s.lineFeeds;
        *out++ = c;
        ++s.pos;
    }
    // A text that ends inside the string leaves its container open, which
    // the end of the text reports.
    if (*s.pos == '"')
        ++s.pos;
    *out = '\0';
    // An escaped code point 0 ends the string where it stands.
    const int length = escaped ? int(std::strlen(start)) : int(out - start);
    if (s.open->type == ObjectNode && !s.pendingName) {
        s.pendingName = start;
        s.pendingNameLength = length;
    } else {
        Node *node = NewNode(s, StringNode);
        node->value.text = start;
        node->textLength = length;
    }
    return true;
}

bool QxJsonParser::Unescape(ParseState &s, char *&out, const char *stringStart, int lineFeedsAtStart)
{
    if (s.pos[1] == 'u')
        return UnescapeCodePoint(s, out);
    const char c = SimpleEscape(s.pos[1]);
    if (!c)
        return Fail(s, stringStart, kUnrecognizedEscape, lineFeedsAtStart);
    *out++ = c;
    s.pos += 2;
    return true;
}

// A high and a low surrogate in a row make one four-byte character; a lone
// half is written on its own. The code point 0 ends the string early.
bool QxJsonParser::UnescapeCodePoint(ParseState &s, char *&out)
{
    unsigned codePoint;
    if (!ReadHex4(s.pos + 2, codePoint))
        return Fail(s, s.pos, kBadUnicode);
    s.pos += 6;
    unsigned low;
    if (IsHighSurrogate(codePoint) && s.pos[0] == '\\' && s.pos[1] == 'u' && ReadHex4(s.pos + 2, low)
        && IsLowSurrogate(low)) {
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        s.pos += 6;
    }
    out = WriteUtf8(out, codePoint);
    return true;
}

bool QxJsonParser::ParseIdentifier(ParseState &s)
{
    static const struct
    {
        const char *word;
        size_t length;
        NodeType type;
        qint64 value;
    } kWords[] = {{"null", 4, NullNode, 0}, {"true", 4, BooleanNode, 1}, {"false", 5, BooleanNode, 0}};
    for (const auto &w : kWords) {
        if (std::strncmp(s.pos, w.word, w.length) == 0) {
            NewNode(s, w.type)->value.integer = w.value;
            s.pos += w.length;
            return true;
        }
    }
    return Fail(s, s.pos, kUnknownIdentifier);
}

// A point or an exponent makes the token a floating-point number; the whole
// token up to the next separator must be consumed.
bool QxJsonParser::ParseNumber(ParseState &s)
{
    const char *start = s.pos;
    const char *end = start;
    bool isFloat = false;
    for (; !IsNumberEnd(*end); ++end)
        isFloat = isFloat || *end == '.' || *end == 'e' || *end == 'E';
    if (isFloat) {
        double number;
        if (!ReadFloat(start, end, number))
            return Fail(s, start, kBadFloat);
        NewNode(s, FloatNode)->value.number = number;
    } else {
        qint64 integer;
        if (!ReadInteger(start, end, integer))
            return Fail(s, start, kBadInteger);
        NewNode(s, IntegerNode)->value.integer = integer;
    }
    s.pos += end - start;
    return true;
}

// Takes the pending name and appends the node to the open container.
QxJsonParser::Node *QxJsonParser::NewNode(ParseState &s, NodeType type)
{
    Node *node = new (m_allocator.Alloc(sizeof(Node))) Node{};
    node->type = type;
    node->name = s.pendingName;
    node->nameLength = s.pendingNameLength;
    s.pendingName = nullptr;
    // An object's value without a name of its own must not take the last one's length.
    s.pendingNameLength = 0;
    node->parent = s.open;
    if (s.open) {
        if (s.open->lastChild)
            s.open->lastChild->next = node;
        else
            s.open->firstChild = node;
        s.open->lastChild = node;
    }
    return node;
}

void QxJsonParser::SkipWhiteSpace(ParseState &s)
{
    for (;; ++s.pos) {
        const char c = *s.pos;
        if (!IsWhiteSpace(c))
            return;
        if (c == '\n')
            ++s.lineFeeds;
    }
}

bool QxJsonParser::Fail(ParseState &s, const char *pos, const char *desc)
{
    return Fail(s, pos, desc, s.lineFeeds);
}

bool QxJsonParser::Fail(ParseState &s, const char *pos, const char *desc, int lineFeeds)
{
    s.errorPos = pos;
    s.errorDesc = desc;
    s.errorLineFeeds = lineFeeds;
    return false;
}

void QxJsonParser::SetError(const ParseState &s, bool isUtf8)
{
    m_errorText = ToString(s.errorPos, int(std::strlen(s.errorPos)), isUtf8);
    m_errorDesc = QString::fromLatin1(s.errorDesc);
    m_errorLine = s.errorLineFeeds + 1;
}

QVariant QxJsonParser::JsonValueToVariant(const Node *node, NameCache &names)
{
    switch (node->type) {
    case ObjectNode:
        return ObjectToVariant(node, names);
    case ArrayNode:
        return ArrayToVariant(node, names);
    case StringNode:
        if (node->textLength <= kMaxSharedValueLength)
            return names.GetValue(node->value.text, node->textLength);
        break;
    default:
        break;
    }
    return ScalarToVariant(node, names.IsUtf8());
}

QVariant QxJsonParser::ScalarToVariant(const Node *node, bool isUtf8)
{
    switch (node->type) {
    case StringNode:
        return ToString(node->value.text, node->textLength, isUtf8);
    case IntegerNode:
    case BooleanNode:
        return qlonglong(node->value.integer);
    case FloatNode:
        return node->value.number;
    case NullNode:
    case ObjectNode:
    case ArrayNode:
        break;
    }
    return QVariant();
}

// The values are converted first, in text order, and then swapped into the
// map in key order. A shape without repeated names copies its map of names,
// which compares no keys and rebalances no tree; one with repeated names
// inserts each member after the last, the later of equal names winning.
QVariant QxJsonParser::ObjectToVariant(const Node *node, NameCache &names)
{
    std::vector<std::pair<QString, QVariant>> &members = names.Members();
    const size_t first = members.size();
    for (const Node *child = node->firstChild; child; child = child->next) {
        QVariant value = JsonValueToVariant(child, names);
        members.emplace_back(names.Get(child->name, child->nameLength), QVariant());
        members.back().second.swap(value);
    }
    QVariantMap map;
    if (members.size() > first) {
        const NameCache::Shape &shape = names.ShapeOf(first);
        if (!shape.keys.isEmpty()) {
            map = shape.keys;
            auto slot = map.begin(); // detaches: a copy of the tree as it stands
            for (const int i : shape.order)
                (slot++).value().swap(members[first + size_t(i)].second);
        } else {
            for (const int i : shape.order) {
                std::pair<QString, QVariant> &member = members[first + size_t(i)];
                map.insert(map.cend(), member.first, QVariant()).value().swap(member.second);
            }
        }
    }
    members.resize(first);
    return map;
}

QVariant QxJsonParser::ArrayToVariant(const Node *node, NameCache &names)
{
    int count = 0;
    for (const Node *child = node->firstChild; child; child = child->next)
        ++count;
    QVariantList list;
    list.reserve(count);
    for (const Node *child = node->firstChild; child; child = child->next) {
        QVariant value = JsonValueToVariant(child, names);
        list.append(QVariant());
        list.last().swap(value);
    }
    return list;
}

} // namespace utils
} // namespace Zentrova
