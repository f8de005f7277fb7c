/*
 * Plays a marketplace's goods interface from an in-memory model of wares, SKUs, pictures and
 * categories, so a test can fill the model, let the client call in, and look at what changed. Each
 * method name is bound to a member handler through Register, and a call then runs through
 * Dispatch, which asks for a planned failure before it lets the handler read or change the model.
 * Category changes go out as a versioned text body, built from stamps that are compared with the
 * version the client sends. Wares, SKUs, images and stored pictures draw their numbers from one
 * shared counter. The Prepare methods swap live handlers for answers computed beforehand, so the
 * model has to be filled before they are called.
 */
#include "support/FakeMarketplace.h"

#include "support/FakeApiCall.h"
#include "support/FakeHttpServer.h"
#include "support/FakeOpenPlatformGateway.h"
#include "support/FakeServiceServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace Zentrova {
namespace test {

namespace {

// Answered by an update or an image write whose ware id is not in the model; a repeated delete
// gets the next code instead.
const char kWareMissingCode[] = "11200014";
const char kWareGoneCode[] = "11200004";
// Shared by the SKU delete, stock and price calls when no ware holds the SKU.
const char kSkuGoneCode[] = "11200025";
// Also the answer of an image delete whose ware is unknown, not just of one whose image is.
const char kImageGoneCode[] = "11400008";

// Call parameters are read as JSON strings: a parameter that is absent, not a string or not
// numeric gives 0, which the handlers treat as no id.
qint64 IdParam(const QJsonObject &params, const char *key)
{
    return params.value(QLatin1String(key)).toString().toLongLong();
}

// An id the model keeps as a JSON number.
qint64 IdOf(const QJsonObject &object, const char *key)
{
    // Going through a variant takes an id kept as a number or as text alike; a missing key gives
    // 0.
    return object.value(QLatin1String(key)).toVariant().toLongLong();
}

// Gives an empty string for a parameter that is absent or not a JSON string, so callers that must
// tell absent from empty use contains() first.
QString TextParam(const QJsonObject &params, const char *key)
{
    return params.value(QLatin1String(key)).toString();
}

// Local time to the second, so two writes within the same second carry the same time.
QString Now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QJsonArray ArrayOf(const QList<QJsonObject> &objects)
{
    QJsonArray array;
    for (const QJsonObject &object : objects)
        array.append(object);
    return array;
}

// Keeps the order of the list and returns every match; an id found nowhere gives an empty list
// rather than an error.
QList<QJsonObject> WithId(const QList<QJsonObject> &objects, const char *key, qint64 id)
{
    QList<QJsonObject> matching;
    for (const QJsonObject &object : objects) {
        if (object.value(QLatin1String(key)).toVariant().toLongLong() == id)
            matching.append(object);
    }
    return matching;
}

// One page (counted from 1) of count entries.
QPair<int, int> PageRange(const QJsonObject &params, int count)
{
    // A missing or unreadable page or page size counts as 1, so a call without a page size gets
    // one entry.
    const int page = qMax(1, TextParam(params, "page").toInt());
    const int size = qMax(1, TextParam(params, "page_size").toInt());
    // The result is a half-open range. With 45 entries and a size of 20, page 3 gives 40 to 45,
    // and page 4 starts at min(45, 60) = 45 and is empty. Cutting both ends at the count keeps the
    // callers' loops inside their lists.
    const int from = qMin(count, (page - 1) * size);
    return qMakePair(from, qMin(count, from + size));
}

// The index is the attribute's place in the reply being built, which callers pass as the current
// array size. Note the mixed forms: is_sale_prop is a number, while is_req is the text "true" or
// "false".
QJsonObject AttributeJson(const FakeMarketplace::Attribute &attribute, int index)
{
    return QJsonObject{{"aid", attribute.aid}, {"cid", attribute.cid}, {"name", attribute.name},
                       {"is_key_prop", 0}, {"is_sale_prop", attribute.isSale ? 1 : 0}, {"index_id", index},
                       {"status", 1}, {"att_type", attribute.isSale ? 4 : 1}, {"input_type", attribute.inputType},
                       {"is_req", attribute.isReq != 0 ? "true" : "false"}, {"is_fet", 0}, {"is_nav", 0},
                       {"group_id", attribute.groupId}, {"features", attribute.features}};
}

// Adds to an array the caller owns, so values of several attributes can share one list; index_id
// then runs on across them instead of restarting per attribute. A value without an entry in
// valueFeatures gets the container's default.
void AppendValueJson(const FakeMarketplace::Attribute &attribute, QJsonArray &values)
{
    for (auto it = attribute.values.cbegin(); it != attribute.values.cend(); ++it)
        values.append(QJsonObject{{"aid", attribute.aid}, {"vid", it.key()}, {"name", it.value()},
                                  {"status", 1}, {"index_id", values.size()},
                                  {"features", attribute.valueFeatures.value(it.key())}});
}

// The main flag travels as the words "是" and "否", while the write calls send it as "true" or
// "false".
QJsonObject ImageJson(qint64 wareId, const FakeMarketplace::PropImage &image)
{
    return QJsonObject{{"ware_id", wareId}, {"img_id", image.imageId}, {"color_id", image.colorId},
                       {"img_url", image.url}, {"is_main", image.isMain ? QStringLiteral("是") : QStringLiteral("否")}};
}

} // namespace

// Kept as constants because the same name must be used for registering the handler and for setting
// its signing key in SetAppSecret.
const QByteArray FakeMarketplace::SynchroMethod("zentrova.good.synchro");
const QByteArray FakeMarketplace::IncrCategoryMethod("zentrova.incr.category.get");

// The handlers installed here hold a pointer to this object, so it must outlive the calls the
// servers route to it. The service server may be null; its two methods are then left out.
FakeMarketplace::FakeMarketplace(FakeOpenPlatformGateway &gateway, FakeServiceServer *serviceServer)
    : m_gateway(gateway)
    , m_serviceServer(serviceServer)
{
    Install();
}

void FakeMarketplace::Install()
{
    Register(m_gateway, "zeltro.ware.get", &FakeMarketplace::WareGet);
    Register(m_gateway, "zeltro.wares.search", &FakeMarketplace::WaresSearch);
    Register(m_gateway, "zeltro.ware.propimgs.search", &FakeMarketplace::PropimgsSearch);
    Register(m_gateway, "zeltro.warecats.get", &FakeMarketplace::WarecatsGet);
    Register(m_gateway, "zeltro.ware.get.attribute", &FakeMarketplace::AttributeGet);
    Register(m_gateway, "zeltro.ware.get.attvalue", &FakeMarketplace::AttvalueGet);
    Register(m_gateway, "zeltro.ware.groups.get", &FakeMarketplace::GroupsGet);
    Register(m_gateway, "zeltro.sellercats.get", &FakeMarketplace::SellerCatsGet);
    Register(m_gateway, "zeltro.ware.add", &FakeMarketplace::WareAdd);
    Register(m_gateway, "zeltro.ware.update", &FakeMarketplace::WareUpdate);
    Register(m_gateway, "zeltro.ware.delete", &FakeMarketplace::WareDelete);
    Register(m_gateway, "zeltro.ware.sku.delete", &FakeMarketplace::SkuDelete);
    Register(m_gateway, "zeltro.sku.stock.update", &FakeMarketplace::StockUpdate);
    Register(m_gateway, "zeltro.sku.price.update", &FakeMarketplace::PriceUpdate);
    Register(m_gateway, "zeltro.ware.propimg.add", &FakeMarketplace::PropimgAdd);
    Register(m_gateway, "zeltro.ware.propimg.update", &FakeMarketplace::PropimgUpdate);
    Register(m_gateway, "zeltro.ware.propimg.delete", &FakeMarketplace::PropimgDelete);
    Register(m_gateway, "langang.imgzone.picture.upload", &FakeMarketplace::PictureUpload);
    // These two methods live on the service server, not on the gateway, and exist just when a test
    // supplied one.
    if (m_serviceServer)
        Register(*m_serviceServer, SynchroMethod, &FakeMarketplace::Synchro);
    if (m_serviceServer)
        Register(*m_serviceServer, IncrCategoryMethod, &FakeMarketplace::IncrCategoryGet);
}

// Add a parent before its children: the loop flags a parent already in the list, while a category
// added later starts with is_parent false. The new category is stamped with the current version,
// which decides whether a client asking for changes gets it.
void FakeMarketplace::AddCategory(qint64 cid, qint64 parentId, const QString &name)
{
    for (QJsonObject &parent : m_categories) {
        if (parent.value(QStringLiteral("cid")).toVariant().toLongLong() == parentId)
            parent.insert(QStringLiteral("is_parent"), true);
    }
    // A category added at version 5 is sent to a client that has version 4, as 5 > 4, but not to
    // one that has 5.
    m_categoryStamps.insert(cid, m_categoryVersion);
    m_categories.append(QJsonObject{{"cid", cid}, {"parent_id", parentId}, {"name", name}, {"is_parent", false},
                                    {"status", QStringLiteral("valid")}, {"index_id", m_categories.size()}});
}

void FakeMarketplace::AddAttribute(const Attribute &attribute)
{
    m_attributes.append(attribute);
}

// Turns pairs of ids such as "11:21^12:31" into "name:value^name:value". A pair whose attribute or
// value is unknown stays as it was, so a gap in the test data shows up in the text.
QString FakeMarketplace::AttributeNames(const QString &attributes) const
{
    QStringList parts = attributes.split(QLatin1Char('^'));
    for (QString &part : parts) {
        const qint64 aid = part.section(QLatin1Char(':'), 0, 0).toLongLong();
        const qint64 vid = part.section(QLatin1Char(':'), 1, 1).toLongLong();
        for (const Attribute &attribute : m_attributes) {
            // The ids were read before the part is overwritten, so the loop can go on; if several
            // attributes match, the last one decides the text.
            if (attribute.aid == aid && attribute.values.contains(vid))
                part = attribute.name + QLatin1Char(':') + attribute.values.value(vid);
        }
    }
    return parts.join(QLatin1Char('^'));
}

void FakeMarketplace::AddGroup(qint32 groupId, qint64 cid, const QString &name)
{
    m_groups.append(QJsonObject{{"group_id", groupId}, {"cid", cid}, {"name", name}, {"status", 1},
                                {"index_id", m_groups.size()}});
}

// Leaves the seller categories, the version, the raw category data and a chosen broken reply as
// they are.
void FakeMarketplace::ClearCategories()
{
    m_categories.clear();
    m_attributes.clear();
    m_groups.clear();
    m_categoryStamps.clear();
}

// Affects the stamps given from now on; those already given stay. Raise the version before adding
// or touching categories that should count as changed.
void FakeMarketplace::SetCategoryVersion(qint64 version)
{
    m_categoryVersion = version;
}

// Marks a category as changed without altering it. After SetCategoryVersion(6) and a touch of one
// category, a client at version 5 gets that category but not those stamped 5 or lower.
void FakeMarketplace::TouchCategory(qint64 cid)
{
    m_categoryStamps.insert(cid, m_categoryVersion);
}

void FakeMarketplace::RemoveSellerCategories()
{
    m_sellerCategories.clear();
}

// Stays in force until set back to None, and concerns the live handler; PrepareCategoryAnswer
// builds its body without looking at it.
void FakeMarketplace::BreakCategoryReply(BrokenCategoryReply form)
{
    m_brokenCategoryReply = form;
}

// Data that is not empty replaces the records built from the model and is sent whatever version
// the client names; the version line is still put in front.
void FakeMarketplace::SetCategoryData(const QByteArray &data)
{
    m_categoryData = data;
}

void FakeMarketplace::AddSellerCategory(qint64 cid, qint64 parentId, const QString &name)
{
    // Without an explicit flag, a category at the root (parent 0) counts as a parent and one below
    // it does not.
    AddSellerCategory(cid, parentId, name, parentId == 0);
}

void FakeMarketplace::AddSellerCategory(qint64 cid, qint64 parentId, const QString &name, bool isParent)
{
    m_sellerCategories.append(QJsonObject{{"cid", cid}, {"parent_id", parentId}, {"name", name},
                                          {"is_parent", isParent}, {"is_open", true}, {"is_home_show", false},
                                          {"index_id", m_sellerCategories.size()}});
}

// Puts a raw field on a stored ware; an unknown ware id is ignored. Values set for ware_id, cid,
// title or skus do not reach the reply, since WareJson writes its own over them.
void FakeMarketplace::SetWareField(qint64 wareId, const QString &name, const QJsonValue &value)
{
    const auto ware = m_wares.find(wareId);
    if (ware != m_wares.end())
        ware->fields.insert(name, value);
}

// Works on a copy: ids of 0 or less are replaced from the shared counter and the result is stored,
// so the caller's object keeps its empty ids. A ware under an existing id is replaced whole. The
// returned id is the way to find the stored one.
qint64 FakeMarketplace::AddWare(Ware ware)
{
    if (ware.wareId <= 0)
        ware.wareId = m_nextId++;
    // Ids that are already set are kept, so storing a changed ware again numbers just its new
    // SKUs.
    for (Sku &sku : ware.skus) {
        if (sku.skuId <= 0)
            sku.skuId = m_nextId++;
    }
    for (PropImage &image : ware.images) {
        if (image.imageId <= 0)
            image.imageId = m_nextId++;
    }
    m_wares.insert(ware.wareId, ware);
    return ware.wareId;
}

// Finds deleted wares too, as deletion merely changes the status; null means the id was never
// stored.
const FakeMarketplace::Ware *FakeMarketplace::FindWare(qint64 wareId) const
{
    const auto it = m_wares.constFind(wareId);
    return it == m_wares.constEnd() ? nullptr : &it.value();
}

// Walks through the wares one by one and returns the first match, a pointer into the stored ware.
// SKUs of deleted wares are found as well.
const FakeMarketplace::Sku *FakeMarketplace::FindSku(qint64 skuId) const
{
    for (const Ware &ware : m_wares) {
        for (const Sku &sku : ware.skus) {
            if (sku.skuId == skuId)
                return &sku;
        }
    }
    return nullptr;
}

// Includes wares whose status is DELETE, so check the status to count those still there.
QList<qint64> FakeMarketplace::WareIds() const
{
    return m_wares.keys();
}

// Keyed by the path without the "/imgzone/" folder, as StorePicture returns it.
const QMap<QString, QByteArray> &FakeMarketplace::Pictures() const
{
    return m_pictures;
}

void FakeMarketplace::AddPicture(const QString &path, const QByteArray &data)
{
    m_pictures.insert(path, data);
}

void FakeMarketplace::Fail(const QByteArray &method, const QByteArray &code, const QString &description)
{
    m_methodFailures.Fail(method, code, description);
}

// Holds for calls that carry this ware_id, whatever their method, until ClearFailures; a second
// call for the same ware replaces the first answer. A failure set for the method itself goes
// first.
void FakeMarketplace::FailWare(qint64 wareId, const QByteArray &code, const QString &description)
{
    m_wareFailures.insert(wareId, FakeApiReply::Error(code, description));
}

// Concerns calls with this sku_id, such as stock and price updates. If the call also names a ware
// with a planned failure, the ware's failure is the one answered.
void FakeMarketplace::FailSku(qint64 skuId, const QByteArray &code, const QString &description)
{
    m_skuFailures.insert(skuId, FakeApiReply::Error(code, description));
}

void FakeMarketplace::Delay(const QByteArray &method, int milliseconds)
{
    m_methodFailures.Delay(method, milliseconds);
}

void FakeMarketplace::Hold(const QByteArray &method)
{
    m_methodFailures.Hold(method);
}

void FakeMarketplace::Release(const QByteArray &method)
{
    m_methodFailures.Release(method);
    // The hold is lifted first, for calls still to come, and then both servers are told to send
    // the replies they are keeping; which of them serves the method is not asked here.
    m_gateway.Http().ReleaseHeldBack(method);
    if (m_serviceServer)
        m_serviceServer->Http().ReleaseHeldBack(method);
}

void FakeMarketplace::Drop(const QByteArray &method)
{
    m_methodFailures.Drop(method);
}

void FakeMarketplace::Stall(const QByteArray &method)
{
    m_methodFailures.Stall(method);
}

// Drops the planned answers but does not tell the servers to send replies they hold back, which is
// what Release does.
void FakeMarketplace::ClearFailures()
{
    m_methodFailures.Clear();
    m_wareFailures.clear();
    m_skuFailures.clear();
}

void FakeMarketplace::ServePictures(FakeHttpServer &server)
{
    server.RouteFolder(QStringLiteral("/imgzone/"), [this](const FakeHttpRequest &request) {
        // Cuts the folder off so the rest matches the key of the picture: "/imgzone/jfs/t1/7.jpg"
        // is looked up as "jfs/t1/7.jpg".
        const QString path = request.path.mid(int(qstrlen("/imgzone/")));
        if (!m_pictures.contains(path))
            return FakeHttpResponse::Text("no such picture", 404);
        return FakeHttpResponse::Text(m_pictures.value(path)).SetHeader("Content-Type", "image/jpeg");
    });
}

// Answers "/item/<number>.html". An id no ware holds still gets a page, titled with the number,
// whereas a name without the suffix or with a non-numeric part gets a 404.
void FakeMarketplace::ServeProductPages(FakeHttpServer &server)
{
    server.RouteFolder(QStringLiteral("/item/"), [this](const FakeHttpRequest &request) {
        const QString name = request.path.mid(int(qstrlen("/item/")));
        const QLatin1String suffix(".html");
        // Stays false when the suffix is missing, as the conversion is then not run, so one test
        // covers both kinds of wrong name.
        bool numeric = false;
        const qint64 skuId = name.endsWith(suffix) ? name.chopped(suffix.size()).toLongLong(&numeric) : 0;
        if (!numeric)
            return FakeHttpResponse::Text("no such page", 404);
        QString title = QStringLiteral("SKU %1").arg(skuId);
        for (const Ware &ware : qAsConst(m_wares)) {
            for (const Sku &sku : ware.skus) {
                if (sku.skuId == skuId)
                    title = ware.title.toHtmlEscaped();
            }
        }
        return FakeHttpResponse::Html(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                                     "<body><h1>%1</h1><p>SKU %2</p></body></html>")
                                          .arg(title)
                                          .arg(skuId)
                                          .toUtf8());
    });
}

