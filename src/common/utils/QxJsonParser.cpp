#include "common/utils/QxJsonParser.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale.h>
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
// Names as long as this or longer keep no length in their node.
constexpr unsigned kLongName = (1u << 24) - 1;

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
    // A short text gets a small table: a parse of a few names paid more for
    // setting up and freeing the full one than for its names.
    explicit NameCache(bool isUtf8, size_t textBytes = kShortText)
        : m_slots(textBytes < kShortText ? kFewSlots : kSlots)
        , m_names(m_slots)
        , m_values(m_slots)
        , m_isUtf8(isUtf8)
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
        unsigned lastUse = 0;
    };

    // The shape of the members from first on.
    const Shape &ShapeOf(size_t first);

private:
    static constexpr unsigned kSlots = 256;
    static constexpr unsigned kFewSlots = 16;
    static constexpr size_t kShortText = 4096;
    static constexpr unsigned kShapeSlots = 16;

    static bool Matches(const Shape &shape, std::vector<std::pair<QString, QVariant>>::const_iterator begin,
                        size_t count);
    static void Learn(Shape &shape, std::vector<std::pair<QString, QVariant>>::const_iterator begin, size_t count);

    struct Entry
    {
        const char *name = nullptr;
        int length = -1;
        QString string;
    };

    // Runs for every member name and short value: kept out of a call.
    Q_ALWAYS_INLINE QString Lookup(std::vector<Entry> &entries, const char *name, int length)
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

    unsigned Slot(const char *name, int length) const
    {
        const auto byte = [name](int i) { return unsigned(static_cast<unsigned char>(name[i])); };
        return (unsigned(length) * 31 + byte(0) * 7 + byte(length / 2) * 13 + byte(length - 1)) % m_slots;
    }

    unsigned m_slots;
    std::vector<Entry> m_names;
    std::vector<Entry> m_values;
    Shape m_shapes[kShapeSlots];
    unsigned m_shapeUses = 0;
    std::vector<std::pair<QString, QVariant>> m_members;
    bool m_isUtf8;
};

const QxJsonParser::NameCache::Shape &QxJsonParser::NameCache::ShapeOf(size_t first)
{
    const auto begin = m_members.cbegin() + std::ptrdiff_t(first);
    const size_t count = m_members.size() - first;
    const QChar *firstName = count ? begin->first.constData() : nullptr;
    // Two slots per hash, the one used longer ago relearnt: a record and the
    // object inside it then never take turns in one slot.
    Shape *pair = &m_shapes[(count * 31 + (quintptr(firstName) >> 4)) % kShapeSlots & ~1u];
    Shape *shape = &pair[0];
    if (!Matches(*shape, begin, count)) {
        shape = &pair[1];
        if (!Matches(*shape, begin, count)) {
            shape = pair[0].lastUse <= pair[1].lastUse ? &pair[0] : &pair[1];
            Learn(*shape, begin, count);
        }
    }
    shape->lastUse = ++m_shapeUses;
    return *shape;
}

