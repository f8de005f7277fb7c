/*
 * Feeds HTML descriptions to HtmlConverter and checks which pictures it uploads to a fake gateway
 * and how it rewrites their addresses. Local pictures are replaced by their address on the
 * gateway, other sources stay as they are, and a picture that cannot be sent makes Convert() fail
 * with the HTML unchanged. The environment is shared by the tests, so init() clears its recorded
 * calls and requests; the upload counts depend on that. Tests use pictures of different colours,
 * which lets one be recognised among the stored pictures by its bytes.
 */
#include "ware/WareRequestEnv.h"
#include "WarePlugin/dialogs/HtmlConverter.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::WareRequestEnv;
using Zentrova::ware::HtmlConverter;

namespace {

const QByteArray kUploadMethod("langang.imgzone.picture.upload");

// A real PNG in colour, padded with trailing bytes to size when given.
QByteArray PngData(QRgb colour, qint64 size = 0)
{
    // The picture is 4 by 4 pixels, so its PNG is far smaller than the sizes the limit test asks
    // for. The padding follows the end of the image data, where a PNG reader has already stopped,
    // so the file still loads as a picture.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    if (size > data.size())
        data.append(QByteArray(int(size - data.size()), '\0'));
    return data;
}

QString FileSrc(const QString &path)
{
    QString src = QStringLiteral("file://") + path;
    return src.replace(QLatin1Char(' '), QLatin1String("%20"));
}

QString Img(const QString &src)
{
    return QStringLiteral("<img src=\"%1\">").arg(src);
}

} // namespace

class tst_HtmlConverter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void withoutImagesStaysTheSame();
    void sameLocalSourceUploadedOnce();
    void spaceInSourceRestored();
    void remoteSourceUntouched();
    void sizeLimit_data();
    void sizeLimit();
    void encodedChinesePathUploaded();
    void unsendablePictureFailsNamingIt_data();
    void unsendablePictureFailsNamingIt();
    void otherSourcesPassedOver_data();
    void otherSourcesPassedOver();
    void scriptDoesNotRun();
    void failedUploadStops();

private:
    QString Convert(const QString &html, bool expected = true);
    // Counts the calls recorded since init() cleared them, so a test that converts once sees just
    // its own uploads.
    int Uploads() { return m_env.Gateway().CallsOf(kUploadMethod).size(); }

    WareRequestEnv m_env;
};

void tst_HtmlConverter::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
}

void tst_HtmlConverter::init()
{
    m_env.Gateway().ClearCalls();
    m_env.Gateway().Http().ClearRequests();
    m_env.Market().ClearFailures();
    m_env.Market().Install();
}

QString tst_HtmlConverter::Convert(const QString &html, bool expected)
{
    HtmlConverter converter;
    converter.SetHtml(html);
    // QCOMPARE leaves the enclosing function with a plain return, which does not compile in one
    // that returns a QString. The lambda takes that return; a mismatch is still recorded as a
    // failure, and the HTML is returned either way.
    [&] { QCOMPARE(converter.Convert(), expected); }();
    return converter.GetHtml();
}

void tst_HtmlConverter::withoutImagesStaysTheSame()
{
    const QString html = QStringLiteral("<p>纯文字描述 <b>加粗</b></p>");
    QCOMPARE(Convert(html), html);
    QCOMPARE(Uploads(), 0);
}

void tst_HtmlConverter::sameLocalSourceUploadedOnce()
{
    const QByteArray data = PngData(qRgb(200, 10, 10));
    const QString src = FileSrc(m_env.WriteImage(QStringLiteral("twice.png"), data));
    const QString html = QStringLiteral("<p>") + Img(src) + QStringLiteral("<br>") + Img(src) + QStringLiteral("</p>");

    const QString converted = Convert(html);

    // Both tags name the same file, so one upload has to serve two replacements: the old source is
    // gone and the gateway's picture address appears twice.
    QCOMPARE(Uploads(), 1);
    QVERIFY(!converted.contains(src));
    const QString imgzone = m_env.Gateway().Http().Url(QStringLiteral("/imgzone/"));
    QCOMPARE(converted.count(imgzone), 2);
    QVERIFY(m_env.Market().Pictures().values().contains(data));
}

