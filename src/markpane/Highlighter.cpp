/*
 * Colours HTML source line by line with a state machine. highlightBlock takes up the state the
 * previous line ended in, lets Step run the scanner for the current state until the line is used
 * up, and stores the final state for the next line. Each scanner gets a position, colours its run,
 * may change the state and returns where to go on. That is how a comment or a tag can span several
 * lines.
 */
#include "markpane/Highlighter.h"

namespace {

int SkipHighlightSpaces(const QString &text, int pos, const QString &alsoSkipped = QString())
{
    while (pos < text.size() && (text.at(pos).isSpace() || alsoSkipped.contains(text.at(pos))))
        ++pos;
    return pos;
}

// The first position from pos holding one of the characters, or the text's end.
int FindHighlightStop(const QString &text, int pos, const QString &stops, bool stopAtSpace)
{
    while (pos < text.size() && !stops.contains(text.at(pos)) && !(stopAtSpace && text.at(pos).isSpace()))
        ++pos;
    return pos;
}

} // namespace

Highlighter::Highlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
    // Colours are looked up by construct and not by state, so single-quoted, double-quoted and
    // bare values share one entry.
    m_colors.insert(DocType, QColor(192, 192, 192));
    m_colors.insert(Entity, QColor(128, 128, 128));
    m_colors.insert(Tag, QColor(136, 18, 128));
    m_colors.insert(Comment, QColor(35, 110, 37));
    m_colors.insert(AttributeName, QColor(153, 69, 0));
    m_colors.insert(AttributeValue, QColor(36, 36, 170));
}

Highlighter::~Highlighter() = default;

void Highlighter::highlightBlock(const QString &text)
{
    int state = previousBlockState();
    // The first line has no predecessor and gets -1, which is read as plain text, like any number
    // outside the known states.
    if (state < DocTypeState || state > AttributeValueState)
        state = TextState;
    int pos = 0;
    // A scanner may return the position it was given, but only after changing the state. A new
    // scanner has to keep to this, or the loop would not end.
    while (pos < text.size())
        pos = Step(text, pos, state);
    // Qt highlights the following line again when this value changes, so closing a comment
    // recolours the lines below it. An empty line skips the loop and passes the state on.
    setCurrentBlockState(state);
}

int Highlighter::Step(const QString &text, int pos, int &state)
{
    switch (state) {
    case DocTypeState: return ScanUpTo(text, pos, QStringLiteral(">"), DocType, state);
    case CommentState: return ScanUpTo(text, pos, QStringLiteral("-->"), Comment, state);
    case TagStartState: return ScanTagStart(text, pos, state);
    case TagNameState: return ScanTagName(text, pos, state);
    case InsideTagState: return ScanInsideTag(text, pos, state);
    case AttributeNameState: return ScanAttributeName(text, pos, state);
    case SingleQuotedState: return ScanQuotedValue(text, pos, QLatin1Char('\''), state);
    case DoubleQuotedState: return ScanQuotedValue(text, pos, QLatin1Char('"'), state);
    case AttributeValueState: return ScanAttributeValue(text, pos, state);
    default: return ScanText(text, pos, state);
    }
}

void Highlighter::Colour(int start, int end, Construct construct)
{
    setFormat(start, end - start, m_colors.value(construct));
}

int Highlighter::ScanText(const QString &text, int pos, int &state)
{
    for (; pos < text.size(); ++pos) {
        if (text.at(pos) == QLatin1Char('<')) {
            // Comment and doctype openings are tested before the general case, which takes any
            // other "<" as a tag. The position returned is still that of "<", so the next scanner
            // colours it with its own run.
            if (text.midRef(pos, 4) == QLatin1String("<!--"))
                state = CommentState;
            else if (text.mid(pos, 9).toUpper() == QLatin1String("<!DOCTYPE"))
                state = DocTypeState;
            else
                state = TagStartState;
            return pos;
        }
        if (text.at(pos) == QLatin1Char('&')) {
            const int semicolon = text.indexOf(QLatin1Char(';'), pos);
            // Without a semicolon the rest of the line counts as the entity.
            const int end = semicolon < 0 ? text.size() : semicolon + 1;
            Colour(pos, end, Entity);
            // The loop's own increment makes up for the one subtracted: in "a &lt; b" the entity
            // covers 2 to 5, pos becomes 5 and the scan goes on at 6.
            pos = end - 1;
        }
    }
    return pos;
}