bool QxJsonParser::NameCache::Matches(const Shape &shape, std::vector<std::pair<QString, QVariant>>::const_iterator begin,
                                      size_t count)
{
    return shape.names.size() == count
        && std::equal(begin, begin + std::ptrdiff_t(count), shape.names.cbegin(),
                      [](const std::pair<QString, QVariant> &member, const QString &known) {
                          return member.first.constData() == known.constData();
                      });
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

// 32 bytes, so that a large reply's nodes take half the memory they would
// with parent and last-child links: while a container is open, its next link
// holds its parent, and the node sink holds its last child.
struct QxJsonParser::Node
{
    Node *next;
    const char *name;
    union {
        Node *firstChild;
        const char *text;
        qint64 integer;
        double number;
    } value;
    unsigned textLength; // of a string's text
    unsigned nameLength : 24; // kLongName for longer names, which are measured when read
    unsigned type : 8;
};

// A member's name where it stands in the text; null for a value without one.
struct QxJsonParser::Name
{
    const char *text = nullptr;
    int length = 0;
};

// Where the one pass over the text stands.
struct QxJsonParser::ParseState
{
    char *pos;
    bool hasRoot = false;
    Name pendingName;
    int depth = 0;
    unsigned char openTypes[kMaxDepth]; // of the open containers, outermost first
    int lineFeeds = 0; // line feeds of the original text before pos
    const char *errorPos = nullptr;
    const char *errorDesc = nullptr;
    int errorLineFeeds = 0;

    NodeType OpenType() const { return NodeType(openTypes[depth - 1]); }

    // The next value's name; the value after it has none of its own, not
    // even the length of this one.
    Name TakeName()
    {
        const Name name = pendingName;
        pendingName = Name();
        return name;
    }
};

// Builds the parser's nodes, for values read where they lie. While a
// container is open, its next link holds its parent.
class QxJsonParser::NodeSink
{
public:
    explicit NodeSink(JsonBlockAllocator &allocator)
        : m_allocator(allocator)
    {
    }

    const Node *Root() const { return m_root; }

    void Open(NodeType type, const Name &name)
    {
        Node *node = Append(type, name);
        if (!m_root)
            m_root = node;
        node->next = m_open;
        m_open = node;
        m_last = nullptr;
    }

    void Close()
    {
        Node *closed = m_open;
        m_open = closed->next;
        closed->next = nullptr;
        m_last = closed;
    }

    void String(const Name &name, const char *text, int length)
    {
        Node *node = Append(StringNode, name);
        node->value.text = text;
        node->textLength = unsigned(length);
    }

    void Literal(const Name &name, NodeType type, qint64 value) { Append(type, name)->value.integer = value; }
    void Integer(const Name &name, qint64 value) { Append(IntegerNode, name)->value.integer = value; }
    void Float(const Name &name, double value) { Append(FloatNode, name)->value.number = value; }

private:
    Node *Append(NodeType type, const Name &name)
    {
        Node *node = static_cast<Node *>(m_allocator.Alloc(sizeof(Node)));
        node->next = nullptr;
        node->name = name.text;
        node->value.firstChild = nullptr;
        node->textLength = 0;
        node->nameLength = std::min(unsigned(name.length), kLongName);
        node->type = type;
        if (m_last)
            m_last->next = node;
        else if (m_open)
            m_open->value.firstChild = node;
        m_last = node;
        return node;
    }

    JsonBlockAllocator &m_allocator;
    Node *m_root = nullptr;
    Node *m_open = nullptr;
    Node *m_last = nullptr; // the open container's last child
};

// Builds the QVariant result as the text is read, without nodes: a large
// reply then costs no node memory to write and read back. The members of the
// open containers wait in the name cache's member list; a container's maps
// and lists are built when it closes.
class QxJsonParser::VariantSink
{
public:
    VariantSink(bool isUtf8, size_t textBytes)
        : m_names(isUtf8, textBytes)
    {
    }

    bool HasRoot() const { return m_hasRoot; }
    QVariant &Root() { return m_root; }

    void Open(NodeType type, const Name &name) { m_open.push_back({type, name, m_names.Members().size()}); }

    void Close()
    {
        const Container closed = m_open.back();
        m_open.pop_back();
        Add(closed.name, closed.type == ObjectNode ? QVariant(MembersToMap(m_names, closed.first))
                                                   : QVariant(MembersToList(m_names.Members(), closed.first)));
    }

    void String(const Name &name, const char *text, int length)
    {
        Add(name, QVariant(length <= kMaxSharedValueLength ? m_names.GetValue(text, length)
                                                           : ToString(text, length, m_names.IsUtf8())));
    }

    void Literal(const Name &name, NodeType type, qint64 value)
    {
        Add(name, type == NullNode ? QVariant() : QVariant(qlonglong(value)));
    }

    void Integer(const Name &name, qint64 value) { Add(name, QVariant(qlonglong(value))); }
    void Float(const Name &name, double value) { Add(name, QVariant(value)); }

private:
    struct Container
    {
        NodeType type;
        Name name;
        size_t first; // its first member in the member list
    };

    // Names matter only inside objects.
    void Add(const Name &name, QVariant &&value)
    {
        if (m_open.empty()) {
            m_root.swap(value);
            m_hasRoot = true;
            return;
        }
        std::vector<std::pair<QString, QVariant>> &members = m_names.Members();
        members.emplace_back(m_open.back().type == ObjectNode ? m_names.Get(name.text, name.length) : QString(),
                             QVariant());
        members.back().second.swap(value);
    }

    NameCache m_names;
    std::vector<Container> m_open;
    QVariant m_root;
    bool m_hasRoot = false;
};

QxJsonParser::QxJsonParser()
    : m_allocator(kBlockSize)
{
}

bool QxJsonParser::Parse(QByteArray &json, QVariant &result, bool isUtf8)
{
    VariantSink sink(isUtf8, size_t(json.size()));
    if (!Read(json, sink, isUtf8))
        return false;
    if (sink.HasRoot())
        result.swap(sink.Root());
    return true;
}

bool QxJsonParser::ParseValue(QByteArray &json, Value &root, bool isUtf8)
{
    root = Value();
    NodeSink sink(m_allocator);
    if (!Read(json, sink, isUtf8))
        return false;
    if (sink.Root())
        root = Value(sink.Root(), isUtf8);
    return true;
}

template <class Sink>
bool QxJsonParser::Read(QByteArray &json, Sink &sink, bool isUtf8)
{
    if (json.isEmpty())
        return true;
    ParseState s;
    s.pos = json.data(); // detaches: the text is unescaped in our own copy
    if (!ParseJsonText(s, sink)) {
        SetError(s, isUtf8);
        return false;
    }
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
        for (const Node *child = m_node->value.firstChild; child; child = child->next) {
            // The first byte settles most misses without a call.
            if (child->name && child->name[0] == name[0] && std::strcmp(child->name, name) == 0)
                found = child;
        }
    }
    return Value(found, m_isUtf8);
}

