#pragma once

#include <QColor>
#include <QHash>
#include <QSyntaxHighlighter>

// Colours the HTML of the editor's source view: a scanner over one line whose
// state passes on to the next line, so comments and tags may span lines.
class Highlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // What a coloured run is.
    enum Construct { DocType = 0, Entity, Tag, Comment, AttributeName, AttributeValue };
    // The scanner's state, kept as each block's state.
    enum State {
        TextState = -1,
        DocTypeState = 0,
        CommentState,
        TagStartState,
        TagNameState,
        InsideTagState,
        AttributeNameState,
        SingleQuotedState,
        DoubleQuotedState,
        AttributeValueState
    };

    explicit Highlighter(QTextDocument *document);
    ~Highlighter() override;

protected:
    void highlightBlock(const QString &text) override;

private:
    // Each step starts at pos, may colour a run, sets state and returns the
    // position behind what it consumed.
    int ScanText(const QString &text, int pos, int &state);
    int ScanUpTo(const QString &text, int pos, const QString &end, Construct construct, int &state);
    int ScanTagStart(const QString &text, int pos, int &state);
    int ScanTagName(const QString &text, int pos, int &state);
    int ScanInsideTag(const QString &text, int pos, int &state);
    int ScanAttributeName(const QString &text, int pos, int &state);
    int ScanAttributeValue(const QString &text, int pos, int &state);
    int ScanQuotedValue(const QString &text, int pos, QChar quote, int &state);
    int Step(const QString &text, int pos, int &state);
    void Colour(int start, int end, Construct construct);

    QHash<int, QColor> m_colors;
};