// The %1 is to be filled with a SKU id; the form must match the route set up in ServeProductPages.
QString FakeMarketplace::ProductPagePath()
{
    return QStringLiteral("/item/%1.html");
}

// Computes the replies of a full download once and registers them, so that serving a call costs a
// lookup. Later changes to the model do not show in them, and since these handlers bypass
// Dispatch, the failures, delays and holds set on this object do not apply to them. The page size
// must be above 0 and equal to the one the client will ask for.
void FakeMarketplace::PrepareDownloadAnswers(int searchPageSize)
{
    QHash<qint64, FakeApiReply> reads;
    QHash<qint64, FakeApiReply> images;
    const FakeApiCall none;
    for (const Ware &ware : qAsConst(m_wares)) {
        // The same parameters serve both reads. The page values matter to the image search alone,
        // so the first 20 images of a ware are what it will answer.
        const QJsonObject params{{"ware_id", QString::number(ware.wareId)}, {"page", "1"}, {"page_size", "20"}};
        reads.insert(ware.wareId, WareGet(params, none));
        images.insert(ware.wareId, PropimgsSearch(params, none));
    }
    QHash<int, FakeApiReply> pages;
    // With 45 wares and a page size of 20 this prepares 45 / 20 + 1 = 3 pages; with 40 it also
    // prepares 3, the last one empty but still carrying the total.
    for (int page = 1; page <= m_wares.size() / searchPageSize + 1; ++page)
        pages.insert(page, WaresSearch(QJsonObject{{"page", QString::number(page)},
                                                   {"page_size", QString::number(searchPageSize)}},
                                       none));
    // The table is captured by value, so the answers live on after this method returns. An id
    // outside it gets a default reply.
    m_gateway.On("zeltro.ware.get", [reads](const FakeApiCall &call) {
        return reads.value(IdParam(QJsonDocument::fromJson(call.paramJson).object(), "ware_id"));
    });
    m_gateway.On("zeltro.ware.propimgs.search", [images](const FakeApiCall &call) {
        return images.value(IdParam(QJsonDocument::fromJson(call.paramJson).object(), "ware_id"));
    });
    m_gateway.On("zeltro.wares.search", [pages](const FakeApiCall &call) {
        return pages.value(TextParam(QJsonDocument::fromJson(call.paramJson).object(), "page").toInt());
    });
}

