/*
 * Loads the preview page in a real PreviewWidget and reads the result back from the web document.
 * The one-time setup puts in place what the cases share: the page file, a shop name with markup
 * characters, and a local HTTP server entered in the config as the picture address. Each case then
 * builds an item, lets Open show the preview and wait until the page is filled, and queries
 * elements by selector. A query made before that wait ends would read the page without the item's
 * values.
 */
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/PreviewWidget.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/IniSetting.h"
#include "support/FakeHttpServer.h"
#include "common/utils/HubnestHelp.h"
#include "support/TestPaths.h"
#include "support/WareDbEnv.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>
#include <QtTest>

using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareSkuEntity;
using Zentrova::ware::entity::WareSkuEntityPtr;

namespace {

// The element is fetched anew on each call, so a polling caller sees the page as it is at that
// moment. The preview must have a child named webView, as the lookup result is used unchecked.
QWebElement Document(PreviewWidget *preview)
{
    return preview->findChild<QWebView *>(QStringLiteral("webView"))->page()->mainFrame()->documentElement();
}

// A selector that matches nothing yields a null element with empty text, so a missing element and
// an empty one look alike. Open polls on exactly that.
QString Text(PreviewWidget *preview, const QString &selector)
{
    return Document(preview).findFirst(selector).toPlainText();
}

// Prices are whole hundredths: the fixed 1999 is expected on the page as 19.99. The callers pass
// the pointer on to the preview and do not delete it themselves.
WareDataEntity *Item(const QString &title, qint64 marketPrice, const QStringList &skuTexts = {})
{
    auto *ware = new WareDataEntity(QStringLiteral("{preview}"));
    ware->SetTitle(title);
    ware->SetMarketPrice(marketPrice);
    ware->SetQxPrice(1999);
    // The id lets a case find the description again inside the page.
    ware->SetDesc(QStringLiteral("<p id=\"told\">描述</p>"));
    for (const QString &text : skuTexts) {
        WareSkuEntityPtr sku(new WareSkuEntity);
        // One text is one SKU, written as name:value pairs joined by ^.
        sku->SetAttributes(text);
        ware->SkuList().append(sku);
    }
    return ware;
}

} // namespace

// The goods preview over the plug-in's own page: what it writes where, and
// what the page may not do.
class tst_PreviewWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first case, and a failed check in it keeps the cases from
    // running.
    void initTestCase();
    // A slot ending in _data supplies rows for the slot of the same name, which then runs once per
    // row.
    void pricesAndTextsAreWritten_data();
    void pricesAndTextsAreWritten();
    void skusGiveOneBlockPerAttribute();
    void withoutSkusThePagesChoiceStays();
    void mainPictureSource_data();
    void mainPictureSource();
    void picturesComeFromThePictureSpace();
    void scriptInTheDescriptionDoesNotRun();
    void descriptionTextShowsWhole();
    void pictureKeptOutIsTold();
    void onlyTheCloseLinkCloses();

private:
    // The preview of ware, shown, once its page is filled.
    PreviewWidget *Open(WareDataEntity *ware);

    Zentrova::test::WareDbEnv m_env;
    // Serves the pictures and records the requests, so a case can prove that a picture was fetched
    // and from which path.
    Zentrova::test::FakeHttpServer m_pictureHost;
};

