/*
 * Keeps one item of goods in memory and offers its values as named Qt properties, so code that
 * knows a value only by its name can reach it through the meta-object. The plain values sit
 * together in m_f, while the extension record, the SKUs and the pictures hang on shared pointers
 * beside it. A status can come in as marketplace text, is kept as a number in wareStatus, and goes
 * out again as display text or as a tab of the goods list. Whoever changes a shared part through
 * one copy of an item changes it for the other copies as well.
 */
#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/Database/entity/WareDataExtEntity.h"
#include "WarePlugin/Database/entity/WareImgEntity.h"
#include "WarePlugin/Database/entity/WareSkuEntity.h"
#include "common/utils/entity/IEntity.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace ware {
namespace entity {

// One item of goods, a ware_data row, with its extension texts, its SKUs and
// its pictures by colour (0 for the main pictures). Copies share the
// extension record, the SKUs and the pictures.
class WareDataEntity : public utils::entity::IEntity
{
    Q_OBJECT
    Q_PROPERTY(QString client_id READ GetClientId WRITE SetClientId)
    Q_PROPERTY(qint64 ware_id READ GetWareId WRITE SetWareId)
    Q_PROPERTY(qint64 spu_id READ GetSpuId WRITE SetSpuId)
    Q_PROPERTY(qint64 cid READ GetCid WRITE SetCid)
    Q_PROPERTY(qint64 brand_id READ GetBrandId WRITE SetBrandId)
    Q_PROPERTY(QString shop_categorys READ GetShopCategorys WRITE SetShopCategorys)
    Q_PROPERTY(QString title READ GetTitle WRITE SetTitle)
    Q_PROPERTY(QString upc_code READ GetUpcCode WRITE SetUpcCode)
    Q_PROPERTY(qint16 ware_status READ GetWareStatus WRITE SetWareStatus)
    Q_PROPERTY(QString item_num READ GetItemNum WRITE SetItemNum)
    Q_PROPERTY(qint64 length READ GetLength WRITE SetLength)
    Q_PROPERTY(qint64 wide READ GetWide WRITE SetWide)
    Q_PROPERTY(qint64 high READ GetHigh WRITE SetHigh)
    Q_PROPERTY(double weight READ GetWeight WRITE SetWeight)
    Q_PROPERTY(qint64 cost_price READ GetCostPrice WRITE SetCostPrice)
    Q_PROPERTY(qint64 market_price READ GetMarketPrice WRITE SetMarketPrice)
    Q_PROPERTY(qint64 qx_price READ GetQxPrice WRITE SetQxPrice)
    Q_PROPERTY(qint64 min_qxprice READ GetMinQxprice WRITE SetMinQxprice)
    Q_PROPERTY(qint64 max_qxprice READ GetMaxQxprice WRITE SetMaxQxprice)
    Q_PROPERTY(QString desc READ GetDesc WRITE SetDesc)
    Q_PROPERTY(QString logo READ GetLogo WRITE SetLogo)
    Q_PROPERTY(qint64 stock_num READ GetStockNum WRITE SetStockNum)
    Q_PROPERTY(QString property_alias READ GetPropertyAlias WRITE SetPropertyAlias)
    Q_PROPERTY(QString attributes READ GetAttributes WRITE SetAttributes)
    Q_PROPERTY(QString input_pids READ GetInputPids WRITE SetInputPids)
    Q_PROPERTY(QString input_strs READ GetInputStrs WRITE SetInputStrs)
    Q_PROPERTY(QString ware_attribute READ GetWareAttribute WRITE SetWareAttribute)
    Q_PROPERTY(QDateTime created READ GetCreated WRITE SetCreated)
    Q_PROPERTY(QDateTime modified READ GetModified WRITE SetModified)
    Q_PROPERTY(QString outer_id READ GetOuterId WRITE SetOuterId)
    Q_PROPERTY(qint16 status READ GetStatus WRITE SetStatus)
    Q_PROPERTY(qint64 transport_id READ GetTransportId WRITE SetTransportId)
    Q_PROPERTY(QDateTime online_time READ GetOnlineTime WRITE SetOnlineTime)
    Q_PROPERTY(QDateTime offline_time READ GetOfflineTime WRITE SetOfflineTime)
    Q_PROPERTY(QString cubage READ GetCubage WRITE SetCubage)
    Q_PROPERTY(QString template_name READ GetTemplateName WRITE SetTemplateName)
    Q_PROPERTY(QString ad_content READ GetAdContent WRITE SetAdContent)
    Q_PROPERTY(bool is_pay_first READ GetIsPayFirst WRITE SetIsPayFirst)
    Q_PROPERTY(bool is_shelf_life READ GetIsShelfLife WRITE SetIsShelfLife)
    Q_PROPERTY(bool is_imported READ GetIsImported WRITE SetIsImported)
    Q_PROPERTY(bool is_can_vat READ GetIsCanVat WRITE SetIsCanVat)
    Q_PROPERTY(bool is_special_wet READ GetIsSpecialWet WRITE SetIsSpecialWet)
    Q_PROPERTY(bool is_appliances_card READ GetIsAppliancesCard WRITE SetIsAppliancesCard)
    Q_PROPERTY(bool is_health_product READ GetIsHealthProduct WRITE SetIsHealthProduct)
    Q_PROPERTY(bool is_serial_no READ GetIsSerialNo WRITE SetIsSerialNo)
    Q_PROPERTY(qint32 shelf_life_days READ GetShelfLifeDays WRITE SetShelfLifeDays)
    Q_PROPERTY(qint16 ware_big_small_model READ GetWareBigSmallModel WRITE SetWareBigSmallModel)
    Q_PROPERTY(qint16 ware_pack_type READ GetWarePackType WRITE SetWarePackType)
    Q_PROPERTY(QString producter READ GetProducter WRITE SetProducter)
    Q_PROPERTY(QString wrap READ GetWrap WRITE SetWrap)
    Q_PROPERTY(QString pack_listing READ GetPackListing WRITE SetPackListing)
    Q_PROPERTY(QString service READ GetService WRITE SetService)
    Q_PROPERTY(QVariant skus READ GetSkus WRITE SetSkus)
    Q_PROPERTY(QString error_msg READ GetErrorMsg WRITE SetErrorMsg)
    Q_PROPERTY(qint16 upload_status READ GetUploadStatus WRITE SetUploadStatus)
    Q_PROPERTY(bool is_wareinfo_complete READ GetIsWareinfoComplete WRITE SetIsWareinfoComplete)

public:
    // Base state, optionally plus 512 (awaiting audit) or 1024 (audit
    // failed); the codes from 2013 on exist only locally.
    enum ENUM_WARE_STATUS {
        // Also the starting value of wareStatus and the answer of StatusFromMarketText for a text
        // it does not know. Compare with -1 before testing single bits: in two's complement -1 has
        // every bit set, so a test for 512 or 1024 would succeed on it.
        WARE_STATUS_UNKNOWN = -1,
        // The four base states 1, 2, 4 and 8 are single bits below 512, so an audit flag can be
        // added and taken off again without disturbing them.
        NEVER_UP = 1,
        CUSTORMER_DOWN = 2,
        SYSTEM_DOWN = 4,
        ON_SALE = 8,
        // 513 is 512 + 1, and 520 is 512 + 8. Taking 512 off gives the base state back, so 520 -
        // 512 = 8 is ON_SALE.
        NEVER_UP_AUDIT_AWAIT = 513,
        CUSTORMER_DOWN_AUDIT_AWAIT = 514,
        SYSTEM_DOWN_AUDIT_AWAIT = 516,
        ON_SALE_AUDIT_AWAIT = 520,
        // 1026 is 1024 + 2 and 1028 is 1024 + 4. Only the two down states have a named failed
        // code; 1025 and 1032 are not in the list.
        CUSTORMER_DOWN_AUDIT_FAIL = 1026,
        SYSTEM_DOWN_AUDIT_FAIL = 1028,
        // The local codes are plain numbers, not sums of a state and a flag. 2013 happens to
        // contain both the 512 and the 1024 bit, as do 2014 and 2015, so compare with these three
        // codes before taking a status apart by bits.
        WARE_TEMPLATE = 2013,
        WARE_LOCAL = 2014,
        WARE_DELETED = 2015
    };
    // Makes the names known to the meta-object system, so QMetaEnum can turn a code into its name,
    // for example 513 into NEVER_UP_AUDIT_AWAIT. It has to follow the enum it registers.
    Q_ENUM(ENUM_WARE_STATUS)