void tst_HtmlConverter::spaceInSourceRestored()
{
    const QByteArray data = PngData(qRgb(10, 200, 10));
    const QString path = m_env.WriteImage(QStringLiteral("a b.png"), data);
    const QString src = FileSrc(path);
    // Makes sure the source really differs from the path on disk, a%20b.png against "a b.png".
    // Otherwise the test would pass without any decoding.
    QVERIFY(src.startsWith(QLatin1String("file:///")) && src.endsWith(QLatin1String("/a%20b.png")));

    const QString converted = Convert(Img(src));

    QCOMPARE(Uploads(), 1);
    QVERIFY(m_env.Market().Pictures().values().contains(data));
    QVERIFY(!converted.contains(QLatin1String("a%20b.png")));
    QVERIFY(converted.startsWith(QStringLiteral("<img src=\"") + m_env.Gateway().Http().Url(QStringLiteral("/imgzone/"))));
}

void tst_HtmlConverter::remoteSourceUntouched()
{
    // The address points at the gateway itself, so any attempt to load the picture or the style
    // sheet would be recorded as a request.
    const QString remote = m_env.Gateway().Http().Url(QStringLiteral("/remote.png"));
    QVERIFY(remote.startsWith(QLatin1String("http://")));
    const QString html = Img(remote) + QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">")
                                           .arg(m_env.Gateway().Http().Url(QStringLiteral("/remote.css")));

    QCOMPARE(Convert(html), html);

    QCOMPARE(Uploads(), 0);
    // The page fetched nothing the description names.
    QVERIFY(m_env.Gateway().Http().Requests().isEmpty());
}

// A local link left in the description would be broken on the marketplace:
// a picture too large to go up fails the conversion.
void tst_HtmlConverter::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("uploaded");
    // The limit is exclusive: 1048575 bytes, one less than 1024 * 1024, still go up, while exactly
    // 1048576 bytes are refused.
    QTest::newRow("1048575 bytes go") << qint64(1048575) << true;
    QTest::newRow("1048576 bytes fail") << qint64(1048576) << false;
}

void tst_HtmlConverter::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, uploaded);
    const QByteArray data = PngData(qRgb(10, 10, 200), size);
    // PngData() pads but does not cut, so this guards against a picture that is already larger
    // than the wanted size.
    QCOMPARE(qint64(data.size()), size);
    const QString path = m_env.WriteImage(QStringLiteral("big.png"), data);
    const QString src = FileSrc(path);

    HtmlConverter converter;
    converter.SetHtml(Img(src));
    QCOMPARE(converter.Convert(), uploaded);

    QCOMPARE(Uploads(), uploaded ? 1 : 0);
    QCOMPARE(converter.GetHtml().contains(src), !uploaded);
    // On failure the message names the file by its plain path, not by the encoded source used in
    // the HTML.
    QCOMPARE(converter.GetErrorMsg().contains(path), !uploaded);
}

// The editor links a picture with its path percent-encoded, and the
// pictures folder lies below the plug-in's Chinese name.
void tst_HtmlConverter::encodedChinesePathUploaded()
{
    const QByteArray data = PngData(qRgb(70, 80, 90));
    const QString path = m_env.WriteImage(QStringLiteral("商品 图.png"), data);
    QVERIFY(path.contains(QStringLiteral("商品管理")));
    // toEncoded() percent-encodes the Chinese characters as well as the space, so the converter
    // has to decode the whole path to find the file.
    const QString src = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());

    const QString converted = Convert(Img(src));

    QCOMPARE(Uploads(), 1);
    // key() finds the name under which the gateway stored these bytes and is empty if they did not
    // arrive. With that name the complete result can be compared, not just its beginning.
    const QString picture = m_env.Market().Pictures().key(data);
    QVERIFY(!picture.isEmpty());
    QCOMPARE(converted, Img(m_env.Gateway().Http().Url(QStringLiteral("/imgzone/")) + picture));
}

