/*
 * Runs pages against a local fake server and checks which pictures, scripts and fonts reach the
 * web engine through GatedWebPage. The server is filled once with sound, mislabelled, oversized
 * and falsely claiming content, and the tests then load small pages that refer to those paths.
 * Results are read from outside: red pixels in a rendering, widths of elements, values of scripts,
 * replies of the page's network manager and the count of PictureRefused. Most pages also hold a
 * plain character or a known good resource, which tells a blocked item from a page that failed to
 * load.
 */
#include "support/FakeHttpServer.h"
#include "support/FontBytes.h"
#include "support/PictureBytes.h"
#include "webpictures/GatedWebPage.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QRawFont>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

using Zentrova::test::FakeHttpResponse;
using Zentrova::webpictures::GatedWebPage;

namespace {

QByteArray Encoded(const QImage &picture, const char *format)
{
    // The buffer writes straight into this array, which therefore has to be declared first and
    // outlive it. A failed save would leave it without a usable picture.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QByteArray Red(int width, int height, const char *format)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return Encoded(picture, format);
}

// A JPEG of 16 × 16 whose frame header claims 20000 × 20000.
QByteArray ClaimingJpeg()
{
    QByteArray jpeg = Red(16, 16, "JPG");
    // Behind the marker FF C0 come two bytes of length and one of precision, so height and width
    // start at offset 5, two bytes each. 4E 20 is 20000 in big-endian order. The compressed data
    // stay those of the small picture.
    jpeg.replace(jpeg.indexOf("\xFF\xC0") + 5, 4, QByteArray("\x4E\x20\x4E\x20", 4));
    return jpeg;
}

// A reply of that type, none when empty.
FakeHttpResponse Served(const QByteArray &body, const QByteArray &type)
{
    FakeHttpResponse response;
    response.body = body;
    if (!type.isEmpty())
        response.SetHeader("Content-Type", type);
    return response;
}

const QByteArray kRedDrawing("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\">"
                             "<rect width=\"300\" height=\"300\" fill=\"red\"/></svg>");

// The tables of the system's monospace font, as a page would serve them.
Zentrova::test::FontTables MonospaceTables()
{
    QFont monospace(QStringLiteral("monospace"));
    // The hint lets Qt choose another fixed-width font where the family name finds none.
    monospace.setStyleHint(QFont::Monospace);
    const QRawFont font = QRawFont::fromFont(monospace);
    Zentrova::test::FontTables tables;
    // The tags stand in ascending byte order, the order an sfnt directory uses.
    for (const char *tag : {"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"}) {
        const QByteArray table = font.fontTable(tag);
        // A font need not have all of these: one with CFF outlines has no glyf or loca. Absent
        // tables are left out instead of being listed with no content.
        if (!table.isEmpty())
            tables.append({QByteArray(tag), table});
    }
    return tables;
}

// Tells whether a red picture was really drawn, by painting the page and sampling it. Looking at
// every third pixel is enough: even a picture of 16 × 16 covers at least five samples in each
// direction.
bool HasRed(QWebPage *page)
{
    // The size is set before rendering so that the layout and the canvas cover the same area.
    // Anything placed beyond 900 × 900 would go unseen.
    page->setViewportSize(QSize(900, 900));
    QImage canvas(page->viewportSize(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    page->mainFrame()->render(&painter);
    // Painting ends before the pixels are read.
    painter.end();
    for (int y = 0; y < canvas.height(); y += 3) {
        for (int x = 0; x < canvas.width(); x += 3) {
            const QColor colour(canvas.pixel(x, y));
            // The margins let through the slight colour shifts of JPEG, while white fails on green
            // and blue.
            if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
                return true;
        }
    }
    return false;
}

} // namespace

// A page of outside content as the marketplace's pages use it: pictures
// only through the gate, whatever the server calls them.
class tst_GatedWebPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the data functions too, which matters to the font rows: they ask the server for
    // addresses while they are being built.
    void initTestCase();
    void picturesPassTheGate_data();
    void picturesPassTheGate();
    void documentsAtEngineDecodedAddressesAreNotShown_data();
    void documentsAtEngineDecodedAddressesAreNotShown();
    void pageGetsTheCheckedCopy_data();
    void pageGetsTheCheckedCopy();
    void scriptsRunWhateverTheirFirstBytes_data();
    void scriptsRunWhateverTheirFirstBytes();
    void fontsWithinWhatTheyClaim_data();
    void fontsWithinWhatTheyClaim();
    void markupGivenCarriesThePolicy_data();
    void markupGivenCarriesThePolicy();
    void framesShowAPictureOnlyAsItsCopy_data();
    void framesShowAPictureOnlyAsItsCopy();

private:
    // Loads markup as a page of the server; true once it finished.
    bool LoadPage(GatedWebPage *page, const QString &markup);

    // Shared by all tests, so routes added by one stay for the next. Pages are created afresh in
    // each test and keep nothing between rows.
    Zentrova::test::FakeHttpServer m_server;
};

void tst_GatedWebPage::initTestCase()
{
    QVERIFY(m_server.Listen());
    const QByteArray png = Red(40, 30, "PNG");
    m_server.Route("GET", QStringLiteral("/red.png"),
                   FakeHttpResponse::Text(png).SetHeader("Content-Type", "image/png"));
    // The Html helper makes the declared type disagree with the bytes, so a gate that went by the
    // header would miss these pictures.
    m_server.Route("GET", QStringLiteral("/red.jpg"), FakeHttpResponse::Html(Red(800, 800, "JPG")));
    m_server.Route("GET", QStringLiteral("/claiming.jpg"), FakeHttpResponse::Html(ClaimingJpeg()));
    // The zeros follow a complete PNG, which a decoder could still draw. Size alone is the reason
    // for refusing it: 9 MiB of padding on top of a tiny picture.
    m_server.Route("GET", QStringLiteral("/large.png"),
                   FakeHttpResponse::Html(png + QByteArray(9 * 1024 * 1024, '\0')));
    m_server.Route("GET", QStringLiteral("/typed.png"), Served(png, "image/png"));
    m_server.Route("GET", QStringLiteral("/untyped.png"), Served(png, ""));
    m_server.Route("GET", QStringLiteral("/typed-claiming.jpg"), Served(ClaimingJpeg(), "image/jpeg"));
    m_server.Route("GET", QStringLiteral("/untyped-claiming.jpg"), Served(ClaimingJpeg(), ""));
    m_server.Route("GET", QStringLiteral("/chunks.png"),
                   Served(Zentrova::test::PngAfterTextChunks(20, 1), "image/png"));
    // Two frames, the second a patch of 10 × 10 at (5, 5). The copy must have the full 30 × 20 of
    // the first.
    m_server.Route("GET", QStringLiteral("/moving.gif"),
                   Served(Zentrova::test::Gif(QSize(30, 20), {QRect(0, 0, 30, 20), QRect(5, 5, 10, 10)}), ""));
    m_server.Route("GET", QStringLiteral("/plain.svg"), Served(kRedDrawing, "text/plain"));
    m_server.Route("GET", QStringLiteral("/octets.svg"), Served(kRedDrawing, "application/octet-stream"));
    // Blank space before the first tag checks that the drawing is recognised even when it does not
    // start at byte 0.
    m_server.Route("GET", QStringLiteral("/untyped.svg"), Served(" \n" + kRedDrawing, ""));
    m_server.Route("GET", QStringLiteral("/typed.svg"), Served(kRedDrawing, "image/svg+xml"));
    const Zentrova::test::FontTables tables = MonospaceTables();
    m_server.Route("GET", QStringLiteral("/font.ttf"), Served(Zentrova::test::Sfnt(tables), "font/ttf"));
    m_server.Route("GET", QStringLiteral("/font.woff"), Served(Zentrova::test::Woff(tables), "font/woff"));
    m_server.Route("GET", QStringLiteral("/claiming.woff"),
                   Served(Zentrova::test::WoffClaiming(1u << 30, 1), "application/font-woff"));
    // Half the file is cut off while the directory at its start stays, so the entries there point
    // past the end of the data.
    QByteArray past = Zentrova::test::Sfnt(tables);
    past.truncate(past.size() / 2);
    m_server.Route("GET", QStringLiteral("/cut.ttf"), Served(past, ""));
}

bool tst_GatedWebPage::LoadPage(GatedWebPage *page, const QString &markup)
{
    // The hash gives different markup a different address, barring a collision, so rows do not
    // load each other's pages. Being served also lets relative sources such as /red.png resolve to
    // this server.
    const QString path = QStringLiteral("/page-%1.html").arg(qHash(markup));
    m_server.Route("GET", path, FakeHttpResponse::Html(markup.toUtf8()));
    // The spy exists before the load starts, so an early signal is not lost. Its argument is not
    // looked at: true means that loading ended, not that it succeeded.
    QSignalSpy finished(page, &QWebPage::loadFinished);
    page->mainFrame()->load(QUrl(m_server.Url(path)));
    return !finished.isEmpty() || finished.wait(10000);
}

// The type the server gives does not decide: the engine decodes by the
// first bytes, and so does the gate's judging.
void tst_GatedWebPage::picturesPassTheGate_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("shown");