    explicit WareDataEntity(const QString &clientId = QString(), QObject *parent = nullptr);
    // QObject has no copy constructor, so this one is written by hand, and signal connections do
    // not come along. A member added outside m_f must be copied here by name, or it starts with
    // its default in the copy.
    WareDataEntity(const WareDataEntity &other);
    ~WareDataEntity() override;

    QString GetClientId() const;
    void SetClientId(const QString &value);
    qint64 GetWareId() const;
    void SetWareId(qint64 value);
    qint64 GetSpuId() const;
    void SetSpuId(qint64 value);
    qint64 GetCid() const;
    void SetCid(qint64 value);
    qint64 GetBrandId() const;
    void SetBrandId(qint64 value);
    QString GetShopCategorys() const;
    void SetShopCategorys(const QString &value);
    QString GetTitle() const;
    void SetTitle(const QString &value);
    QString GetUpcCode() const;
    void SetUpcCode(const QString &value);
    qint16 GetWareStatus() const;
    // Takes a bare number rather than the enum, so the type does not stop an undefined code. The
    // highest defined code, 2015, fits a qint16 easily.
    void SetWareStatus(qint16 value);
    QString GetItemNum() const;
    void SetItemNum(const QString &value);
    qint64 GetLength() const;
    void SetLength(qint64 value);
    qint64 GetWide() const;
    void SetWide(qint64 value);
    qint64 GetHigh() const;
    void SetHigh(qint64 value);
    double GetWeight() const;
    void SetWeight(double value);
    qint64 GetCostPrice() const;
    void SetCostPrice(qint64 value);
    qint64 GetMarketPrice() const;
    void SetMarketPrice(qint64 value);
    qint64 GetQxPrice() const;
    void SetQxPrice(qint64 value);
    qint64 GetMinQxprice() const;
    void SetMinQxprice(qint64 value);
    qint64 GetMaxQxprice() const;
    void SetMaxQxprice(qint64 value);
    QString GetDesc() const;
    void SetDesc(const QString &value);
    QString GetLogo() const;
    void SetLogo(const QString &value);
    qint64 GetStockNum() const;
    void SetStockNum(qint64 value);
    QString GetPropertyAlias() const;
    void SetPropertyAlias(const QString &value);
    QString GetAttributes() const;
    void SetAttributes(const QString &value);
    QString GetInputPids() const;
    void SetInputPids(const QString &value);
    QString GetInputStrs() const;
    void SetInputStrs(const QString &value);
    QString GetWareAttribute() const;
    void SetWareAttribute(const QString &value);
    QDateTime GetCreated() const;
    void SetCreated(const QDateTime &value);
    QDateTime GetModified() const;
    void SetModified(const QDateTime &value);
    QString GetOuterId() const;
    void SetOuterId(const QString &value);
    qint16 GetStatus() const;
    void SetStatus(qint16 value);
    qint64 GetTransportId() const;
    void SetTransportId(qint64 value);
    QDateTime GetOnlineTime() const;
    void SetOnlineTime(const QDateTime &value);
    QDateTime GetOfflineTime() const;
    void SetOfflineTime(const QDateTime &value);
    QString GetCubage() const;
    void SetCubage(const QString &value);
    QString GetTemplateName() const;
    void SetTemplateName(const QString &value);
    QString GetAdContent() const;
    void SetAdContent(const QString &value);
    bool GetIsPayFirst() const;
    void SetIsPayFirst(bool value);
    bool GetIsShelfLife() const;
    void SetIsShelfLife(bool value);
    bool GetIsImported() const;
    void SetIsImported(bool value);
    bool GetIsCanVat() const;
    void SetIsCanVat(bool value);
    bool GetIsSpecialWet() const;
    void SetIsSpecialWet(bool value);
    bool GetIsAppliancesCard() const;
    void SetIsAppliancesCard(bool value);
    bool GetIsHealthProduct() const;
    void SetIsHealthProduct(bool value);
    bool GetIsSerialNo() const;
    void SetIsSerialNo(bool value);
    qint32 GetShelfLifeDays() const;
    void SetShelfLifeDays(qint32 value);
    qint16 GetWareBigSmallModel() const;
    void SetWareBigSmallModel(qint16 value);
    qint16 GetWarePackType() const;
    void SetWarePackType(qint16 value);
    // producter, wrap, pack_listing and service have no field in m_f; the item keeps them in its
    // extension record. As copies share that record, a text set on one copy shows on the others
    // too.
    QString GetProducter() const;
    void SetProducter(const QString &value);
    QString GetWrap() const;
    void SetWrap(const QString &value);
    QString GetPackListing() const;
    void SetPackListing(const QString &value);
    QString GetService() const;
    void SetService(const QString &value);
    // The property carries the SKUs as a QVariant and has no field in m_f. Code that works with
    // the SKUs as objects uses SkuList() instead.
    QVariant GetSkus() const;
    void SetSkus(const QVariant &value);
    QString GetErrorMsg() const;
    void SetErrorMsg(const QString &value);
    qint16 GetUploadStatus() const;
    void SetUploadStatus(qint16 value);
    bool GetIsWareinfoComplete() const;
    void SetIsWareinfoComplete(bool value);

