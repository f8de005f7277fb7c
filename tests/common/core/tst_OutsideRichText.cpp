/*
 * Feeds markup from outside through OutsideRichText and checks that nothing in the result makes a
 * text document load a picture or a style sheet. ShownDocument stands in for the document behind a
 * label: it lays the markup out and counts load requests and picture fragments. The table of rows
 * pairs each input with the text a reader should see and, where there is one, the link that must
 * survive. Further tests cover markup that needs no change, a real QLabel and tool tips.
 */
#include "common/core/ui/OutsideRichText.h"

#include "support/PictureBytes.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using Zentrova::core::ui::OutsideRichText;

namespace {

// Shows markup as a label's document would, laid out, and counts what it
// asks to load and the pictures it holds.
class ShownDocument : public QTextDocument
{
public:
    explicit ShownDocument(const QString &html)
    {
        // Style sheets are asked for while the markup is parsed and pictures when it is laid out,
        // so both steps run here, and documentSize() forces the layout to finish. The counter is
        // already set to 0 and the override already active, since members and base are built
        // before this body runs.
        setHtml(html);
        setTextWidth(400);
        documentLayout()->documentSize();
    }

    int Loads() const { return m_loads; }

    int Pictures() const
    {
        // Pictures sit in the text as characters with an image format. Equal ones side by side can
        // share one fragment and count once, which is enough for callers that expect 0.
        int pictures = 0;
        for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                pictures += it.fragment().charFormat().isImageFormat() ? 1 : 0;
        }
        return pictures;
    }

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        ++m_loads;
        // The request still goes to the base class, so counting does not change what the document
        // shows.
        return QTextDocument::loadResource(type, name);
    }

private:
    int m_loads = 0;
};

} // namespace

class tst_OutsideRichText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesGiveWayToANote_data();
    void picturesGiveWayToANote();
    void markupWithoutPicturesComesBackAsItCame();
    void labelShowsTheNote();
    void toolTipOfMarkupIsEscaped_data();
    void toolTipOfMarkupIsEscaped();

private:
    // The folder is deleted with the test object, so the picture stays on disk for all the tests.
    // initTestCase() sets the path before the row tables use it.
    QTemporaryDir m_folder;
    QString m_pictureFile;
};

void tst_OutsideRichText::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_pictureFile = m_folder.filePath(QStringLiteral("white.png"));
    QFile file(m_pictureFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(Zentrova::test::WhitePng(64)) > 0);
}

void tst_OutsideRichText::picturesGiveWayToANote_data()
{
    QTest::addColumn<QString>("outside");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("link");

    const QString note = OutsideRichText::PictureNote();
    const QString data = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Zentrova::test::WhitePng(64).toBase64());
    const QString file = QUrl::fromLocalFile(m_pictureFile).toString();
    QTest::newRow("data: picture") << QStringLiteral("<p>a<img src=\"%1\">b</p>").arg(data) << "a" + note + "b"
                                   << QString();
    QTest::newRow("file picture") << QStringLiteral("<p>a<img src=\"%1\"></p>").arg(file) << "a" + note << QString();
    QTest::newRow("file picture by bare path") << QStringLiteral("<p>a<img src=\"%1\"></p>").arg(m_pictureFile)
                                               << "a" + note << QString();
    QTest::newRow("resource picture") << QStringLiteral("<p>a<img src=\"qrc:/images/logo.png\"><img src=\":/images/logo.png\"></p>")
                                      << "a" + note + note << QString();
    QTest::newRow("remote picture") << QStringLiteral("<p><img src=\"http://127.0.0.1:1/a.png\" width=9000 height=9000></p>")
                                    << note << QString();
    // The prefix "data:image/png;base64," is 22 characters long, so mid(22) leaves the bare base64
    // text. "&#100;" stands for "d", which means the scheme reads as "data" only after the
    // reference is decoded.
    QTest::newRow("upper case, character reference")
        << QStringLiteral("<P>a<IMG SRC=\"&#100;ata:image/png;base64,%1\"></P>").arg(data.mid(22)) << "a" + note
        << QString();
    // Two equal pictures in a row must give two notes, so neighbours may not be merged into one.
    QTest::newRow("two alike side by side") << QStringLiteral("<p><img src=\"%1\"><img src=\"%1\">c</p>").arg(file)
                                            << note + note + "c" << QString();
    QTest::newRow("picture in a link in a table")
        << QStringLiteral("<table><tr><td><a href=\"https://shop.example/x\"><img src=\"%1\">详情</a></td></tr></table>")
               .arg(file)
        << note + QStringLiteral("详情") << QStringLiteral("https://shop.example/x");
    // Backgrounds and style sheets are dropped without a note: the expected text is just "t", and
    // the load count shows that the reference is gone.
    QTest::newRow("table background by file")
        << QStringLiteral("<table background=\"%1\"><tr><td>t</td></tr></table>").arg(file) << "t" << QString();
    QTest::newRow("body background") << QStringLiteral("<body background=\"%1\">t</body>").arg(data) << "t" << QString();
    QTest::newRow("style background") << QStringLiteral("<p style=\"background-image:url(%1)\">t</p>").arg(file)
                                      << "t" << QString();
    QTest::newRow("style sheet by file") << QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>t</p></body></html>").arg(file)
                                         << "t" << QString();
    QTest::newRow("plain text kept") << QStringLiteral("a < b & c") << QStringLiteral("a < b & c") << QString();
    QTest::newRow("markup without pictures kept")
        << QStringLiteral("提示：<br><font color=red>失败</font>") << QStringLiteral("提示：\n失败") << QString();
    QTest::newRow("link kept") << QStringLiteral("<a href=\"https://shop.example/d\">详细信息 &gt;</a>")
                               << QStringLiteral("详细信息 >") << QStringLiteral("https://shop.example/d");
}