QxJsonParser::Value QxJsonParser::Value::First() const
{
    return Value(IsObject() || IsArray() ? m_node->value.firstChild : nullptr, m_isUtf8);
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
template <class Sink>
bool QxJsonParser::ParseJsonText(ParseState &s, Sink &sink)
{
    while (*s.pos) {
        if (!ParseToken(s, sink))
            return false;
        // Most replies have none between tokens: no call then.
        if (IsWhiteSpace(*s.pos))
            SkipWhiteSpace(s);
    }
    if (s.depth)
        return Fail(s, s.pos, kNotClosed);
    return true;
}

// Colons and commas only have to stand where they could; members and elements
// may do without them.
template <class Sink>
bool QxJsonParser::ParseToken(ParseState &s, Sink &sink)
{
    const char c = *s.pos;
    switch (c) {
    case '{':
        return OpenContainer(s, sink, ObjectNode);
    case '[':
        return OpenContainer(s, sink, ArrayNode);
    case '}':
        return CloseContainer(s, sink, ObjectNode);
    case ']':
        return CloseContainer(s, sink, ArrayNode);
    case ':':
    case ',':
        if (!s.depth || (c == ':' && s.OpenType() != ObjectNode))
            return Fail(s, s.pos, kUnexpectedCharacter);
        ++s.pos;
        return true;
    case '"':
        return s.depth ? ParseString(s, sink) : Fail(s, s.pos, kUnexpectedCharacter);
    case 'n':
    case 't':
    case 'f':
        return s.depth ? ParseIdentifier(s, sink) : Fail(s, s.pos, kUnexpectedCharacter);
    default:
        if (s.depth && (c == '-' || IsDigit(c)))
            return ParseNumber(s, sink);
        return Fail(s, s.pos, kUnexpectedCharacter);
    }
}

template <class Sink>
bool QxJsonParser::OpenContainer(ParseState &s, Sink &sink, NodeType type)
{
    if (!s.depth && s.hasRoot)
        return Fail(s, s.pos + 1, kSecondRoot);
    if (s.depth == kMaxDepth)
        return Fail(s, s.pos, kTooDeep);
    sink.Open(type, s.TakeName());
    s.hasRoot = true;
    s.openTypes[s.depth++] = static_cast<unsigned char>(type);
    ++s.pos;
    return true;
}

// The pending name deliberately survives a closing bracket.
template <class Sink>
bool QxJsonParser::CloseContainer(ParseState &s, Sink &sink, NodeType type)
{
    if (!s.depth || s.OpenType() != type)
        return Fail(s, s.pos, kMismatch);
    sink.Close();
    --s.depth;
    ++s.pos;
    return true;
}

// Unescapes onto itself and ends the string with a zero byte in place of the
// closing quote. Inside an object the first string without a pending name is
// the name of the member that follows.
template <class Sink>
bool QxJsonParser::ParseString(ParseState &s, Sink &sink)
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
    if (s.OpenType() == ObjectNode && !s.pendingName.text)
        s.pendingName = Name{start, length};
    else
        sink.String(s.TakeName(), start, length);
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

template <class Sink>
bool QxJsonParser::ParseIdentifier(ParseState &s, Sink &sink)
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
            sink.Literal(s.TakeName(), w.type, w.value);
            s.pos += w.length;
            return true;
        }
    }
    return Fail(s, s.pos, kUnknownIdentifier);
}