// Needs the service server. Builds the answer for a client at version 0, compresses it once and
// uses it for every later call, whatever version or encoding is asked for. Returns the size before
// compression.
qint64 FakeMarketplace::PrepareCategoryAnswer()
{
    const QByteArray body = CategoryReplyBody(0);
    FakeHttpResponse response = FakeHttpResponse::Text(FakeHttpResponse::Gzip(body));
    // The body is already compressed, so the header is set by hand instead of calling Gzipped(),
    // which the live handler uses.
    response.SetHeader("Content-Encoding", "gzip");
    m_serviceServer->On(IncrCategoryMethod, FakeApiReply::Transport(response));
    return body.size();
}

// Binds a member function to a method name on either server, with Dispatch in between so that
// planned failures and delays work alike for the whole set.
void FakeMarketplace::Register(FakeApiServer &server, const QByteArray &method, Handler handler)
{
    server.On(method, [this, method, handler](const FakeApiCall &call) { return Dispatch(method, handler, call); });
}

FakeApiReply FakeMarketplace::Dispatch(const QByteArray &method, Handler handler, const FakeApiCall &call)
{
    const QJsonObject params = QJsonDocument::fromJson(call.paramJson).object();
    FakeApiReply reply;
    // The failure is looked up first and the handler skipped if there is one, so a refused write
    // leaves the model unchanged.
    if (!FailureOf(method, params, reply))
        reply = (this->*handler)(params, call);
    // Delay and hold wrap failures and real answers alike. The handler has run by now, so a write
    // is already in the model while its reply is still waiting.
    return m_methodFailures.Held(method, reply.Delay(m_methodFailures.DelayOf(method)));
}

