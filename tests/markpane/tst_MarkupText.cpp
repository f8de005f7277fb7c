/*
 * Pins down, character by character, the HTML, script and CSS strings that the markup functions
 * build from plain values. Most tests take their rows from the matching _data slot, fill a style
 * structure or pass the values straight in, and compare the whole result. Attribute order, spacing
 * and escaping are therefore part of what is checked, and a harmless-looking change in any of them
 * fails here.
 */
#include "markpane/IMAGE_STYLE.h"
#include "markpane/MarkupText.h"
#include "markpane/TABLE_STYLE.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace Zentrova::markpane;

// QtTest runs a slot once for each row that its _data slot adds, and each QFETCH name must match a
// column declared there.
class tst_MarkupText : public QObject
{
    Q_OBJECT

private slots:
    void bodyContentDropsTheRest_data();
    void bodyContentDropsTheRest();
    void linkMarkupQuotesAndEscapes_data();
    void linkMarkupQuotesAndEscapes();
    void imageMarkupUsesFileUrls();
    void imageMarkupAttributes_data();
    void imageMarkupAttributes();
    void tableMarkup_data();
    void tableMarkup();
    void hugeTableStopsPastTheLimit();
    void commandScriptsQuoteTheirValues();
    void fontFamiliesBecomeCssStrings();
};

void tst_MarkupText::bodyContentDropsTheRest_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("body");
    QTest::newRow("page") << QStringLiteral("<html><head><title>t</title></head><body><p>x</p></body></html>")
                          << QStringLiteral("<p>x</p>");
    QTest::newRow("capitals and attributes") << QStringLiteral("<HTML><BODY class=\"c\" bgcolor=red>y</BODY></HTML>")
                                             << QStringLiteral("y");
    QTest::newRow("empty body") << QStringLiteral("<html><head></head><body></body></html>") << QString();
    // Without a body tag, the expected result is what follows the closing bracket, so plain text
    // holding a > loses its start.
    QTest::newRow("no body at all") << QStringLiteral("abcd>ef") << QStringLiteral("ef");
}

void tst_MarkupText::bodyContentDropsTheRest()
{
    QFETCH(QString, html);
    QFETCH(QString, body);
    QCOMPARE(BodyContent(html), body);
}

void tst_MarkupText::linkMarkupQuotesAndEscapes_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("markup");
    // Mode 0 writes no target attribute at all, while 1, 2 and 3 give _blank, _self and _parent.
    QTest::newRow("default") << "http://a.cn/x" << 0 << "T" << "<a href=\"http://a.cn/x\">T</a>";
    QTest::newRow("new window") << "http://a.cn/x" << 1 << "T" << "<a href=\"http://a.cn/x\" target=\"_blank\">T</a>";
    QTest::newRow("same window") << "u" << 2 << "T" << "<a href=\"u\" target=\"_self\">T</a>";
    QTest::newRow("parent window") << "u" << 3 << "T" << "<a href=\"u\" target=\"_parent\">T</a>";
    QTest::newRow("quotes and markup")
        << "http://a.cn/?q=\"x\"&b=1" << 0 << "<b>看</b> & 1"
        << "<a href=\"http://a.cn/?q=&quot;x&quot;&amp;b=1\">&lt;b&gt;看&lt;/b&gt; &amp; 1</a>";
    // Guards against filling a template with chained arg() calls: a url of %1 put in by the first
    // call would be taken as a place marker by the second, and the text would land inside href.
    QTest::newRow("percent signs stay") << "%1" << 0 << "%2" << "<a href=\"%1\">%2</a>";
}

void tst_MarkupText::linkMarkupQuotesAndEscapes()
{
    QFETCH(QString, url);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, markup);
    QCOMPARE(LinkMarkup(url, mode, text), markup);
}

// A local path is turned into a file URL, and the style passed in is changed too: afterwards its
// src holds that URL instead of the path.
void tst_MarkupText::imageMarkupUsesFileUrls()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a b&c.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    IMAGE_STYLE style;
    style.src = path;
    style.width = 100;
    const QString url = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
    QVERIFY(url.startsWith(QLatin1String("file:///")));
    QVERIFY(url.endsWith(QLatin1String("/a%20b&c.jpg")));
    // Two encodings stack up here: the URL step turns the space into %20 but keeps the &, which
    // then becomes &amp; in the attribute. The replacement works on a copy because url is compared
    // unescaped below.
    QCOMPARE(ImageMarkup(style), QStringLiteral("<img src=\"%1\" width=\"100\" /><br>").arg(QString(url).replace('&', "&amp;")));
    QCOMPARE(style.src, url);
}

