#pragma once

#include "support/FakeApiReply.h"
#include "support/FakeMethodFailures.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace test {

struct FakeApiCall;
class FakeApiServer;
class FakeHttpServer;
class FakeOpenPlatformGateway;
class FakeServiceServer;

// One shop on the fake open-platform gateway: categories with attributes,
// values and groups, the shop's own categories, wares with SKUs and property
// images, and a picture space. It answers the goods methods from this model,
// pages searches and applies writes (an add makes ware and SKU ids). Any
// method can be made to fail, answer late or drop the connection, and one
// ware to fail whatever method names it. The comment synchronisation of
// flash-sale shops is answered on the service server.
class FakeMarketplace
{
public:
    struct Sku
    {
        qint64 skuId = 0;
        QString attributes;
        qint64 stock = 0;
        QString price;
        QString marketPrice;
        QString outerId;
    };
    struct PropImage
    {
        qint64 imageId = 0;
        // The attribute value the picture shows; 0 for the ware's main pictures.
        qint64 colorId = 0;
        QString url;
        bool isMain = false;
    };
    struct Ware
    {
        qint64 wareId = 0;
        qint64 cid = 0;
        QString title;
        // "VALID" or "DELETE", as the search reports it.
        QString status = QStringLiteral("VALID");
        // Every other member of the ware object that a read answers.
        QJsonObject fields;
        QList<Sku> skus;
        QList<PropImage> images;
    };
    struct Attribute
    {
        qint64 aid = 0;
        qint64 cid = 0;
        QString name;
        bool isSale = false;
        qint32 groupId = 0;
        QMap<qint64, QString> values;
        // "key:value;" pairs; the brand attribute is marked "erpAttType:KZSX;brand:1;".
        QString features;
        // 1 single choice, 2 multiple choice, 3 free text.
        qint16 inputType = 1;
        // Sent as the marketplace does, as the text "true" or "false".
        qint16 isReq = 0;
        // A colour value's "#rrggbb" by vid.
        QMap<qint64, QString> valueFeatures = {};
    };

    // The forms of a broken answer to the incremental category download.
    enum class BrokenCategoryReply { None, JsonObject, ThreeParts, SixPieces, NoJsonPiece, EmptyBody };

    static const QByteArray SynchroMethod;
    static const QByteArray IncrCategoryMethod;

    // Registers every method on gateway and, when given, the comment
    // synchronisation on serviceServer; both must outlive this object.
    explicit FakeMarketplace(FakeOpenPlatformGateway &gateway, FakeServiceServer *serviceServer = nullptr);

    // Registers every method again, replacing answers a test gave the servers itself.
    void Install();

    // The goods plug-in's application secret: the gateway and the comment
    // synchronisation check signatures with it.
    void SetAppSecret(const QByteArray &secret);

    void AddCategory(qint64 cid, qint64 parentId, const QString &name);
    void AddAttribute(const Attribute &attribute);
    // A SKU's "aid:vid" pairs as "name:value" ("颜色:白色^尺码:S"); unknown ids stay as they are.
    QString AttributeNames(const QString &attributes) const;
    void AddGroup(qint32 groupId, qint64 cid, const QString &name);
    // Forgets every category with its attributes and groups.
    void ClearCategories();
    // Categories added or changed from now on carry version; the incremental
    // download answers it as the current version and sends every category of
    // a later version than asked for (all of them for version 0).
    void SetCategoryVersion(qint64 version);
    // Marks a category changed in the current version.
    void TouchCategory(qint64 cid);
    void RemoveSellerCategories();
    void BreakCategoryReply(BrokenCategoryReply form);
    // The category data sent as it is after the version line; empty: from the model.
    void SetCategoryData(const QByteArray &data);
    // A top-level category counts as a parent, another one as a leaf.
    void AddSellerCategory(qint64 cid, qint64 parentId, const QString &name);
    void AddSellerCategory(qint64 cid, qint64 parentId, const QString &name, bool isParent);
    // Keeps wareId when set, else gives the next id; SKUs and images likewise.
    qint64 AddWare(Ware ware);
    // Sets a member of the ware object that reads answer; nothing for an unknown ware.
    void SetWareField(qint64 wareId, const QString &name, const QJsonValue &value);
    // Null when there is no such ware.
    const Ware *FindWare(qint64 wareId) const;
    const Sku *FindSku(qint64 skuId) const;
    QList<qint64> WareIds() const;
    // The pictures of the picture space by path below the picture host.
    const QMap<QString, QByteArray> &Pictures() const;
    // Puts a picture at path of the picture space, as an earlier upload would have.
    void AddPicture(const QString &path, const QByteArray &data);