// Looks for a failure of the method, then of the ware, then of the SKU, and fills the reply with
// the first one found. When it returns false, the handler supplies the reply.
bool FakeMarketplace::FailureOf(const QByteArray &method, const QJsonObject &params, FakeApiReply &reply) const
{
    const qint64 wareId = IdParam(params, "ware_id");
    if (m_methodFailures.FailureOf(method, reply))
        return true;
    if (wareId > 0 && m_wareFailures.contains(wareId))
        reply = m_wareFailures.value(wareId);
    else if (m_skuFailures.contains(IdParam(params, "sku_id")))
        reply = m_skuFailures.value(IdParam(params, "sku_id"));
    else
        return false;
    return true;
}

// The gateway takes one secret, while the service server gets it per method, so a further signed
// method there needs its own line here.
void FakeMarketplace::SetAppSecret(const QByteArray &secret)
{
    m_gateway.SetAppSecret(secret);
    if (m_serviceServer)
        m_serviceServer->SetMethodSigningKey(SynchroMethod, secret);
    if (m_serviceServer)
        m_serviceServer->SetMethodSigningKey(IncrCategoryMethod, secret);
}

FakeApiReply FakeMarketplace::WareGet(const QJsonObject &params, const FakeApiCall &)
{
    const Ware *ware = WareOf(params);
    // An unknown or deleted ware is a successful reply without a "ware" member, not an error; the
    // client has to notice the missing object.
    if (!ware || ware->status != QLatin1String("VALID"))
        return FakeApiReply::Response("ware_get_response", QJsonObject());
    return FakeApiReply::Response("ware_get_response", QJsonObject{{"ware", WareJson(*ware)}});
}