void tst_MarkupText::imageMarkupAttributes_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("markup");
    const QString head = QStringLiteral("<img src=\"http://a.cn/p.png\"");
    // Align 0 and an empty alt leave their attributes out. The vspace of -1 set in the test leaves
    // no trace in any row either, whereas border and hspace are written with their values.
    QTest::newRow("default") << 0 << QString() << head + " border=\"2\" hspace=\"4\" /><br>";
    QTest::newRow("left") << 1 << QString() << head + " align=\"left\" border=\"2\" hspace=\"4\" /><br>";
    QTest::newRow("right") << 2 << QString() << head + " align=\"right\" border=\"2\" hspace=\"4\" /><br>";
    QTest::newRow("bottom") << 6 << QString() << head + " align=\"bottom\" border=\"2\" hspace=\"4\" /><br>";
    QTest::newRow("alt with spaces") << 3 << QStringLiteral("新 品 \"x\"")
                                     << head + " alt=\"新 品 &quot;x&quot;\" align=\"top\" border=\"2\" hspace=\"4\" /><br>";
}

void tst_MarkupText::imageMarkupAttributes()
{
    QFETCH(int, align);
    QFETCH(QString, alt);
    QFETCH(QString, markup);
    IMAGE_STYLE style;
    style.src = QStringLiteral("http://a.cn/p.png");
    style.alt = alt;
    style.align = align;
    style.border = 2;
    style.hspace = 4;
    style.vspace = -1;
    QCOMPARE(ImageMarkup(style), markup);
}

void tst_MarkupText::tableMarkup_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("markup");
    const QString row = QStringLiteral("<tr><td>&nbsp;</td><td>&nbsp;</td></tr>");
    QTest::newRow("presets") << 3 << 200 << QString()
                             << "<table width=\"200\" border=\"1\" cellspacing=\"1\" cellpadding=\"1\">" + row + row + row
                                    + "</table>";
    // A width is written only when positive: 200 appears in the row above, while 0 here and -5
    // below drop the attribute. No rows still gives a complete, empty table element.
    QTest::newRow("no rows") << 0 << 0 << QString()
                             << "<table border=\"1\" cellspacing=\"1\" cellpadding=\"1\"></table>";
    QTest::newRow("caption") << 1 << -5 << QStringLiteral("<价格>")
                             << "<table border=\"1\" cellspacing=\"1\" cellpadding=\"1\"><caption>&lt;价格&gt;</caption>"
                                    + row + "</table>";
}

void tst_MarkupText::tableMarkup()
{
    QFETCH(int, rows);
    QFETCH(int, width);
    QFETCH(QString, caption);
    QFETCH(QString, markup);
    TABLE_STYLE style;
    style.rows = rows;
    style.columns = 2;
    style.width = width;
    style.border = 1;
    style.cellspacing = 1;
    style.cellpadding = 1;
    style.align = 1;
    style.caption = caption;
    QCOMPARE(TableMarkup(style), markup);
}

// Building must stop inside a row, not just between rows. One cell takes 15 characters, so a
// single row of 99999 cells would run to about 1.5 million, far more than the 100 characters of
// overshoot allowed here. The open row and table are still closed, so the cut result stays well
// formed.
void tst_MarkupText::hugeTableStopsPastTheLimit()
{
    TABLE_STYLE style;
    style.rows = 99999;
    style.columns = 99999;
    const QString markup = TableMarkup(style);
    QVERIFY(markup.size() > kDescriptionLimit);
    QVERIFY(markup.size() < kDescriptionLimit + 100);
    QVERIFY(markup.endsWith(QLatin1String("</td></tr></table>")));
}

void tst_MarkupText::commandScriptsQuoteTheirValues()
{
    // A command without a value passes the bare word null, not a quoted string.
    QCOMPARE(EditCommandScript(QStringLiteral("bold")), QStringLiteral("document.execCommand(\"bold\", false, null)"));
    // The value holds quotes that would end the string literal early and let the rest run as
    // script. Each one must come out with a backslash before it, so that the whole value stays one
    // argument.
    QCOMPARE(EditCommandScript(QStringLiteral("fontName"), QStringLiteral("A\"); alert(1); (\"")),
             QStringLiteral("document.execCommand(\"fontName\", false, \"A\\\"); alert(1); (\\\"\")"));
}

void tst_MarkupText::fontFamiliesBecomeCssStrings()
{
    QCOMPARE(CssFontFamily(QStringLiteral("Noto Sans CJK SC")), QStringLiteral("\"Noto Sans CJK SC\""));
    // Both the quote and the backslash are escaped, each exactly once. Escaping quotes first and
    // backslashes second would double the backslash just added, and the quote would close the
    // string again.
    QCOMPARE(CssFontFamily(QStringLiteral("A\"B\\C")), QStringLiteral("\"A\\\"B\\\\C\""));
}

// Only strings are built here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_MarkupText)
#include "tst_MarkupText.moc"
