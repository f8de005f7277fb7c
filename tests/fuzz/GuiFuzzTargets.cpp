#include "GuiFuzzTargets.h"

#include "TradePlugin/core/TemplateItemEntry.h"
#include "TradePlugin/core/TemplatePaper.h"
#include "TradePlugin/printing/TemplatePicture.h"
#include "TradePlugin/printing/WaybillTemplate.h"
#include "TradePlugin/templatefiles/WaybillTemplateFile.h"
#include "markpane/DescriptionPage.h"
#include "decoderhost/PictureDecoding.h"
#include "platform/picturegate/PictureGate.h"
#include "platform/picturegate/PictureWire.h"
#include "webpictures/GatedWebPage.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QBuffer>
#include <QHash>
#include <QMap>
#include <QNetworkProxy>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebFrame>
#include <QWebSettings>

#include <algorithm>
#include <functional>

namespace Zentrova {
namespace fuzz {

namespace {

// A page that never finishes is a finding; the longest real one takes
// well under a second.
const int kPageWaitMs = 20000;
// User types whose receiver items are read with sorting-centre captions, and one whose are not.
const int kUserTypes[] = {0, 2, 5};

// Every web request of the process comes here as to a proxy, so no run
// reaches a real host whatever a reply redirects to: each request is
// answered with the run's reply, and its connection closed.
class ReplyServer : public QObject
{
public:
    ReplyServer()
    {
        Require(m_server.listen(QHostAddress::LocalHost), "cannot listen on 127.0.0.1");
        connect(&m_server, &QTcpServer::newConnection, this, &ReplyServer::OnConnection);
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_server.serverPort()));
    }

    void Serve(const QByteArray &reply)
    {
        m_reply = reply;
        m_heads.clear();
    }