// A run up to and including end returns to text; without end the run fills
// the line and the state stays.
int Highlighter::ScanUpTo(const QString &text, int pos, const QString &end, Construct construct, int &state)
{
    // After a line that opened a comment, "b --> c" is found at 2 and coloured up to position 5;
    // the rest is scanned as text.
    const int found = text.indexOf(end, pos);
    if (found < 0) {
        Colour(pos, text.size(), construct);
        return text.size();
    }
    Colour(pos, found + end.size(), construct);
    state = TextState;
    return found + end.size();
}

int Highlighter::ScanTagStart(const QString &text, int pos, int &state)
{
    pos = SkipHighlightSpaces(text, pos);
    if (pos >= text.size())
        return pos;
    if (text.at(pos) == QLatin1Char('>')) {
        state = TextState;
        return pos + 1;
    }
    state = TagNameState;
    return pos;
}

int Highlighter::ScanTagName(const QString &text, int pos, int &state)
{
    // The run starts at "<", so "<b>" is coloured whole, while in "<a href" only "<a" is, and the
    // space is left to ScanInsideTag.
    const int stop = FindHighlightStop(text, pos, QStringLiteral(">"), true);
    if (stop >= text.size()) {
        Colour(pos, stop, Tag);
        return stop;
    }
    if (text.at(stop) == QLatin1Char('>')) {
        Colour(pos, stop + 1, Tag);
        state = TextState;
        return stop + 1;
    }
    Colour(pos, stop, Tag);
    state = InsideTagState;
    return stop;
}

int Highlighter::ScanInsideTag(const QString &text, int pos, int &state)
{
    // Slashes are skipped like spaces, so the end of "<br />" is not taken for an attribute name.
    pos = SkipHighlightSpaces(text, pos, QStringLiteral("/"));
    if (pos >= text.size())
        return pos;
    if (text.at(pos) == QLatin1Char('>')) {
        state = TextState;
        return pos + 1;
    }
    state = AttributeNameState;
    return pos;
}

int Highlighter::ScanAttributeName(const QString &text, int pos, int &state)
{
    // Spaces do not end a name: "disabled checked>" is coloured as one run, including the ">" that
    // ends it.
    const int stop = FindHighlightStop(text, pos, QStringLiteral("=>/"), false);
    if (stop >= text.size()) {
        Colour(pos, stop, AttributeName);
        return stop;
    }
    Colour(pos, stop + 1, AttributeName);
    const QChar ending = text.at(stop);
    // The ending character is already consumed, so the state alone tells the next scanner what it
    // was.
    state = ending == QLatin1Char('=') ? AttributeValueState
            : ending == QLatin1Char('>') ? TextState
                                         : InsideTagState;
    return stop + 1;
}

int Highlighter::ScanAttributeValue(const QString &text, int pos, int &state)
{
    pos = SkipHighlightSpaces(text, pos);
    state = InsideTagState;
    if (pos >= text.size())
        return pos;
    if (text.at(pos) == QLatin1Char('\'') || text.at(pos) == QLatin1Char('"')) {
        state = text.at(pos) == QLatin1Char('\'') ? SingleQuotedState : DoubleQuotedState;
        // The opening quote is stepped over here; otherwise ScanQuotedValue would find it at once
        // and take it for the closing one.
        return pos + 1;
    }
    // The stop character is not consumed, so ScanInsideTag sees the ">" and ends the tag. For an
    // empty value, as in "a=>", the run has length zero.
    const int stop = FindHighlightStop(text, pos, QStringLiteral(">/"), true);
    Colour(pos, stop, AttributeValue);
    return stop;
}

int Highlighter::ScanQuotedValue(const QString &text, int pos, QChar quote, int &state)
{
    const int closing = text.indexOf(quote, pos);
    // The closing quote belongs to the coloured run, hence the one added.
    const int end = closing < 0 ? text.size() : closing + 1;
    Colour(pos, end, AttributeValue);
    state = InsideTagState;
    return end;
}