    // Not const, so a conversion is free to change the item as well as return a value.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

    // Hands out a shared pointer to a changeable record, so even a caller with a const item can
    // alter its extension texts. The record outlives the item for as long as someone holds the
    // pointer.
    WareDataExtEntityPtr GetExtEntity() const;
    // Returns the item's own list, not a copy: adding or removing here changes the item at once,
    // and the reference is valid only while the item lives.
    QList<WareSkuEntityPtr> &SkuList();
    // Also the item's own container. Reading with operator[] on this reference inserts an empty
    // list for a colour that has none, so use value() or contains() for a mere look-up.
    QMap<qint64, QList<WareImgEntityPtr>> &ImageMap();

    // Readies the item for reuse; brand, outer id, listing times, other
    // attributes and upload status stay.
    void Clear();
    // Fills a row the caller owns and leaves the item as it is.
    void ToWareListStruct(WARE_LIST_STRUCT &row) const;
    // The goods-list tab of ware_status.
    int GetStatusTab() const;

    // The code of a marketplace status text; -1 for any other text.
    static int StatusFromMarketText(const QString &text);
    // Static, so a text can be had for a code without an item at hand.
    static QString StatusDisplayText(int code);
    // Serves code that has only a number; GetStatusTab answers the same question for an item's own
    // status.
    static int StatusTab(int code);

private:
    // Items can be copy-constructed but not assigned, so an attempt to overwrite one item with
    // another fails at compile time.
    WareDataEntity &operator=(const WareDataEntity &) = delete;