    // The heads of the requests answered since Serve.
    const QList<QByteArray> &Heads() const { return m_heads; }

private:
    void OnConnection()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Without it every reply waits for the peer's delayed acknowledgement.
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
        }
    }

    void OnRequest(QTcpSocket *socket)
    {
        QByteArray &head = m_pending[socket];
        if (head.endsWith("\r\n\r\n"))
            return;
        head += socket->readAll();
        const int end = head.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        head.truncate(end + 4);
        m_heads.append(head);
        socket->write(m_reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_reply;
    QList<QByteArray> m_heads;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// One page for every run, as the editor keeps one; nothing is cached, so
// that every run asks for its picture and a long run does not grow.
DescriptionPage &Page()
{
    static DescriptionPage *const page = [] {
        QWebSettings::setObjectCacheCapacities(0, 0, 0);
        QWebSettings::setMaximumPagesInCache(0);
        auto *created = new DescriptionPage;
        created->setViewportSize(QSize(400, 300));
        return created;
    }();
    return *page;
}

// One for the process: it is the application's proxy.
ReplyServer &Server()
{
    static ReplyServer *const server = new ReplyServer;
    return *server;
}

// Waits until show has the page load and the load finished.
bool LoadAndWait(QWebPage &page, const std::function<void()> &show)
{
    QEventLoop loop;
    bool finished = false;
    const QMetaObject::Connection done = QObject::connect(&page, &QWebPage::loadFinished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kPageWaitMs, &loop, &QEventLoop::quit);
    show();
    if (!finished)
        loop.exec();
    QObject::disconnect(done);
    return finished;
}

bool ShowAndWait(DescriptionPage &page, const QString &html)
{
    return LoadAndWait(page, [&] { page.ShowHtml(html); });
}

void Paint(QWebPage &page)
{
    QImage canvas(page.viewportSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    page.mainFrame()->render(&painter);
    painter.end();
}

const TargetTable &Targets()
{
    static const TargetTable targets = {
        {QStringLiteral("descriptionpicture"), &FuzzDescriptionPicture},
        {QStringLiteral("templatepicture"), &FuzzTemplatePicture},
        {QStringLiteral("waybilltemplate"), &FuzzWaybillTemplate},
        {QStringLiteral("picturegate"), &FuzzPictureGate},
        {QStringLiteral("decoderhost"), &FuzzDecoderHost},
        {QStringLiteral("webpagereply"), &FuzzWebPageReply}};
    return targets;
}

} // namespace

// The input is a web picture's whole reply, head and body, as a server
// sends it. The description page shows it and is drawn as the preview
// draws it: it finishes, and asked for every picture as it is, never
// compressed.
void FuzzDescriptionPicture(const QByteArray &input)
{
    ReplyServer &server = Server();
    static int run = 0;
    server.Serve(input);
    DescriptionPage &page = Page();
    // A new address every run: a picture already seen is not asked for again.
    const QString html = QStringLiteral("<p>商品</p><img src=\"http://picture.invalid/%1.png\">").arg(++run);
    Require(ShowAndWait(page, html), "the page never finished");
    Paint(page);
    Require(!server.Heads().isEmpty(), "the picture was not asked for");
    for (const QByteArray &head : server.Heads())
        Require(head.toLower().contains("\r\naccept-encoding: identity\r\n"), "a picture was asked for compressed");
}

// The input is a whole reply, head and body, that a marketplace's page gets
// for a picture, a frame's document and a font alike: the page judges a
// picture or a font by what it asked for, the type and the first bytes. The
// page finishes and is drawn.
void FuzzWebPageReply(const QByteArray &input)
{
    static webpictures::GatedWebPage *const page = [] {
        auto *created = new webpictures::GatedWebPage;
        created->setViewportSize(QSize(400, 300));
        return created;
    }();
    static int run = 0;
    Server().Serve(input);
    ++run;
    const QString html =
        QStringLiteral("<style>@font-face { font-family: given; src: url(http://picture.invalid/%1.woff); }"
                       "</style><p style=\"font-family: given\">页</p>"
                       "<img src=\"http://picture.invalid/%1.png\">"
                       "<iframe src=\"http://picture.invalid/%1.html\"></iframe>")
            .arg(run);
    Require(LoadAndWait(*page, [&] { page->SetHtml(html, QUrl(QStringLiteral("http://page.invalid/"))); }),
            "the page never finished");
    Paint(*page);
}

// The input is a template's template.jpg: what is read is within the bounds,
// and what is refused says so.
void FuzzTemplatePicture(const QByteArray &input)
{
    using trade::TemplatePicture;
    const QString path = Scratch().filePath(QStringLiteral("template.jpg"));
    Require(WriteScratchFile(path, input), "cannot write the scratch picture");
    QString refusal;
    const QImage picture = TemplatePicture::Read(path, &refusal);
    Require(qint64(picture.width()) * picture.height() <= TemplatePicture::MaxPixels, "a picture past its bound");
    Require(refusal.isEmpty() || picture.isNull(), "a refused picture was read");
    QFile::remove(path);
}

// The input is a picture's bytes: what the gate lets through is decoded
// within its bound, at the size it declares.
void FuzzPictureGate(const QByteArray &input)
{
    using picture::PictureGate;
    const picture::CheckedPicture checked = PictureGate::Load(input);
    Require(checked.Passed() != checked.image.isNull(), "a verdict that disagrees with the picture");
    if (!checked.Passed())
        return;
    Require(qint64(checked.image.width()) * checked.image.height() <= PictureGate::kMaxPixels,
            "a picture past the gate's bound");
    QByteArray bytes(input);
    QBuffer buffer(&bytes);
    Require(buffer.open(QIODevice::ReadOnly), "cannot read the picture's bytes");
    Require(PictureGate::DeclaredSize(&buffer) == checked.image.size(), "a picture not of the size declared");
}

// The input is a picture as the decoder host gets it, decoded by the host's
// own entry in this process: what it would hand back is within the bounds
// and of the form the gate takes.
void FuzzDecoderHost(const QByteArray &input)
{
    using picture::PictureGate;
    namespace PictureWire = picture::PictureWire;
    const decoderhost::PictureDecoding decoding = decoderhost::PictureDecoding::Decode(input);
    Require((decoding.verdict == PictureGate::Fits) != decoding.image.isNull(), "a verdict that disagrees with the pixels");
    if (decoding.verdict != PictureGate::Fits)
        return;
    const QImage &image = decoding.image;
    Require(PictureGate::Judge(image.size()) == PictureGate::Fits, "pixels past the gate's bound");
    Require(PictureWire::Whitelisted(image.format()), "pixels of a format the gate does not take");
    Require(image.bytesPerLine() == PictureWire::LineBytes(image.format(), image.width())
                && image.sizeInBytes() <= PictureGate::kMaxDecodedBytes,
            "lines or pixels the gate would not take");
    Require(image.colorCount() <= PictureWire::MostColours(image.format()), "a colour table past its format's");
    Require(decoding.source >= 0 && decoding.source < PictureWire::kSourceCount, "no source format");
}

namespace {

void RequireBoundedItems(const QList<trade::TEMPLATE_ITEM_INFO> &items)
{
    Require(items.size() <= trade::TemplateItemEntry::MaxItems, "more items than a group may hold");
}

bool SameItem(const trade::TEMPLATE_ITEM_INFO &a, const trade::TEMPLATE_ITEM_INFO &b)
{
    return a.text == b.text && a.type == b.type && a.x == b.x && a.y == b.y && a.width == b.width
           && a.height == b.height && a.show == b.show && a.FontName == b.FontName && a.FontSize == b.FontSize
           && a.FontBold == b.FontBold && a.FontItalic == b.FontItalic && a.FontUnderline == b.FontUnderline
           && a.FontLetterSpace == b.FontLetterSpace;
}

bool SameItems(const QList<trade::TEMPLATE_ITEM_INFO> &a, const QList<trade::TEMPLATE_ITEM_INFO> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), &SameItem);
}

// The editor leaves hidden custom texts and order remarks out of the file.
bool DroppedOnSave(const trade::TEMPLATE_ITEM_INFO &item)
{
    return !item.show
           && (item.type == QLatin1String(trade::kCustomTextType) || item.type == QLatin1String("otherMsg_order_remark"));
}

// What the editor saves reads back as it was shown.
void RequireSavedAsShown(const QString &folder, int userType, const trade::WaybillTemplateFile::Loaded &loaded)
{
    using trade::WaybillTemplateFile;
    QMap<QString, QList<trade::TEMPLATE_ITEM_INFO>> groups;
    for (const WaybillTemplateFile::Group &group : loaded.groups)
        groups.insert(group.key, group.items);
    Require(WaybillTemplateFile::Save(folder + QStringLiteral("template.ini"), groups, loaded.keptAside, userType),
            "a template was not saved");
    const WaybillTemplateFile::Loaded again = WaybillTemplateFile::Load(folder, QStringLiteral("fuzz"), userType);
    Require(again.groups.size() == loaded.groups.size(), "groups lost on saving");
    for (int i = 0; i < loaded.groups.size(); ++i) {
        QList<trade::TEMPLATE_ITEM_INFO> shown = loaded.groups.at(i).items;
        if (loaded.groups.at(i).key == QLatin1String(trade::WaybillFieldCatalogue::OtherGroup))
            shown.erase(std::remove_if(shown.begin(), shown.end(), &DroppedOnSave), shown.end());
        Require(SameItems(again.groups.at(i).items, shown), "items changed on saving");
    }
    Require(SameItems(again.keptAside, loaded.keptAside), "kept-aside records changed on saving");
}

} // namespace