// What the label gets loads nothing when shown, and holds the text with a
// note for each picture.
void tst_OutsideRichText::picturesGiveWayToANote()
{
    QFETCH(QString, outside);
    QFETCH(QString, shown);
    QFETCH(QString, link);
    const QString html = OutsideRichText::Html(outside);
    const ShownDocument document(html);
    QCOMPARE(document.Loads(), 0);
    QCOMPARE(document.Pictures(), 0);
    // Line breaks and spaces are taken out of both sides, so "提示：\n失败" compares as "提示：失败" and
    // breaks added by tables or paragraphs do not matter.
    QCOMPARE(document.toPlainText().simplified().remove(QLatin1Char(' ')), shown.simplified().remove(QLatin1Char(' ')));
    if (!link.isEmpty())
        QVERIFY2(html.contains(QStringLiteral("href=\"%1\"").arg(link)), qPrintable(html));
}

void tst_OutsideRichText::markupWithoutPicturesComesBackAsItCame()
{
    const QString markup = QStringLiteral("<p>出库<b>完成</b><a href=\"https://shop.example/\">详情</a></p>");
    // The string must be identical, not merely look the same: passing it through a document and
    // back would add Qt's own header and styles.
    QCOMPARE(OutsideRichText::Html(markup), markup);
}

void tst_OutsideRichText::labelShowsTheNote()
{
    QLabel label;
    label.setTextFormat(Qt::RichText);
    label.setText(OutsideRichText::Html(QStringLiteral("<p>通知<img src=\"%1\"></p>").arg(m_pictureFile)));
    // Rendering to a pixmap makes the label lay out and paint its text without a window on screen.
    label.grab();
    QVERIFY(label.text().contains(OutsideRichText::PictureNote()));
    QVERIFY(!label.text().contains(QStringLiteral("<img"), Qt::CaseInsensitive));
}

void tst_OutsideRichText::toolTipOfMarkupIsEscaped_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("markup") << QStringLiteral("<img src=\"data:image/png;base64,AAAA\">标题");
    QTest::newRow("plain") << QStringLiteral("标题 a<b");
}

// A tool tip shows the characters of the text, markup or not.
void tst_OutsideRichText::toolTipOfMarkupIsEscaped()
{
    QFETCH(QString, plain);
    const QString tip = OutsideRichText::ToolTip(plain);
    // Qt uses this same test to decide whether a tool tip is markup. A tip taken as plain text
    // must equal the input; one taken as markup must, once parsed, show exactly the input's
    // characters, tags included, and hold no picture.
    if (!Qt::mightBeRichText(tip)) {
        QCOMPARE(tip, plain);
        return;
    }
    const ShownDocument document(tip);
    QCOMPARE(document.Pictures(), 0);
    QCOMPARE(document.toPlainText(), plain);
}

QTEST_MAIN(tst_OutsideRichText)
#include "tst_OutsideRichText.moc"