void tst_PreviewWidget::initTestCase()
{
    QVERIFY(m_env.IsValid());
    const QString page = Zentrova::ware::GetPreviewPagePath();
    // QFile::copy neither creates folders nor overwrites a file, so the folder is made first and
    // the page must not be there yet.
    QVERIFY(QDir().mkpath(QFileInfo(page).path()));
    QVERIFY(QFile::copy(Zentrova::test::AppDir() + QStringLiteral("/plugin/商品管理/preview/preview.html"), page));
    // The angle brackets come back unchanged only if the name is written as text and not as
    // markup.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetShopName(QStringLiteral("岚港<小店>"));
    QVERIFY(m_pictureHost.Listen());
    Zentrova::utils::IniSetting ini(Zentrova::network::config::NetworkConfig::GetConfigFilePath());
    // The address ends in a slash because names are joined straight to it: desc-1.jpg becomes
    // /imgzone/desc-1.jpg, which is routed below.
    ini.SetValue(QStringLiteral("zeltrourl"), QStringLiteral("imgzoneurl"), m_pictureHost.Url(QStringLiteral("/imgzone/")));
    QByteArray png;
    QBuffer buffer(&png);
    // picturesComeFromThePictureSpace expects this 40 by 30 size again in the page layout.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    // The bytes are PNG although the names end in .jpg, so the content type is stated explicitly.
    for (const QString &path : {QStringLiteral("/imgzone/jfs/t1/a.jpg"), QStringLiteral("/imgzone/desc-1.jpg")})
        m_pictureHost.Route("GET", path, Zentrova::test::FakeHttpResponse::Text(png).SetHeader("Content-Type", "image/png"));
}

// Returns null if the window is not exposed or the page not filled within 10 seconds, so callers
// must check the result. A price of 0 still gives ￥0.00, which is why non-empty text works as the
// sign that filling is done.
PreviewWidget *tst_PreviewWidget::Open(WareDataEntity *ware)
{
    auto *preview = new PreviewWidget(ware);
    // Closing the window deletes the widget, which onlyTheCloseLinkCloses observes through its
    // QPointer.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    if (!QTest::qWaitForWindowExposed(preview))
        return nullptr;
    // The market price is written whatever the item holds.
    const bool filled = QTest::qWaitFor(
        [preview] { return !Text(preview, QStringLiteral("del[id=market_price]")).isEmpty(); }, 10000);
    return filled ? preview : nullptr;
}

void tst_PreviewWidget::pricesAndTextsAreWritten_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint64>("marketPrice");
    QTest::addColumn<QString>("shown");
    // 12345 hundredths are 123.45, with the currency sign in front.
    QTest::newRow("12345") << QStringLiteral("纯棉T恤") << qint64(12345) << QStringLiteral("￥123.45");
    QTest::newRow("0, a title with markup") << QStringLiteral("a<b") << qint64(0) << QStringLiteral("￥0.00");
}

void tst_PreviewWidget::pricesAndTextsAreWritten()
{
    QFETCH(QString, title);
    QFETCH(qint64, marketPrice);
    QFETCH(QString, shown);
    QScopedPointer<PreviewWidget> preview(Open(Item(title, marketPrice)));
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("预览"));
    QCOMPARE(Text(preview.data(), QStringLiteral("del[id=market_price]")), shown);
    QCOMPARE(Text(preview.data(), QStringLiteral("strong[id=qx_price]")), QStringLiteral("19.99"));
    QCOMPARE(Text(preview.data(), QStringLiteral("h1[id=ware_name]")), title);
    QCOMPARE(Text(preview.data(), QStringLiteral("li[id=detail_name]")), QStringLiteral("商品名称：") + title);
    QCOMPARE(Text(preview.data(), QStringLiteral("a[id=owner]")), QStringLiteral("岚港<小店>"));
    // The title also goes into an attribute, where reading it back must give the same unescaped
    // text.
    QCOMPARE(Document(preview.data()).findFirst(QStringLiteral("img[id=main_img]")).attribute(QStringLiteral("alt")),
             title);
    QCOMPARE(Text(preview.data(), QStringLiteral("div[id=content_desc] p[id=told]")), QStringLiteral("描述"));
}