    QTest::newRow("PNG as a picture") << "/red.png" << true;
    QTest::newRow("800 x 800 JPEG as a page") << "/red.jpg" << true;
    QTest::newRow("JPEG claiming 20000 x 20000 as a page") << "/claiming.jpg" << false;
    QTest::newRow("PNG past the picture limit") << "/large.png" << false;
    QTest::newRow("SVG as text") << "/plain.svg" << false;
    QTest::newRow("SVG as octets") << "/octets.svg" << false;
    QTest::newRow("SVG without a type") << "/untyped.svg" << false;
    QTest::newRow("SVG as a picture") << "/typed.svg" << false;
}

void tst_GatedWebPage::picturesPassTheGate()
{
    QFETCH(QString, path);
    QFETCH(bool, shown);
    GatedWebPage page;
    // Connected before loading, because a refusal can come while the page is still being loaded.
    QSignalSpy refused(&page, &GatedWebPage::PictureRefused);
    // The path is relative in the markup, yet the refusal is expected to name the full address.
    QVERIFY(LoadPage(&page, QStringLiteral("<p>页</p><img src=\"%1\">").arg(path)));
    QCOMPARE(HasRed(&page), shown);
    // A refusal must be reported once per picture, and a picture that is shown must not be
    // reported at all.
    QCOMPARE(refused.count(), shown ? 0 : 1);
    if (!shown)
        QCOMPARE(refused.first().first().toString(), m_server.Url(path));
}

