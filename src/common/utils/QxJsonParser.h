#pragma once

#include "common/utils/JsonBlockAllocator.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace utils {

// Reads JSON text into QVariant maps and lists: strings, 64-bit integers,
// doubles, null as an invalid QVariant and booleans as the integers 0 and 1.
// The text is parsed in place (strings are unescaped and terminated inside the
// caller's byte array), and the nodes of every ParseValue stay allocated until
// the parser is destroyed.
class QxJsonParser
{
    struct Node;

public:
    // A value of a parse read where it lies, without a QVariant for each
    // member: large replies are read row by row this way. Valid while its
    // parser lives; a default value is the missing one.
    class Value
    {
    public:
        Value() = default;

        bool IsValid() const { return m_node != nullptr; }
        bool IsObject() const;
        bool IsArray() const;
        // The member called name; of repeated names the last, as in the map.
        Value Member(const char *name) const;
        // The first element or member, and the one after this.
        Value First() const;
        Value Next() const;
        // What Parse gives for this value.
        QVariant ToVariant() const;

    private:
        friend class QxJsonParser;
        Value(const Node *node, bool isUtf8)
            : m_node(node)
            , m_isUtf8(isUtf8)
        {
        }

        const Node *m_node = nullptr;
        bool m_isUtf8 = true;
    };

    QxJsonParser();

    // Empty text succeeds and leaves result as it was; a failure sets the
    // error fields and leaves result as it was. With isUtf8 false, names and
    // strings are read as Latin-1.
    virtual bool Parse(QByteArray &json, QVariant &result, bool isUtf8);
    // The same parse, its result left as the parser's own values; root is
    // missing for empty text.
    bool ParseValue(QByteArray &json, Value &root, bool isUtf8);

    // The text from the error position on, the error's description and its
    // line (1-based; 0 before the first failure).
    QString GetErrorText() const;
    QString GetErrorDesc() const;
    int GetErrorLine() const;

private:
    struct ParseState;
    struct Name;
    class NameCache;
    class NodeSink;
    class VariantSink;
    enum NodeType { NullNode, ObjectNode, ArrayNode, StringNode, IntegerNode, FloatNode, BooleanNode };

    // One pass over the text, telling the sink each value as it is read.
    template <class Sink>
    bool Read(QByteArray &json, Sink &sink, bool isUtf8);
    template <class Sink>
    static bool ParseJsonText(ParseState &s, Sink &sink);
    template <class Sink>
    static bool ParseToken(ParseState &s, Sink &sink);
    template <class Sink>
    static bool OpenContainer(ParseState &s, Sink &sink, NodeType type);
    template <class Sink>
    static bool CloseContainer(ParseState &s, Sink &sink, NodeType type);
    template <class Sink>
    static bool ParseString(ParseState &s, Sink &sink);
    template <class Sink>
    static bool ParseIdentifier(ParseState &s, Sink &sink);
    template <class Sink>
    static bool ParseNumber(ParseState &s, Sink &sink);
    void SetError(const ParseState &s, bool isUtf8);

    static bool Unescape(ParseState &s, char *&out, const char *stringStart, int lineFeedsAtStart);
    static bool UnescapeCodePoint(ParseState &s, char *&out);
    static void SkipWhiteSpace(ParseState &s);
    static bool Fail(ParseState &s, const char *pos, const char *desc);
    static bool Fail(ParseState &s, const char *pos, const char *desc, int lineFeeds);
    static int NameLength(const Node *node);
    static QVariant JsonValueToVariant(const Node *node, NameCache &names);
    static QVariant ObjectToVariant(const Node *node, NameCache &names);
    static QVariant ArrayToVariant(const Node *node, NameCache &names);
    static QVariantMap MembersToMap(NameCache &names, size_t first);
    static QVariantList MembersToList(std::vector<std::pair<QString, QVariant>> &members, size_t first);
    static QVariant ScalarToVariant(const Node *node, bool isUtf8);

    QString m_errorText;
    QString m_errorDesc;
    int m_errorLine = 0;
    JsonBlockAllocator m_allocator;
};

} // namespace utils
} // namespace Zentrova