// The input is a template's template.ini, read by the template editor for
// every kind of merchant and by the printers: both refuse the same papers,
// read no items of a refused one, and no more items than a group may hold;
// what the editor saves of a template reads back as it showed it.
void FuzzWaybillTemplate(const QByteArray &input)
{
    using trade::WaybillTemplateFile;
    const QString folder = Scratch().filePath(QStringLiteral("waybill")) + QLatin1Char('/');
    Require(QDir().mkpath(folder) && WriteScratchFile(folder + QStringLiteral("template.ini"), input)
                && WriteScratchFile(folder + QStringLiteral("template.jpg"), QByteArray()),
            "cannot write the scratch template");
    const trade::WaybillTemplate printed(folder);
    Require(printed.paperFits == trade::TemplatePaper::Fits(printed.width, printed.height), "a paper past its bound");
    for (const auto *items : {&printed.senderItems, &printed.receiverItems, &printed.commodityItems,
                              &printed.otherItems}) {
        RequireBoundedItems(*items);
        Require(printed.paperFits || items->isEmpty(), "items of a refused paper");
    }
    for (const int userType : kUserTypes) {
        const WaybillTemplateFile::Loaded loaded = WaybillTemplateFile::Load(folder, QStringLiteral("fuzz"), userType);
        Require(loaded.refusal.isEmpty() == printed.paperFits, "the editor and the printers differ on a paper");
        Require(loaded.refusal.isEmpty() || loaded.groups.isEmpty(), "groups of a refused paper");
        RequireBoundedItems(loaded.keptAside);
        for (const WaybillTemplateFile::Group &group : loaded.groups)
            RequireBoundedItems(group.items);
        if (loaded.refusal.isEmpty()) {
            RequireSavedAsShown(folder, userType, loaded);
            // The next kind of merchant reads the file as it came.
            Require(WriteScratchFile(folder + QStringLiteral("template.ini"), input), "cannot write the scratch template");
        }
    }
    QDir(folder).removeRecursively();
}

Target GuiTargetNamed(const QString &name)
{
    return TargetIn(Targets(), name);
}

QStringList GuiTargetNames()
{
    return NamesIn(Targets());
}

} // namespace fuzz
} // namespace Zentrova