// A point or an exponent makes the token a floating-point number; the whole
// token up to the next separator must be consumed.
template <class Sink>
bool QxJsonParser::ParseNumber(ParseState &s, Sink &sink)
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
        sink.Float(s.TakeName(), number);
    } else {
        qint64 integer;
        if (!ReadInteger(start, end, integer))
            return Fail(s, start, kBadInteger);
        sink.Integer(s.TakeName(), integer);
    }
    s.pos += end - start;
    return true;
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

int QxJsonParser::NameLength(const Node *node)
{
    return node->nameLength == kLongName ? int(std::strlen(node->name)) : int(node->nameLength);
}

QVariant QxJsonParser::JsonValueToVariant(const Node *node, NameCache &names)
{
    switch (NodeType(node->type)) {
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
    switch (NodeType(node->type)) {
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
// map in key order.
QVariant QxJsonParser::ObjectToVariant(const Node *node, NameCache &names)
{
    std::vector<std::pair<QString, QVariant>> &members = names.Members();
    const size_t first = members.size();
    for (const Node *child = node->value.firstChild; child; child = child->next) {
        QVariant value = JsonValueToVariant(child, names);
        members.emplace_back(names.Get(child->name, NameLength(child)), QVariant());
        members.back().second.swap(value);
    }
    return MembersToMap(names, first);
}

// Takes the members from first on into a map. A shape without repeated
// names copies its map of names, which compares no keys and rebalances no
// tree; one with repeated names inserts each member after the last, the
// later of equal names winning.
QVariantMap QxJsonParser::MembersToMap(NameCache &names, size_t first)
{
    std::vector<std::pair<QString, QVariant>> &members = names.Members();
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

// Takes the members from first on into a list, their names left unread.
QVariantList QxJsonParser::MembersToList(std::vector<std::pair<QString, QVariant>> &members, size_t first)
{
    QVariantList list;
    list.reserve(int(members.size() - first));
    for (size_t i = first; i < members.size(); ++i) {
        list.append(QVariant());
        list.last().swap(members[i].second);
    }
    members.resize(first);
    return list;
}

QVariant QxJsonParser::ArrayToVariant(const Node *node, NameCache &names)
{
    int count = 0;
    for (const Node *child = node->value.firstChild; child; child = child->next)
        ++count;
    QVariantList list;
    list.reserve(count);
    for (const Node *child = node->value.firstChild; child; child = child->next) {
        QVariant value = JsonValueToVariant(child, names);
        list.append(QVariant());
        list.last().swap(value);
    }
    return list;
}

} // namespace utils
} // namespace Zentrova