// A frame or a picture page at an address the engine decodes itself could
// carry no policy.
void tst_GatedWebPage::documentsAtEngineDecodedAddressesAreNotShown_data()
{
    QTest::addColumn<QString>("markup");

    const QString png = QString::fromLatin1(Red(40, 30, "PNG").toBase64());
    // The inner picture is a sound red PNG, so if the frame were shown, the rendering would turn
    // red.
    QTest::newRow("frame of a data: page")
        << QStringLiteral("<iframe src=\"data:text/html,<img src='data:image/png;base64,%1'>\"></iframe>").arg(png);
    QTest::newRow("frame of a data: picture")
        << QStringLiteral("<iframe src=\"data:image/png;base64,%1\"></iframe>").arg(png);
    QTest::newRow("frame of a picture page") << QStringLiteral("<iframe src=\"/claiming.jpg\"></iframe>");
    QTest::newRow("picture") << QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(png);
}

void tst_GatedWebPage::documentsAtEngineDecodedAddressesAreNotShown()
{
    QFETCH(QString, markup);
    GatedWebPage page;
    QVERIFY(LoadPage(&page, QStringLiteral("<p>页</p>") + markup));
    // Shows that the surrounding page did load; without this an empty page would pass the check
    // for red as well.
    QVERIFY(page.mainFrame()->toPlainText().contains(QStringLiteral("页")));
    QVERIFY(!HasRed(&page));
}

// The engine never sees the bytes from outside: the copy is a plain PNG,
// and its headers say so.
void tst_GatedWebPage::pageGetsTheCheckedCopy_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("JPEG as a page") << "/red.jpg" << QSize(800, 800);
    QTest::newRow("PNG behind compressed text") << "/chunks.png" << QSize(16, 16);
    QTest::newRow("animated GIF without a type") << "/moving.gif" << QSize(30, 20);
}

