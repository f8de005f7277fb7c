#include "support/FakeHttpServer.h"
#include "webpictures/GatedWebPage.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

using Zentrova::test::FakeHttpResponse;
using Zentrova::webpictures::GatedWebPage;

namespace {

QByteArray Encoded(const QImage &picture, const char *format)
{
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
    jpeg.replace(jpeg.indexOf("\xFF\xC0") + 5, 4, QByteArray("\x4E\x20\x4E\x20", 4));
    return jpeg;
}

bool HasRed(QWebPage *page)
{
    page->setViewportSize(QSize(900, 900));
    QImage canvas(page->viewportSize(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    page->mainFrame()->render(&painter);
    painter.end();
    for (int y = 0; y < canvas.height(); y += 3) {
        for (int x = 0; x < canvas.width(); x += 3) {
            const QColor colour(canvas.pixel(x, y));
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
    void initTestCase();
    void picturesPassTheGate_data();
    void picturesPassTheGate();
    void documentsAtEngineDecodedAddressesAreNotShown_data();
    void documentsAtEngineDecodedAddressesAreNotShown();

private:
    // Loads markup as a page of the server; true once it finished.
    bool LoadPage(GatedWebPage *page, const QString &markup);

    Zentrova::test::FakeHttpServer m_server;
};

void tst_GatedWebPage::initTestCase()
{
    QVERIFY(m_server.Listen());
    const QByteArray png = Red(40, 30, "PNG");
    m_server.Route("GET", QStringLiteral("/red.png"), FakeHttpResponse::Text(png).SetHeader("Content-Type", "image/png"));
    m_server.Route("GET", QStringLiteral("/red.jpg"), FakeHttpResponse::Html(Red(800, 800, "JPG")));
    m_server.Route("GET", QStringLiteral("/claiming.jpg"), FakeHttpResponse::Html(ClaimingJpeg()));
    m_server.Route("GET", QStringLiteral("/large.png"), FakeHttpResponse::Html(png + QByteArray(9 * 1024 * 1024, '\0')));
}

bool tst_GatedWebPage::LoadPage(GatedWebPage *page, const QString &markup)
{
    const QString path = QStringLiteral("/page-%1.html").arg(qHash(markup));
    m_server.Route("GET", path, FakeHttpResponse::Html(markup.toUtf8()));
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
}

void tst_GatedWebPage::picturesPassTheGate()
{
    QFETCH(QString, path);
    QFETCH(bool, shown);
    GatedWebPage page;
    QSignalSpy refused(&page, &GatedWebPage::PictureRefused);
    QVERIFY(LoadPage(&page, QStringLiteral("<p>页</p><img src=\"%1\">").arg(path)));
    QCOMPARE(HasRed(&page), shown);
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
    QVERIFY(page.mainFrame()->toPlainText().contains(QStringLiteral("页")));
    QVERIFY(!HasRed(&page));
}

QTEST_MAIN(tst_GatedWebPage)
#include "tst_GatedWebPage.moc"