    void Fail(const QByteArray &method, const QByteArray &code, const QString &description);
    // Every call that names wareId in its "ware_id" fails.
    void FailWare(qint64 wareId, const QByteArray &code, const QString &description);
    // Every call that names skuId in its "sku_id" fails.
    void FailSku(qint64 skuId, const QByteArray &code, const QString &description);
    void Delay(const QByteArray &method, int milliseconds);
    // Answers of method are kept back, complete, until Release sends them and
    // lets later ones go at once: a run stays in progress while a test looks at it.
    void Hold(const QByteArray &method);
    void Release(const QByteArray &method);
    void Drop(const QByteArray &method);
    // Headers announcing a body that never comes: the caller's time-out ends it.
    void Stall(const QByteArray &method);
    void ClearFailures();

    // The picture space's files served below "/imgzone/" of server.
    void ServePictures(FakeHttpServer &server);
    // The product pages below "/item/" of server, one per SKU id
    // ("/item/<sku id>.html", ProductPagePath), titled after the SKU's ware
    // when the shop knows it.
    void ServeProductPages(FakeHttpServer &server);
    static QString ProductPagePath();

    // Answers the reads of a download (search pages of searchPageSize, every
    // ware's read and its first page of property images) from answers made
    // now, so that a benchmark times the client and not this model. Later
    // changes of the model are not seen until Install.
    void PrepareDownloadAnswers(int searchPageSize);
    // Answers every category download with the full category set of now,
    // compressed now, whatever the client accepts; needs the service server.
    // The model may be cleared afterwards. Answers the inflated size.
    qint64 PrepareCategoryAnswer();

private:
    typedef FakeApiReply (FakeMarketplace::*Handler)(const QJsonObject &params, const FakeApiCall &call);

    void Register(FakeApiServer &server, const QByteArray &method, Handler handler);
    FakeApiReply Dispatch(const QByteArray &method, Handler handler, const FakeApiCall &call);
    bool FailureOf(const QByteArray &method, const QJsonObject &params, FakeApiReply &reply) const;

    FakeApiReply WareGet(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply WaresSearch(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply PropimgsSearch(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply WarecatsGet(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply AttributeGet(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply AttvalueGet(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply GroupsGet(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply SellerCatsGet(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply WareAdd(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply WareUpdate(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply WareDelete(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply SkuDelete(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply StockUpdate(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply PriceUpdate(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply PropimgAdd(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply PropimgUpdate(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply PropimgDelete(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply PictureUpload(const QJsonObject &params, const FakeApiCall &call);
    FakeApiReply IncrCategoryGet(const QJsonObject &params, const FakeApiCall &call);
    // The version line and the records of the categories changed after since.
    QByteArray CategoryReplyBody(qint64 since) const;
    struct CategoryIndex
    {
        QHash<qint64, qint64> parents;
        QHash<qint64, QList<int>> attributes;
        QHash<qint64, QList<QJsonObject>> groups;
    };
    CategoryIndex IndexCategories() const;
    QJsonObject CategoryJson(const QJsonObject &category, const CategoryIndex &index) const;
    QByteArray CategoryRecord(const QJsonObject &category, const CategoryIndex &index) const;
    FakeApiReply Synchro(const QJsonObject &params, const FakeApiCall &call);

    Ware *WareOf(const QJsonObject &params);
    Sku *SkuOf(const QJsonObject &params);
    QList<Sku> SkusFromLists(const QJsonObject &params);
    void ApplyWareFields(Ware &ware, const QJsonObject &params) const;
    QJsonObject WareJson(const Ware &ware) const;
    QJsonObject WriteAnswer(const Ware &ware, const QString &timeKey) const;
    QString StorePicture(const QByteArray &data);

    FakeOpenPlatformGateway &m_gateway;
    FakeServiceServer *m_serviceServer = nullptr;
    QList<QJsonObject> m_categories;
    QList<Attribute> m_attributes;
    QList<QJsonObject> m_groups;
    QList<QJsonObject> m_sellerCategories;
    qint64 m_categoryVersion = 1;
    QHash<qint64, qint64> m_categoryStamps;
    BrokenCategoryReply m_brokenCategoryReply = BrokenCategoryReply::None;
    QByteArray m_categoryData;
    QMap<qint64, Ware> m_wares;
    QMap<QString, QByteArray> m_pictures;
    FakeMethodFailures m_methodFailures;
    QHash<qint64, FakeApiReply> m_wareFailures;
    QHash<qint64, FakeApiReply> m_skuFailures;
    qint64 m_nextId = 1000001;
};

} // namespace test
} // namespace Zentrova