// Lists wares whatever their status and sends the status along, so deleted ones appear here
// although WareGet no longer returns them.
FakeApiReply FakeMarketplace::WaresSearch(const QJsonObject &params, const FakeApiCall &)
{
    const qint64 cid = IdParam(params, "cid");
    const QString title = TextParam(params, "title");
    QJsonArray found;
    for (const Ware &ware : m_wares) {
        // A category id of 0 or less means no filter, and an empty title is contained in every
        // title, so a call with neither lists the whole model.
        if ((cid <= 0 || ware.cid == cid) && ware.title.contains(title))
            found.append(QJsonObject{{"ware_id", QString::number(ware.wareId)}, {"status", ware.status}});
    }
    const QPair<int, int> range = PageRange(params, found.size());
    QJsonArray page;
    for (int i = range.first; i < range.second; ++i)
        page.append(found.at(i));
    // The total counts the matches before paging, which lets the client work out how many pages
    // there are.
    return FakeApiReply::Response("ware_info_by_info_search_response", QJsonObject{{"total", found.size()}, {"ware_infos", page}});
}

FakeApiReply FakeMarketplace::PropimgsSearch(const QJsonObject &params, const FakeApiCall &)
{
    const Ware *ware = WareOf(params);
    // An unknown ware becomes an empty list; the range is then empty too, so the loop below does
    // not touch the null pointer.
    const QList<PropImage> images = ware ? ware->images : QList<PropImage>();
    const QPair<int, int> range = PageRange(params, images.size());
    QJsonArray page;
    for (int i = range.first; i < range.second; ++i)
        page.append(ImageJson(ware->wareId, images.at(i)));
    return FakeApiReply::Response("ware_propimgs_search_response", QJsonObject{{"total", images.size()}, {"propimgs", page}});
}

FakeApiReply FakeMarketplace::WarecatsGet(const QJsonObject &, const FakeApiCall &)
{
    // Built once per reply, as CategoryJson needs the parents for each category's level.
    const CategoryIndex index = IndexCategories();
    QJsonArray cats;
    for (const QJsonObject &category : m_categories)
        cats.append(CategoryJson(category, index));
    return FakeApiReply::Response("ware_category_search_response", QJsonObject{{"item_cats", cats}});
}

FakeApiReply FakeMarketplace::AttributeGet(const QJsonObject &params, const FakeApiCall &)
{
    QJsonArray attributes;
    for (const Attribute &attribute : m_attributes) {
        if (attribute.cid == IdParam(params, "cid"))
            attributes.append(AttributeJson(attribute, attributes.size()));
    }
    return FakeApiReply::Response("category_attribute_search_response", QJsonObject{{"attributes", attributes}});
}

FakeApiReply FakeMarketplace::AttvalueGet(const QJsonObject &params, const FakeApiCall &)
{
    QJsonArray values;
    for (const Attribute &attribute : m_attributes) {
        // The attribute id arrives in the parameter named "avs".
        if (attribute.aid == IdParam(params, "avs"))
            AppendValueJson(attribute, values);
    }
    return FakeApiReply::Response("category_attribute_value_response", QJsonObject{{"att_values", values}});
}

FakeApiReply FakeMarketplace::GroupsGet(const QJsonObject &params, const FakeApiCall &)
{
    return FakeApiReply::Response("category_groups_search_response",
                  QJsonObject{{"groups", ArrayOf(WithId(m_groups, "cid", IdParam(params, "cid")))}});
}

FakeApiReply FakeMarketplace::SellerCatsGet(const QJsonObject &, const FakeApiCall &)
{
    return FakeApiReply::Response("sellercats_get_response", QJsonObject{{"shopCats", ArrayOf(m_sellerCategories)}});
}

FakeApiReply FakeMarketplace::WareAdd(const QJsonObject &params, const FakeApiCall &)
{
    Ware ware;
    ware.cid = IdParam(params, "cid");
    // Leaves the SKUs without ids; AddWare numbers them when the ware is stored.
    ware.skus = SkusFromLists(params);
    // Goods without sale attributes are sold as one SKU without attributes.
    if (ware.skus.isEmpty()) {
        Sku single;
        single.stock = TextParam(params, "stock_num").toLongLong();
        single.outerId = TextParam(params, "outer_id");
        ware.skus.append(single);
    }
    ApplyWareFields(ware, params);
    // A new item is on sale or down as asked, and the sent picture becomes its
    // main picture: a goods download refuses items without either.
    if (!ware.fields.contains(QStringLiteral("ware_status")))
        ware.fields.insert(QStringLiteral("ware_status"), TextParam(params, "option_type") == QLatin1String("onsale")
                                                              ? QStringLiteral("ON_SALE")
                                                              : QStringLiteral("CUSTORMER_DOWN"));
    // Text that decodes to nothing leaves the ware without a "logo" field, unless the parameters
    // brought one.
    const QByteArray picture = QByteArray::fromBase64(TextParam(params, "ware_image").toLatin1());
    if (!picture.isEmpty())
        ware.fields.insert(QStringLiteral("logo"), StorePicture(picture));
    // The answer is read back from the store because AddWare numbered its own copy; the local ware
    // still has no SKU ids to report.
    const qint64 wareId = AddWare(ware);
    return FakeApiReply::Response("ware_add_response", WriteAnswer(m_wares.value(wareId), QStringLiteral("created")));
}