    void SetCubageParts(const QString &cubage);
    QString SplitAttributes(const QString &text);

    // The properties, in one piece so that a copy takes them all.
    struct Fields
    {
        QString clientId;
        qint64 wareId = 0;
        qint64 spuId = 0;
        // Starts at -1, while the ware and SPU ids start at 0, so one test for an unset id does
        // not fit them all.
        qint64 cid = -1;
        qint64 brandId = -1;
        QString shopCategorys = QLatin1String("");
        QString title;
        QString upcCode;
        // Starts as WARE_STATUS_UNKNOWN.
        qint16 wareStatus = -1;
        QString itemNum;
        qint64 length = 0;
        qint64 wide = 0;
        qint64 high = 0;
        double weight = 0.0;
        // The five prices start at -1, so a price that was never set can be told from a price of
        // 0. Leave such values out of sums and comparisons.
        qint64 costPrice = -1;
        qint64 marketPrice = -1;
        qint64 qxPrice = -1;
        qint64 minQxprice = -1;
        qint64 maxQxprice = -1;
        QString desc;
        QString logo;
        // -1 until set, which keeps an unknown stock apart from an empty one.
        qint64 stockNum = -1;
        QString propertyAlias;
        QString attributes;
        QString inputPids;
        QString inputStrs;
        QString wareAttribute;
        // A default QDateTime is invalid, and its toString() gives an empty string. The same holds
        // for modified and the two listing times until they are set.
        QDateTime created;
        QDateTime modified;
        QString outerId;
        qint16 status = 2;
        qint64 transportId = -1;
        QDateTime onlineTime;
        QDateTime offlineTime;
        QString cubage;
        QString templateName = QLatin1String("");
        QString adContent;
        bool isPayFirst = false;
        bool isShelfLife = false;
        bool isImported = false;
        bool isCanVat = false;
        bool isSpecialWet = false;
        bool isAppliancesCard = false;
        bool isHealthProduct = false;
        bool isSerialNo = false;
        // -1 until set, so do not add it to a date without checking.
        qint32 shelfLifeDays = -1;
        qint16 wareBigSmallModel = 0;
        qint16 warePackType = 0;
        QString errorMsg = QLatin1String("");
        qint16 uploadStatus = 0;
        bool isWareinfoComplete = false;
    } m_f;
    // Copies point to this same record, so clearing it through one item empties it for all of
    // them.
    WareDataExtEntityPtr m_ext;
    QList<WareSkuEntityPtr> m_skus;
    // QMap walks its keys in ascending order, so the main pictures under 0 come before those of
    // any positive colour id.
    QMap<qint64, QList<WareImgEntityPtr>> m_images;
};

} // namespace entity
} // namespace ware
} // namespace Zentrova