// A local picture that cannot go up fails the item with a text naming its
// file, and nothing is sent for it.
void tst_HtmlConverter::unsendablePictureFailsNamingIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("outside");
    QTest::newRow("missing file") << "missing.png" << QByteArray() << false;
    // The file ending alone must not be enough: the content is no picture, so it is refused
    // although it lies in the right folder.
    QTest::newRow("text named .png") << "notes.png" << QByteArray("账号 密码\nnot a picture\n") << false;
    // A valid picture, so its place outside the folder is the one reason left to refuse it.
    QTest::newRow("outside the pictures folder") << "外面.png" << PngData(qRgb(4, 5, 6)) << true;
}

void tst_HtmlConverter::unsendablePictureFailsNamingIt()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    QFETCH(bool, outside);
    QTemporaryDir elsewhere;
    // WriteImage() serves here to get a path inside the pictures folder. Its one-byte content is
    // overwritten below, because opening with WriteOnly truncates the file.
    QString path = outside ? elsewhere.filePath(name) : m_env.WriteImage(name, QByteArray("x"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
    file.close();
    // Empty data stands for the missing file: it is created empty first, then removed, so that the
    // path is real but nothing is there.
    if (data.isEmpty())
        QVERIFY(QFile::remove(path));
    const QString html = Img(QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()));

    HtmlConverter converter;
    converter.SetHtml(html);
    QVERIFY(!converter.Convert());

    QCOMPARE(converter.GetHtml(), html);
    QVERIFY2(converter.GetErrorMsg().contains(path), qPrintable(converter.GetErrorMsg()));
    QCOMPARE(Uploads(), 0);
}

// Addresses that are no local files are the marketplace's business.
void tst_HtmlConverter::otherSourcesPassedOver_data()
{
    QTest::addColumn<QString>("src");
    QTest::newRow("https") << "https://img.example/a.png";
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=";
    QTest::newRow("relative") << "images/a.png";
}

void tst_HtmlConverter::otherSourcesPassedOver()
{
    QFETCH(QString, src);
    QCOMPARE(Convert(Img(src)), Img(src));
    QCOMPARE(Uploads(), 0);
}

void tst_HtmlConverter::scriptDoesNotRun()
{
    const QString src = FileSrc(m_env.WriteImage(QStringLiteral("script.png"), PngData(qRgb(1, 2, 3))));
    // Were the script run, it would add an img with a local picture.
    const QString html = QStringLiteral("<p>描述</p><script>document.write('<img src=\"%1\">');</script>").arg(src);

    // An unchanged result shows that the script added no picture and that the local address inside
    // its text was not taken for an image source either.
    QCOMPARE(Convert(html), html);
    QCOMPARE(Uploads(), 0);
}

void tst_HtmlConverter::failedUploadStops()
{
    const QString first = FileSrc(m_env.WriteImage(QStringLiteral("first.png"), PngData(qRgb(9, 9, 9))));
    const QString second = FileSrc(m_env.WriteImage(QStringLiteral("second.png"), PngData(qRgb(8, 8, 8))));
    // Replaces the gateway's reply to the upload method with code 3, which the converter has to
    // treat as a failure.
    m_env.Gateway().On(kUploadMethod, Zentrova::test::FakeApiReply::Response(
                                          "langang_imgzone_picture_upload_responce", "{\"code\":3}"));
    const QString html = Img(first) + Img(second);

    // The first failed upload ends the conversion: the second picture is not tried, hence one call
    // and not two, and the HTML keeps both local addresses.
    QCOMPARE(Convert(html, false), html);
    QCOMPARE(Uploads(), 1);
}

QTEST_MAIN(tst_HtmlConverter)
#include "tst_HtmlConverter.moc"