FakeApiReply FakeMarketplace::WareUpdate(const QJsonObject &params, const FakeApiCall &)
{
    Ware *ware = WareOf(params);
    if (!ware)
        return FakeApiReply::Error(kWareMissingCode, QStringLiteral("商品不存在"));
    ApplyWareFields(*ware, params);
    // SKU lists in the call replace the old SKUs as a whole: the new ones come without ids and
    // AddWare numbers them, so SKU ids the client knew before are no longer found. Without
    // sku_properties the SKUs stay as they are.
    if (params.contains(QStringLiteral("sku_properties"))) {
        ware->skus = SkusFromLists(params);
        AddWare(*ware);
    }
    return FakeApiReply::Response("ware_update_response", WriteAnswer(*m_wares.find(ware->wareId), QStringLiteral("modified")));
}

FakeApiReply FakeMarketplace::WareDelete(const QJsonObject &params, const FakeApiCall &)
{
    Ware *ware = WareOf(params);
    if (!ware || ware->status != QLatin1String("VALID"))
        return FakeApiReply::Error(kWareGoneCode, QStringLiteral("商品已删除"));
    // The ware stays in the store with a new status, so tests can still look at it, and a second
    // delete ends in the error above.
    ware->status = QStringLiteral("DELETE");
    return FakeApiReply::Response("ware_delete_response", QJsonObject{{"ware_id", QString::number(ware->wareId)}});
}

FakeApiReply FakeMarketplace::SkuDelete(const QJsonObject &params, const FakeApiCall &)
{
    for (Ware &ware : m_wares) {
        const auto gone = std::remove_if(ware.skus.begin(), ware.skus.end(),
                                         [&](const Sku &sku) { return sku.skuId == IdParam(params, "sku_id"); });
        // remove_if returns the end when nothing matched, so the search goes on to the next ware;
        // the first ware holding the SKU ends it.
        if (gone != ware.skus.end()) {
            ware.skus.erase(gone, ware.skus.end());
            return FakeApiReply::Response("ware_sku_delete_response", QJsonObject{{"code", 0}});
        }
    }
    return FakeApiReply::Error(kSkuGoneCode, QStringLiteral("SKU不存在"));
}

FakeApiReply FakeMarketplace::StockUpdate(const QJsonObject &params, const FakeApiCall &)
{
    Sku *sku = SkuOf(params);
    if (!sku)
        return FakeApiReply::Error(kSkuGoneCode, QStringLiteral("SKU不存在"));
    // The quantity replaces the stock rather than being added to it, and text that is not a number
    // sets it to 0.
    sku->stock = TextParam(params, "quantity").toLongLong();
    return FakeApiReply::Response("sku_stock_update_response", QJsonObject{{"code", 0}});
}

FakeApiReply FakeMarketplace::PriceUpdate(const QJsonObject &params, const FakeApiCall &)
{
    Sku *sku = SkuOf(params);
    if (!sku)
        return FakeApiReply::Error(kSkuGoneCode, QStringLiteral("SKU不存在"));
    // Prices are kept as the text that was sent, so a test can compare the exact form. The market
    // price changes just when the call brings one.
    sku->price = TextParam(params, "price");
    if (params.contains(QStringLiteral("market_price")))
        sku->marketPrice = TextParam(params, "market_price");
    return FakeApiReply::Response("sku_price_update_response", QJsonObject{{"code", 0}});
}

FakeApiReply FakeMarketplace::PropimgAdd(const QJsonObject &params, const FakeApiCall &call)
{
    Ware *ware = WareOf(params);
    if (!ware)
        return FakeApiReply::Error(kWareMissingCode, QStringLiteral("商品不存在"));
    PropImage image;
    // The image takes its number before the picture does: if the counter stands at 12, the image
    // is 12 and its picture is stored as "jfs/t1/13.jpg".
    image.imageId = m_nextId++;
    image.colorId = IdParam(params, "attribute_value_id");
    image.isMain = TextParam(params, "is_main_pic") == QLatin1String("true");
    // The picture comes as an uploaded file of the call, not as a parameter; a call without files
    // stores an empty picture and still gets an image id.
    image.url = StorePicture(call.files.isEmpty() ? QByteArray() : call.files.first().data);
    ware->images.append(image);
    return FakeApiReply::Response("ware_propimg_add_response", QJsonObject{{"image_id", image.imageId}});
}

FakeApiReply FakeMarketplace::PropimgUpdate(const QJsonObject &params, const FakeApiCall &)
{
    Ware *ware = WareOf(params);
    if (!ware)
        return FakeApiReply::Error(kWareMissingCode, QStringLiteral("商品不存在"));
    for (PropImage &image : ware->images) {
        if (image.imageId == IdParam(params, "image_id")) {
            // Changes the flag of this image alone; other images marked as main keep their mark.
            image.isMain = TextParam(params, "is_main_pic") == QLatin1String("true");
            return FakeApiReply::Response("ware_propimg_update_response", QJsonObject{{"image_id", image.imageId}});
        }
    }
    return FakeApiReply::Error(kImageGoneCode, QStringLiteral("图片不存在"));
}