// Values are grouped by attribute name in order of first appearance, with repeats dropped: 红色
// occurs in two SKUs but is listed once, and 尺码 collects XL and L. 材质 occurs only in the second
// SKU and gets no block, which leaves two. The <i> tags must show as plain characters.
void tst_PreviewWidget::skusGiveOneBlockPerAttribute()
{
    QScopedPointer<PreviewWidget> preview(Open(Item(
        QStringLiteral("衬衫"), 100,
        {QStringLiteral("颜色:红色^尺码:XL"), QStringLiteral("颜色:红色^尺码:L^材质:棉"), QStringLiteral("颜色:<i>蓝</i>")})));
    QVERIFY(preview);
    const QWebElementCollection blocks = Document(preview.data()).findAll(QStringLiteral("div[id=choose] dl.color"));
    QCOMPARE(blocks.count(), 2);
    QStringList shown;
    for (const QWebElement &block : blocks) {
        QStringList values;
        for (const QWebElement &value : block.findAll(QStringLiteral("a.selected")))
            values << value.toPlainText();
        shown << block.findFirst(QStringLiteral("dt")).toPlainText() + values.join(',');
    }
    QCOMPARE(shown, (QStringList{QStringLiteral("选择颜色：红色,<i>蓝</i>"), QStringLiteral("选择尺码：XL,L")}));
    // The page's own cart link shares the container with the blocks and must survive their
    // insertion.
    QVERIFY(!Document(preview.data()).findFirst(QStringLiteral("div[id=choose] a.btn-append")).isNull());
}

void tst_PreviewWidget::withoutSkusThePagesChoiceStays()
{
    // Checks the page file first: the empty result below means something only if the container
    // starts with its buttons and no choice of its own.
    QFile page(Zentrova::ware::GetPreviewPagePath());
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(page.readAll()).contains(QStringLiteral("<div id=\"choose\"><div class=\"btns\">")));
    QScopedPointer<PreviewWidget> preview(Open(Item(QStringLiteral("无SKU"), 100)));
    QVERIFY(preview);
    const QWebElement choose = Document(preview.data()).findFirst(QStringLiteral("div[id=choose]"));
    QCOMPARE(choose.findAll(QStringLiteral("dl")).count(), 0);
    QCOMPARE(choose.toPlainText().trimmed(), QStringLiteral("添加到购物车"));
}

void tst_PreviewWidget::mainPictureSource_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<bool>("stored");
    QTest::newRow("web address") << QStringLiteral("http://img.example.com/n0/jfs/t1/a.jpg") << false;
    QTest::newRow("stored picture") << QStringLiteral("logo.png") << true;
    QTest::newRow("missing picture") << QStringLiteral("missing.png") << false;
}

void tst_PreviewWidget::mainPictureSource()
{
    QFETCH(QString, logo);
    QFETCH(bool, stored);
    // The file is written for every row, so missing.png is tested against a folder that does hold
    // a picture. Its three bytes are no real image, which is enough because only the src attribute
    // is compared.
    QFile picture(m_env.ImagesDir() + QStringLiteral("logo.png"));
    QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write("png") == 3);
    picture.close();
    WareDataEntity *ware = Item(QStringLiteral("图"), 100);
    ware->SetLogo(logo);
    QScopedPointer<PreviewWidget> preview(Open(ware));
    QVERIFY(preview);
    const QString source =
        Document(preview.data()).findFirst(QStringLiteral("img[id=main_img]")).attribute(QStringLiteral("src"));
    // A name that is no file of the folder is the picture space's.
    const QString unstored = logo.startsWith(QLatin1String("http")) ? logo : m_pictureHost.Url("/imgzone/" + logo);
    // logo.png must become the absolute path of the file, missing.png the host's
    // /imgzone/missing.png, and the web address stays as it was.
    QCOMPARE(source, stored ? QFileInfo(picture).absoluteFilePath() : unstored);
}

// The marketplace names its pictures by their path below the picture host;
// read against the preview's own file they were broken pictures.
void tst_PreviewWidget::picturesComeFromThePictureSpace()
{
    WareDataEntity *ware = Item(QStringLiteral("图"), 100);
    ware->SetLogo(QStringLiteral("jfs/t1/a.jpg"));
    ware->SetDesc(QStringLiteral("<p>描述</p><img id=\"d\" src=\"desc-1.jpg\">"));
    QScopedPointer<PreviewWidget> preview(Open(ware));
    QVERIFY(preview);
    QTRY_COMPARE_WITH_TIMEOUT(m_pictureHost.RequestsTo(QStringLiteral("/imgzone/jfs/t1/a.jpg")).size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_pictureHost.RequestsTo(QStringLiteral("/imgzone/desc-1.jpg")).size(), 1, 10000);
    // A request alone does not show that the picture arrived; the laid-out size does, once the
    // image is decoded.
    QTRY_COMPARE_WITH_TIMEOUT(
        Document(preview.data()).findFirst(QStringLiteral("div[id=content_desc] img[id=d]")).geometry().size(),
        QSize(40, 30), 10000);
}