void tst_GatedWebPage::pageGetsTheCheckedCopy()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    GatedWebPage page;
    // Asks through the page's own manager, the way the engine does, so the reply can be examined
    // without rendering. The reply is declared after the page and is therefore deleted before it.
    QScopedPointer<QNetworkReply> reply(page.networkAccessManager()->get(QNetworkRequest(QUrl(m_server.Url(path)))));
    QSignalSpy finished(reply.data(), &QNetworkReply::finished);
    // The spy is attached after the request was sent, so a reply that is already finished has to
    // be accepted without waiting for a signal.
    QVERIFY(reply->isFinished() || finished.wait(10000));
    const QByteArray body = reply->readAll();
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
    // The length must be that of the copy. The length the server sent for the original would not
    // fit the new bytes.
    QCOMPARE(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), qint64(body.size()));
    QCOMPARE(QImage::fromData(body, "PNG").size(), size);
    // These letters end the names of the PNG chunks zTXt and iTXt, so finding them would mean that
    // text of the original had been carried over.
    QVERIFY(!body.contains("TXt"));
}

// A script the engine asked for runs, though it begins as a bitmap would.
void tst_GatedWebPage::scriptsRunWhateverTheirFirstBytes_data()
{
    QTest::addColumn<QByteArray>("type");

    QTest::newRow("as a script") << QByteArray("application/javascript");
    QTest::newRow("as text") << QByteArray("text/plain");
    QTest::newRow("without a type") << QByteArray();
}

void tst_GatedWebPage::scriptsRunWhateverTheirFirstBytes()
{
    QFETCH(QByteArray, type);
    // Hex keeps the slash of a type out of the path: text/plain becomes 746578742f706c61696e, and
    // no type gives /ready-.js.
    const QString path = QStringLiteral("/ready-%1.js").arg(QString::fromLatin1(type.toHex()));
    // BM is how a bitmap file begins, yet this is a valid assignment that creates a property of
    // window.
    m_server.Route("GET", path, Served("BMapReady = 1;", type));
    GatedWebPage page;
    QSignalSpy refused(&page, &GatedWebPage::PictureRefused);
    QVERIFY(LoadPage(&page, QStringLiteral("<p>页</p><script src=\"%1\"></script>").arg(path)));
    // Were the script blocked, the property would be undefined and toInt() would give 0.
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("window.BMapReady")).toInt(), 1);
    QCOMPARE(refused.count(), 0);
}

// A font goes to the engine only when its directory claims no more than the
// tables can need; one by a data: address never does.
void tst_GatedWebPage::fontsWithinWhatTheyClaim_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("taken");

    // Built from the same tables as /font.woff, which is accepted, so the address is what makes
    // the difference in the last row.
    const QByteArray woff = Zentrova::test::Woff(MonospaceTables());
    QTest::newRow("TrueType") << m_server.Url(QStringLiteral("/font.ttf")) << true;
    QTest::newRow("WOFF") << m_server.Url(QStringLiteral("/font.woff")) << true;
    QTest::newRow("WOFF claiming 1 GiB") << m_server.Url(QStringLiteral("/claiming.woff")) << false;
    QTest::newRow("TrueType cut short") << m_server.Url(QStringLiteral("/cut.ttf")) << false;
    QTest::newRow("WOFF by a data: address")
        << QStringLiteral("data:font/woff;base64,") + QString::fromLatin1(woff.toBase64()) << false;
}

// A font the page takes in any case shows when the page has dealt with its
// fonts; a monospace i is far wider than a serif one.
void tst_GatedWebPage::fontsWithinWhatTheyClaim()
{
    QFETCH(QString, source);
    QFETCH(bool, taken);
    const QString face = QStringLiteral("@font-face { font-family: %1; src: url(%2); }");
    const QString text = QStringLiteral("<span style=\"font: 40px %1, serif\">iiiiiiii</span>");
    GatedWebPage page;
    QSignalSpy refused(&page, &GatedWebPage::PictureRefused);
    // The spans are numbered in this order: 0 uses the font under test, 1 the known good one, 2
    // plain serif. A font that was not taken falls back to serif, so its span is as wide as span
    // 2.
    QVERIFY(LoadPage(&page, QStringLiteral("<style>%1%2</style><p>页</p>%3%4%5")
                                .arg(face.arg(QStringLiteral("given"), source),
                                     face.arg(QStringLiteral("known"), m_server.Url(QStringLiteral("/font.ttf"))),
                                     text.arg(QStringLiteral("given")), text.arg(QStringLiteral("known")),
                                     text.arg(QStringLiteral("serif")))));
    // Searches the document anew at each call, so the width is that of the current layout, as the
    // retries below need.
    const auto width = [&page](int span) {
        return page.mainFrame()->findAllElements(QStringLiteral("span")).at(span).geometry().width();
    };
    // Fonts arrive after loadFinished, so this waits until the known one has widened its span.
    // Judging span 0 earlier could mistake a late font for a refused one.
    QTRY_VERIFY_WITH_TIMEOUT(width(1) > width(2), 10000);
    QCOMPARE(width(0) > width(2), taken);
    // The count is checked for fonts fetched from the server; for the data: row the width alone
    // decides.
    if (!taken && source.startsWith(QLatin1String("http")))
        QCOMPARE(refused.count(), 1);
}