FakeApiReply FakeMarketplace::PropimgDelete(const QJsonObject &params, const FakeApiCall &)
{
    Ware *ware = WareOf(params);
    // The count before erasing is what tells a real deletion from an id that matched nothing.
    const int before = ware ? ware->images.size() : 0;
    if (ware) {
        const qint64 imageId = IdParam(params, "image_id");
        ware->images.erase(std::remove_if(ware->images.begin(), ware->images.end(),
                                          [imageId](const PropImage &image) { return image.imageId == imageId; }),
                           ware->images.end());
    }
    if (!ware || ware->images.size() == before)
        return FakeApiReply::Error(kImageGoneCode, QStringLiteral("图片不存在"));
    return FakeApiReply::Response("ware_propimg_delete_response", QJsonObject{{"image_id", IdParam(params, "image_id")}});
}

FakeApiReply FakeMarketplace::PictureUpload(const QJsonObject &params, const FakeApiCall &)
{
    // Data that is missing or decodes to nothing is reported by code 1 inside a normal response,
    // with an empty address, and nothing is stored.
    const QByteArray data = QByteArray::fromBase64(TextParam(params, "image_data").toLatin1());
    if (data.isEmpty())
        return FakeApiReply::Response("langang_imgzone_picture_upload_responce", QJsonObject{{"code", 1}, {"picture_url", QString()}});
    return FakeApiReply::Response("langang_imgzone_picture_upload_responce",
                  QJsonObject{{"code", 0}, {"picture_url", StorePicture(data)}});
}

FakeApiReply FakeMarketplace::Synchro(const QJsonObject &params, const FakeApiCall &)
{
    // The reply has code 0 either way; good_synchro is true when both SKUs are in the model.
    const bool known = FindSku(IdParam(params, "original_skuid")) && FindSku(IdParam(params, "red_skuid"));
    return FakeApiReply::Response("zentrova.good.synchro_response", QJsonObject{{"code", 0}, {"good_synchro", known}});
}

// Version line, then one record per changed category: the pieces separated
// by CR, the records by tabs; gzip when the client accepts it.
FakeApiReply FakeMarketplace::IncrCategoryGet(const QJsonObject &params, const FakeApiCall &call)
{
    // Fixed bodies that depend neither on the model nor on the version asked for. Two of them, the
    // JSON object and the empty body, lack the version line as well.
    static const QMap<BrokenCategoryReply, QByteArray> broken{
        {BrokenCategoryReply::JsonObject, "{\"error_response\":{\"code\":\"1\"}}"},
        {BrokenCategoryReply::ThreeParts, "5\n{\"category\":{\"id\":1}}\n"},
        {BrokenCategoryReply::SixPieces, "5\n{\"a\":1}\r{\"a\":1}\r{\"a\":1}\r{\"a\":1}\r{\"a\":1}\r{\"a\":1}"},
        {BrokenCategoryReply::NoJsonPiece, "5\n{\"category\":"},
        {BrokenCategoryReply::EmptyBody, ""}};
    const QByteArray body = m_brokenCategoryReply != BrokenCategoryReply::None
                                ? broken.value(m_brokenCategoryReply)
                                : CategoryReplyBody(TextParam(params, "category_version").toLongLong());
    FakeHttpResponse response = FakeHttpResponse::Text(body);
    if (call.acceptEncoding.contains("gzip"))
        response.Gzipped();
    return FakeApiReply::Transport(response);
}

// Writes the current version, a line break and the records stamped later than the given version,
// each closed by a tab. At version 7 with categories stamped 5 and 7, a client at 5 gets "7", the
// line break and the second record. If nothing changed, the body is the number alone, without a
// line break.
QByteArray FakeMarketplace::CategoryReplyBody(qint64 since) const
{
    const CategoryIndex index = IndexCategories();
    QByteArray data = m_categoryData;
    for (const QJsonObject &category : m_categories) {
        // Raw data set by the test is already in the body, so no record is added to it.
        if (m_categoryData.isEmpty() && m_categoryStamps.value(IdOf(category, "cid")) > since)
            data += CategoryRecord(category, index) + '\t';
    }
    return QByteArray::number(m_categoryVersion) + (data.isEmpty() ? QByteArray() : '\n' + data);
}

// Parents, attributes and groups by category id: the answers of the whole
// tree look them up for every category.
FakeMarketplace::CategoryIndex FakeMarketplace::IndexCategories() const
{
    CategoryIndex index;
    for (const QJsonObject &category : m_categories)
        index.parents.insert(IdOf(category, "cid"), IdOf(category, "parent_id"));
    // Attributes are noted by their position in m_attributes, so an index is good for one reply
    // and must be rebuilt after the list changes.
    for (int i = 0; i < m_attributes.size(); ++i)
        index.attributes[m_attributes.at(i).cid].append(i);
    for (const QJsonObject &group : m_groups)
        index.groups[IdOf(group, "cid")].append(group);
    return index;
}

// The category as the marketplace's category records carry it.
QJsonObject FakeMarketplace::CategoryJson(const QJsonObject &category, const CategoryIndex &index) const
{
    int level = 1;
    // Counts the steps up to the root. A category under 2, which is under 1, starts with parent 2
    // and level 1, goes to parent 1 and level 2, then to parent 0 and level 3. A parent missing
    // from the index reads as 0 and ends the climb.
    for (qint64 parent = IdOf(category, "parent_id"); parent > 0; ++level)
        parent = index.parents.value(parent);
    return QJsonObject{{"id", IdOf(category, "cid")},
                       {"fid", IdOf(category, "parent_id")},
                       {"name", category.value(QStringLiteral("name"))},
                       {"is_parent", category.value(QStringLiteral("is_parent")).toBool() ? 1 : 0},
                       {"status", 1},
                       {"lev", level},
                       {"index_id", category.value(QStringLiteral("index_id"))}};
}