void tst_PreviewWidget::scriptInTheDescriptionDoesNotRun()
{
    WareDataEntity *ware = Item(QStringLiteral("脚本"), 100);
    // Two ways to run script, each with its own trace: the error handler of a broken picture would
    // change the paragraph, the script element the title.
    ware->SetDesc(QStringLiteral("<p id=\"told\">描述</p><img src=\"nothing.png\" onerror=\"document.getElementById("
                                 "'told').innerHTML='ran'\"><script>document.title='ran';</script>"));
    QScopedPointer<PreviewWidget> preview(Open(ware));
    QVERIFY(preview);
    QWebView *view = preview->findChild<QWebView *>();
    QVERIFY(!view->page()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
    QCOMPARE(Text(preview.data(), QStringLiteral("p[id=told]")), QStringLiteral("描述"));
    QCOMPARE(view->title(), QStringLiteral("商品预览"));
}

// Text that reads like an address is text.
void tst_PreviewWidget::descriptionTextShowsWhole()
{
    WareDataEntity *ware = Item(QStringLiteral("规格"), 100);
    // Both data: and metadata: are followed later by a comma, as in a data address, so a loose
    // search for such addresses would cut the text.
    const QString text = QStringLiteral("规格data:长10cm,宽5cm metadata:a,b");
    ware->SetDesc(QStringLiteral("<p id=\"told\">%1</p>").arg(text));
    QScopedPointer<PreviewWidget> preview(Open(ware));
    QVERIFY(preview);
    QCOMPARE(Text(preview.data(), QStringLiteral("p[id=told]")), text);
}

// The engine would decode a data: picture itself: it stays out, and the
// window says so.
void tst_PreviewWidget::pictureKeptOutIsTold()
{
    WareDataEntity *ware = Item(QStringLiteral("图"), 100);
    // &#100; is the character reference for d, so the scheme reads data: only once the HTML is
    // decoded. A check of the raw text would miss it.
    ware->SetDesc(QStringLiteral("<p id=\"told\">描述</p><img src=\"&#100;ata:image/png;base64,iVBORw0KGgo=\">"));
    QScopedPointer<PreviewWidget> preview(Open(ware));
    QVERIFY(preview);
    // Polled, since the title may change after Open has returned.
    QTRY_COMPARE(preview->windowTitle(), QStringLiteral("预览（有图片未通过检查，未显示）"));
    QCOMPARE(Text(preview.data(), QStringLiteral("p[id=told]")), QStringLiteral("描述"));
}

// A click on another link leaves the preview as it is; the close link closes it.
void tst_PreviewWidget::onlyTheCloseLinkCloses()
{
    // A QPointer turns null when the widget deletes itself on closing; a scoped pointer would then
    // delete it a second time.
    QPointer<PreviewWidget> preview(Open(Item(QStringLiteral("关闭"), 100)));
    QVERIFY(preview);
    auto *view = preview->findChild<QWebView *>();
    const QUrl page = view->url();
    for (const QString &selector : {QStringLiteral("a[id=owner]"), QStringLiteral("a.btn-append")}) {
        const QWebElement link = Document(preview).findFirst(selector);
        // The geometry is in page coordinates but is used as a view position, so the link has to
        // lie in the visible, unscrolled part.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, link.geometry().center());
        QCoreApplication::processEvents();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(view->url(), page);
    }
    const QWebElement close = Document(preview).findFirst(QStringLiteral("a[href*=closeLink]"));
    QVERIFY(!close.isNull());
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, close.geometry().center());
    // Deletion after closing is left to the event loop, so the pointer is polled until it is null.
    QTRY_VERIFY(!preview);
}

QTEST_MAIN(tst_PreviewWidget)
#include "tst_PreviewWidget.moc"