// Markup given to a page carries the policy as a page loaded by address
// does, and a leading doctype stays first.
void tst_GatedWebPage::markupGivenCarriesThePolicy_data()
{
    QTest::addColumn<QString>("lead");

    QTest::newRow("bare markup") << QString();
    QTest::newRow("after a doctype") << QStringLiteral("<!DOCTYPE html>");
}

void tst_GatedWebPage::markupGivenCarriesThePolicy()
{
    QFETCH(QString, lead);
    // The same picture of 40 × 30 goes in twice, once inline and once from the server, so that its
    // address alone separates the two results.
    const QString png = QString::fromLatin1(Red(40, 30, "PNG").toBase64());
    GatedWebPage page;
    QSignalSpy finished(&page, &QWebPage::loadFinished);
    page.SetHtml(lead
                 + QStringLiteral("<p>页</p><img src=\"data:image/png;base64,%1\"><img src=\"%2\">")
                       .arg(png, m_server.Url(QStringLiteral("/red.png"))));
    QVERIFY(!finished.isEmpty() || finished.wait(10000));
    QVERIFY(page.mainFrame()->toPlainText().contains(QStringLiteral("页")));
    // Without a doctype the engine reports quirks mode, BackCompat. CSS1Compat shows that nothing
    // was put before the given doctype, which would have cost it its effect.
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("document.compatMode")).toString(),
             lead.isEmpty() ? QStringLiteral("BackCompat") : QStringLiteral("CSS1Compat"));
    const QWebElementCollection images = page.mainFrame()->findAllElements(QStringLiteral("img"));
    QCOMPARE(images.count(), 2);
    // Waiting for the server's picture first proves that pictures load on this page at all. The
    // inline one must then still have no width.
    QTRY_COMPARE(images.at(1).evaluateJavaScript(QStringLiteral("this.naturalWidth")).toInt(), 40);
    QCOMPARE(images.at(0).evaluateJavaScript(QStringLiteral("this.naturalWidth")).toInt(), 0);
}

// A frame's document of a picture's type, or of no type and a picture's
// first bytes, is a picture the engine draws: it gets the checked copy.
void tst_GatedWebPage::framesShowAPictureOnlyAsItsCopy_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("shown");

    // These two rows serve the same bytes, with and without a type, and expect the same result.
    QTest::newRow("PNG as a picture") << "/typed.png" << true;
    QTest::newRow("PNG without a type") << "/untyped.png" << true;
    QTest::newRow("JPEG claiming 20000 x 20000 as a picture") << "/typed-claiming.jpg" << false;
    QTest::newRow("JPEG claiming 20000 x 20000 without a type") << "/untyped-claiming.jpg" << false;
}

void tst_GatedWebPage::framesShowAPictureOnlyAsItsCopy()
{
    QFETCH(QString, path);
    QFETCH(bool, shown);
    GatedWebPage page;
    QSignalSpy refused(&page, &GatedWebPage::PictureRefused);
    QVERIFY(LoadPage(&page, QStringLiteral("<p>页</p><iframe src=\"%1\"></iframe>").arg(path)));
    // A frame that stayed empty and one that was refused look alike here, so the count that
    // follows tells them apart.
    QCOMPARE(HasRed(&page), shown);
    QCOMPARE(refused.count(), shown ? 0 : 1);
}

// Creates the application object that pages, fonts and the waiting event loops depend on.
QTEST_MAIN(tst_GatedWebPage)
#include "tst_GatedWebPage.moc"
