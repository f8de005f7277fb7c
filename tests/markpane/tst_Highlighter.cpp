/*
 * Checks which parts of an HTML text the highlighter colours, and as what. A highlighter is
 * attached to an empty document, the text is set, and the format ranges in the layout of each
 * block are turned back into strings such as 0:tag:<b>, which are compared with the expected list.
 * No event loop runs between the change and the comparison, so the colouring has to happen within
 * the change itself.
 */
#include "markpane/Highlighter.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

// The colours here must equal the highlighter's own. An unknown colour comes back as a question
// mark and its hex name, so a failed comparison shows which colour was found.
QString KindOf(const QColor &colour)
{
    static const QHash<QRgb, QString> kinds = {
        {QColor(192, 192, 192).rgb(), QStringLiteral("doctype")},
        {QColor(128, 128, 128).rgb(), QStringLiteral("entity")},
        {QColor(136, 18, 128).rgb(), QStringLiteral("tag")},
        {QColor(35, 110, 37).rgb(), QStringLiteral("comment")},
        {QColor(153, 69, 0).rgb(), QStringLiteral("name")},
        {QColor(36, 36, 170).rgb(), QStringLiteral("value")},
    };
    return kinds.value(colour.rgb(), QStringLiteral("?") + colour.name());
}

// "<line>:<kind>:<text>" for every coloured run of the document.
QStringList ColouredRuns(const QTextDocument &document)
{
    QStringList runs;
    int line = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++line) {
        // These are the ranges laid over the block by the highlighter; text it leaves uncoloured
        // has no range and so gives no run.
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            runs << QStringLiteral("%1:%2:%3")
                        .arg(line)
                        .arg(KindOf(range.format.foreground().color()), block.text().mid(range.start, range.length));
        }
    }
    return runs;
}

} // namespace

class tst_Highlighter : public QObject
{
    Q_OBJECT

private slots:
    void coloursRunsByKind_data();
    void coloursRunsByKind();
    void changedLineRecoloursFollowingLines();
};

void tst_Highlighter::coloursRunsByKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("tags around text") << QStringLiteral("<b>x</b>")
                                      << QStringList{"0:tag:<b>", "0:tag:</b>"};
    QTest::newRow("attribute without value") << QStringLiteral("<td nowrap>x")
                                             << QStringList{"0:tag:<td", "0:name:nowrap>"};
    // The opening quote falls in no run, the closing quote belongs to the value, and the final
    // bracket stays uncoloured.
    QTest::newRow("double-quoted value") << QStringLiteral("<img src=\"a.png\">")
                                         << QStringList{"0:tag:<img", "0:name:src=", "0:value:a.png\""};
    QTest::newRow("single-quoted value") << QStringLiteral("<img src='a.png'/>")
                                         << QStringList{"0:tag:<img", "0:name:src=", "0:value:a.png'"};
    QTest::newRow("unquoted value") << QStringLiteral("<a href=x.html>")
                                    << QStringList{"0:tag:<a", "0:name:href=", "0:value:x.html"};
    QTest::newRow("entity") << QStringLiteral("a&nbsp;b") << QStringList{"0:entity:&nbsp;"};
    // With no semicolon to end it, the entity run goes on to the end of the line.
    QTest::newRow("ampersand without semicolon") << QStringLiteral("a & b") << QStringList{"0:entity:& b"};
    QTest::newRow("comment over three lines")
        << QStringLiteral("x<!-- a\nb\nc -->y<i>")
        << QStringList{"0:comment:<!-- a", "1:comment:b", "2:comment:c -->", "2:tag:<i>"};
    QTest::newRow("lower-case doctype") << QStringLiteral("<!doctype html>")
                                        << QStringList{"0:doctype:<!doctype html>"};
    // The value stops at the line's end although its quote is still open. The next line goes on
    // inside the tag, so everything up to the equals sign counts as a name.
    QTest::newRow("unclosed quoted value")
        << QStringLiteral("<img alt=\"a b\nc\" src=x>z")
        << QStringList{"0:tag:<img", "0:name:alt=", "0:value:a b", "1:name:c\" src=", "1:value:x"};
    QTest::newRow("tag over two lines") << QStringLiteral("<table \nborder=1>")
                                        << QStringList{"0:tag:<table", "1:name:border=", "1:value:1"};
}

void tst_Highlighter::coloursRunsByKind()
{
    QFETCH(QString, text);
    QFETCH(QStringList, runs);
    QTextDocument document;
    // A document reports its changes once it has a layout, as the source view's has.
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    new Highlighter(&document);
    document.setPlainText(text);
    QCOMPARE(ColouredRuns(document), runs);
}

void tst_Highlighter::changedLineRecoloursFollowingLines()
{
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    new Highlighter(&document);
    document.setPlainText(QStringLiteral("<p>\n<b>x</b>"));
    QCOMPARE(ColouredRuns(document), (QStringList{"0:tag:<p>", "1:tag:<b>", "1:tag:</b>"}));

    QTextCursor cursor(&document);
    // The cursor starts at position 0, so this opens a comment that is never closed. The second
    // line's text stays the same, yet its two tag runs must become one comment run.
    cursor.insertText(QStringLiteral("<!-- "));
    QCOMPARE(ColouredRuns(document), (QStringList{"0:comment:<!-- <p>", "1:comment:<b>x</b>"}));
}

QTEST_MAIN(tst_Highlighter)
#include "tst_Highlighter.moc"