// A category with children is a single piece; a leaf has four, in the order category, attributes,
// values, groups, with empty arrays where it has none.
QByteArray FakeMarketplace::CategoryRecord(const QJsonObject &category, const CategoryIndex &index) const
{
    const qint64 cid = IdOf(category, "cid");
    QList<QByteArray> pieces{
        QJsonDocument(QJsonObject{{"category", CategoryJson(category, index)}}).toJson(QJsonDocument::Compact)};
    if (category.value(QStringLiteral("is_parent")).toBool())
        return pieces.first();
    QJsonArray attributes;
    QJsonArray values;
    for (int i : index.attributes.value(cid)) {
        const Attribute &attribute = m_attributes.at(i);
        attributes.append(AttributeJson(attribute, attributes.size()));
        // Brand values are not in the record: the client asks the gateway for them.
        if (!attribute.features.contains("brand:"))
            AppendValueJson(attribute, values);
    }
    pieces
        << QJsonDocument(QJsonObject{{"attributes", attributes}}).toJson(QJsonDocument::Compact)
        << QJsonDocument(QJsonObject{{"att_values", values}}).toJson(QJsonDocument::Compact)
        << QJsonDocument(QJsonObject{{"groups", ArrayOf(index.groups.value(cid))}}).toJson(QJsonDocument::Compact);
    QByteArray record;
    // The separators cannot be mistaken for content: compact JSON has no line breaks, and carriage
    // returns and tabs inside strings are written as escapes.
    for (const QByteArray &piece : pieces)
        record += (record.isEmpty() ? QByteArray() : QByteArray("\r")) + piece;
    return record;
}

// The pointer leads into the store, so handlers change the ware in place. Deleted wares are
// returned too; handlers that must refuse them check the status themselves.
FakeMarketplace::Ware *FakeMarketplace::WareOf(const QJsonObject &params)
{
    const auto it = m_wares.find(IdParam(params, "ware_id"));
    return it == m_wares.end() ? nullptr : &it.value();
}

FakeMarketplace::Sku *FakeMarketplace::SkuOf(const QJsonObject &params)
{
    // Reuses the const search and drops the const again, which is allowed because m_wares is not
    // const in this method.
    return const_cast<Sku *>(FindSku(IdParam(params, "sku_id")));
}

// Reads parallel lists separated by "|", with sku_properties setting how many SKUs there are.
// Properties "1:2|1:3", prices "10|12" and stocks "5" give two SKUs, the second with price "12"
// and stock 0, because value() returns an empty string past the end.
QList<FakeMarketplace::Sku> FakeMarketplace::SkusFromLists(const QJsonObject &params)
{
    const QStringList properties = TextParam(params, "sku_properties").split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // Empty parts are kept in this list and the two below, so a blank entry does not shift the
    // ones after it.
    const QStringList prices = TextParam(params, "sku_prices").split(QLatin1Char('|'));
    const QStringList stocks = TextParam(params, "sku_stocks").split(QLatin1Char('|'));
    const QStringList outerIds = TextParam(params, "outer_id").split(QLatin1Char('|'));
    QList<Sku> skus;
    for (int i = 0; i < properties.size(); ++i) {
        Sku sku;
        sku.attributes = properties.at(i);
        sku.price = prices.value(i);
        sku.stock = stocks.value(i).toLongLong();
        sku.outerId = outerIds.value(i).trimmed();
        skus.append(sku);
    }
    return skus;
}

// Merges the call's parameters into the ware's fields: those sent replace the old values, the rest
// stay. Picture and SKU parameters are left out, as they are stored in other forms.
void FakeMarketplace::ApplyWareFields(Ware &ware, const QJsonObject &params) const
{
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        if (it.key() == QLatin1String("ware_image") || it.key().startsWith(QLatin1String("sku_")))
            continue;
        ware.fields.insert(it.key(), it.value());
    }
    // The title is also held as a member, since the search and the product pages read it there.
    if (params.contains(QStringLiteral("title")))
        ware.title = TextParam(params, "title");
}

QJsonObject FakeMarketplace::WareJson(const Ware &ware) const
{
    // Starts from the free fields and then writes the model's own values over them, so a field of
    // the same name cannot contradict the ware.
    QJsonObject json = ware.fields;
    // A JSON number here is a double: a goods number of 19 digits would come back rounded.
    const bool exact = ware.wareId < (qint64(1) << 53);
    // Ids below 2^53 = 9007199254740992 go out as numbers and larger ones as text, so the client
    // has to accept both forms.
    json.insert(QStringLiteral("ware_id"), exact ? QJsonValue(ware.wareId) : QJsonValue(QString::number(ware.wareId)));
    json.insert(QStringLiteral("cid"), ware.cid);
    json.insert(QStringLiteral("title"), ware.title);
    QJsonArray skus;
    for (const Sku &sku : ware.skus)
        skus.append(QJsonObject{{"sku_id", sku.skuId}, {"ware_id", ware.wareId}, {"attributes", sku.attributes},
                                {"stock_num", sku.stock}, {"qx_price", sku.price}, {"outer_id", sku.outerId}});
    json.insert(QStringLiteral("skus"), skus);
    return json;
}

// Returns the SKU ids next to their attribute strings, by which the client can match new ids to
// the SKUs it sent. The key of the time differs between adding and updating, so the caller names
// it.
QJsonObject FakeMarketplace::WriteAnswer(const Ware &ware, const QString &timeKey) const
{
    QJsonArray skus;
    for (const Sku &sku : ware.skus)
        skus.append(QJsonObject{{"sku_id", sku.skuId}, {"attribute", sku.attributes}});
    return QJsonObject{{"ware_id", ware.wareId}, {timeKey, Now()}, {"skus", skus}};
}

// Stores the data under a new path and returns that path, which is both the key in Pictures() and
// the part after "/imgzone/" when served. The same bytes stored twice get two paths.
QString FakeMarketplace::StorePicture(const QByteArray &data)
{
    const QString path = QStringLiteral("jfs/t1/%1.jpg").arg(m_nextId++);
    m_pictures.insert(path, data);
    return path;
}

} // namespace test
} // namespace Zentrova
