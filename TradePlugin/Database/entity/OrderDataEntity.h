/*
 * Carries one order under property names that Qt's meta-object system can read and write, so that
 * the keys of a map can name its fields. The plain values sit together in Fields, while the lines
 * and coupons are lists beside it. FromVariantMap takes a map in, ConvertValue is the hook that
 * sees a value together with its name, and Clear readies the record for reuse. As a QObject it
 * cannot be copied, so it is passed by pointer and the code around it must settle who deletes it.
 */
#pragma once

#include "TradePlugin/Database/entity/CouponDetailEntity.h"
#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "common/utils/entity/IEntity.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace utils {
namespace entity {

// One order, an order_data row, with its lines and coupons. Amounts are whole
// cents except guaranteeValueAmount (yuan). Where the platform's key differs
// from the column, both names are properties of one member; the later one
// wins when an object carries both. The three list and object properties are
// only written: they fill the lines, the coupons and the consignee.
class OrderDataEntity : public IEntity
{
    Q_OBJECT
    Q_PROPERTY(qint64 order_id READ GetOrderId WRITE SetOrderId)
    Q_PROPERTY(qint16 pay_type READ GetPayType WRITE SetPayType)
    Q_PROPERTY(QDateTime order_start_time READ GetOrderStartTime WRITE SetOrderStartTime)
    Q_PROPERTY(qint64 order_total_price READ GetOrderTotalPrice WRITE SetOrderTotalPrice)
    Q_PROPERTY(qint64 order_seller_price READ GetOrderSellerPrice WRITE SetOrderSellerPrice)
    Q_PROPERTY(qint64 should_pay READ GetShouldPay WRITE SetShouldPay)
    Q_PROPERTY(qint64 freight_price READ GetFreightPrice WRITE SetFreightPrice)
    Q_PROPERTY(qint16 order_state READ GetOrderState WRITE SetOrderState)
    Q_PROPERTY(QDateTime out_bound_date READ GetOutBoundDate WRITE SetOutBoundDate)
    Q_PROPERTY(bool bf_deli_good_glag READ GetBfDeliGoodGlag WRITE SetBfDeliGoodGlag)
    Q_PROPERTY(QString cod_time_name READ GetCodTimeName WRITE SetCodTimeName)
    Q_PROPERTY(QString cky2_name READ GetCky2Name WRITE SetCky2Name)
    Q_PROPERTY(QString sorting_code READ GetSortingCode WRITE SetSortingCode)
    Q_PROPERTY(QString partner READ GetPartner WRITE SetPartner)
    Q_PROPERTY(QByteArray generade READ GetGenerade WRITE SetGenerade)
    Q_PROPERTY(qint64 items_count READ GetItemsCount WRITE SetItemsCount)
    Q_PROPERTY(QString fullname READ GetFullname WRITE SetFullname)
    Q_PROPERTY(QString full_address READ GetFullAddress WRITE SetFullAddress)
    Q_PROPERTY(QString telephone READ GetTelephone WRITE SetTelephone)
    Q_PROPERTY(QString mobile READ GetMobile WRITE SetMobile)
    Q_PROPERTY(QString province READ GetProvince WRITE SetProvince)
    Q_PROPERTY(QString city READ GetCity WRITE SetCity)
    Q_PROPERTY(QString county READ GetCounty WRITE SetCounty)
    Q_PROPERTY(QString postcode READ GetPostcode WRITE SetPostcode)
    Q_PROPERTY(QString order_remark READ GetOrderRemark WRITE SetOrderRemark)
    Q_PROPERTY(QString invoice_info READ GetInvoiceInfo WRITE SetInvoiceInfo)
    Q_PROPERTY(QString pin READ GetPin WRITE SetPin)
    Q_PROPERTY(bool print_state READ GetPrintState WRITE SetPrintState)
    Q_PROPERTY(bool awb_print_state READ GetAwbPrintState WRITE SetAwbPrintState)
    Q_PROPERTY(qint16 pickUpSign_type READ GetPickUpSignType WRITE SetPickUpSignType)
    Q_PROPERTY(qint16 orderLevel_Type READ GetOrderLevelType WRITE SetOrderLevelType)
    Q_PROPERTY(int package_num READ GetPackageNum WRITE SetPackageNum)
    Q_PROPERTY(int logisticsid READ GetLogisticsId WRITE SetLogisticsId)
    Q_PROPERTY(int logistics_id READ GetLogisticsId WRITE SetLogisticsId)
    Q_PROPERTY(QString awb_no READ GetAwbNo WRITE SetAwbNo)
    Q_PROPERTY(QString waybill READ GetAwbNo WRITE SetAwbNo)
    Q_PROPERTY(QString error_msg READ GetErrorMsg WRITE SetErrorMsg)
    Q_PROPERTY(QVariant item_info_list READ NothingToRead WRITE SetItemInfoList)
    Q_PROPERTY(QVariant coupon_detail_list READ NothingToRead WRITE SetCouponDetailList)
    Q_PROPERTY(QVariant consignee_info READ NothingToRead WRITE SetConsigneeInfo)
    Q_PROPERTY(QString seller_remark READ GetSellerRemark WRITE SetSellerRemark)
    Q_PROPERTY(QString vender_remark READ GetSellerRemark WRITE SetSellerRemark)
    Q_PROPERTY(bool guaranteeValue READ GetGuaranteeValue WRITE SetGuaranteeValue)
    Q_PROPERTY(float guaranteeValueAmount READ GetGuaranteeValueAmount WRITE SetGuaranteeValueAmount)
    Q_PROPERTY(qint16 userSign_type READ GetUserSignType WRITE SetUserSignType)
    Q_PROPERTY(qint16 order_type READ GetOrderType WRITE SetOrderType)
    Q_PROPERTY(QString store_order READ GetStoreOrder WRITE SetStoreOrder)

public:
    explicit OrderDataEntity(QObject *parent = nullptr);
    ~OrderDataEntity() override;

    // The free FromVariantMap for this record, as the download threads call it.
    void FromVariantMap(const QVariant &map);
    // Ready for the next order: the values after Clear differ from a new
    // record's (state -1, counts 0, times at the epoch); the insurance stays.
    void Clear();

    // A copy: callers loop over the lines of orders they do not keep.
    QList<OrderItemEntityPtr> GetItemList() const;
    // The lines where they lie, for a reader that holds this order meanwhile:
    // a copy counts a reference in the order's memory, which costs a page
    // copy per order once the process has started a helper program.
    const QList<OrderItemEntityPtr> &ItemsInPlace() const;
    void SetItemList(const QList<OrderItemEntityPtr> &items);
    QList<CouponDetailEntityPtr> GetCouponList() const;
    void SetCouponList(const QList<CouponDetailEntityPtr> &coupons);

    qint64 GetOrderId() const;
    void SetOrderId(qint64 value);
    // PayTypeText names this code: 1 gives "货到付款" and 4 gives "在线支付". The largest it knows is 150,
    // well inside a qint16.
    qint16 GetPayType() const;
    void SetPayType(qint16 value);
    QDateTime GetOrderStartTime() const;
    void SetOrderStartTime(const QDateTime &value);
    qint64 GetOrderTotalPrice() const;
    void SetOrderTotalPrice(qint64 value);
    qint64 GetOrderSellerPrice() const;
    void SetOrderSellerPrice(qint64 value);
    qint64 GetShouldPay() const;
    void SetShouldPay(qint64 value);
    qint64 GetFreightPrice() const;
    void SetFreightPrice(qint64 value);
    qint16 GetOrderState() const;
    void SetOrderState(qint16 value);
    QDateTime GetOutBoundDate() const;
    void SetOutBoundDate(const QDateTime &value);
    bool GetBfDeliGoodGlag() const;
    void SetBfDeliGoodGlag(bool value);
    QString GetCodTimeName() const;
    void SetCodTimeName(const QString &value);
    QString GetCky2Name() const;
    void SetCky2Name(const QString &value);
    QString GetSortingCode() const;
    void SetSortingCode(const QString &value);
    QString GetPartner() const;
    void SetPartner(const QString &value);
    QByteArray GetGenerade() const;
    void SetGenerade(const QByteArray &value);
    qint64 GetItemsCount() const;
    void SetItemsCount(qint64 value);
    // Returns a reference into this record, like the other getters with a const QString & result.
    // That spares a copy, but the reference must not outlive the record, and a later set or Clear
    // can change the text behind it. Assign it to a QString to keep the text.
    const QString &GetFullname() const;
    void SetFullname(const QString &value);
    const QString &GetFullAddress() const;
    void SetFullAddress(const QString &value);
    const QString &GetTelephone() const;
    void SetTelephone(const QString &value);
    const QString &GetMobile() const;
    void SetMobile(const QString &value);
    QString GetProvince() const;
    void SetProvince(const QString &value);
    QString GetCity() const;
    void SetCity(const QString &value);
    QString GetCounty() const;
    void SetCounty(const QString &value);
    QString GetPostcode() const;
    void SetPostcode(const QString &value);
    const QString &GetOrderRemark() const;
    void SetOrderRemark(const QString &value);
    QString GetInvoiceInfo() const;
    void SetInvoiceInfo(const QString &value);
    QString GetPin() const;
    void SetPin(const QString &value);
    bool GetPrintState() const;
    void SetPrintState(bool value);
    bool GetAwbPrintState() const;
    void SetAwbPrintState(bool value);
    qint16 GetPickUpSignType() const;
    void SetPickUpSignType(qint16 value);
    qint16 GetOrderLevelType() const;
    void SetOrderLevelType(qint16 value);
    int GetPackageNum() const;
    void SetPackageNum(int value);
    int GetLogisticsId() const;
    void SetLogisticsId(int value);
    const QString &GetAwbNo() const;
    void SetAwbNo(const QString &value);
    QString GetErrorMsg() const;
    void SetErrorMsg(const QString &value);
    const QString &GetSellerRemark() const;
    void SetSellerRemark(const QString &value);
    bool GetGuaranteeValue() const;
    void SetGuaranteeValue(bool value);
    float GetGuaranteeValueAmount() const;
    void SetGuaranteeValueAmount(float value);
    qint16 GetUserSignType() const;
    void SetUserSignType(qint16 value);
    qint16 GetOrderType() const;
    void SetOrderType(qint16 value);
    const QString &GetStoreOrder() const;
    void SetStoreOrder(const QString &value);

    // The platform's lines, coupons and consignee as sent.
    void SetItemInfoList(const QVariant &value);
    void SetCouponDetailList(const QVariant &value);
    void SetConsigneeInfo(const QVariant &value);
    // Q_PROPERTY needs a READ function when it names no MEMBER, so the three written-only
    // properties share this one. It cannot know which of them was asked for; read the lines and
    // coupons through their own getters.
    QVariant NothingToRead() const;

    // Gets the property name with the value, so a record can treat one column differently from the
    // rest, as OrderItemEntity does for qx_price.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    // The properties, in one piece so that Clear can start from a new set.
    struct Fields
    {
        // 64 bits wide, as is order_id in a line and in the download queue; a narrower type on the
        // way would cut long order numbers.
        qint64 orderId = 0;
        // Unset is -1: PayTypeText has no case for it and gives an empty text.
        qint16 payType = -1;
        // A default QDateTime is invalid, whereas the epoch that Clear leaves is a valid time. On
        // a reused record isValid() therefore does not tell whether a time was filled in. The same
        // holds for outBoundDate.
        QDateTime orderStartTime;
        // Whole cents add and compare exactly: 19.90 yuan is 1990, and three of them make 5970
        // with no rounding. The next three fields use the same unit.
        qint64 orderTotalPrice = 0;
        qint64 orderSellerPrice = 0;
        qint64 shouldPay = 0;
        qint64 freightPrice = 0;
        // Starts at 0, which OrderStateText shows as "等待出库", unlike the -1 of payType. A new
        // record that nobody filled so reads as a waiting order, while one that went through Clear
        // has -1 and an empty text.
        qint16 orderState = 0;
        QDateTime outBoundDate;
        bool bfDeliGoodGlag = false;
        QString codTimeName;
        QString cky2Name;
        QString sortingCode;
        QString partner;
        QByteArray generade;
        // Begins at 1 although m_items begins empty, and is stored apart from that list, so loop
        // over the lines by the list itself. packageNum also begins at 1 and both are 0 after
        // Clear; code that divides by them must allow for that.
        qint64 itemsCount = 1;
        QString fullname;
        QString fullAddress;
        QString telephone;
        QString mobile;
        QString province;
        QString city;
        QString county;
        QString postcode;
        QString orderRemark;
        QString invoiceInfo;
        QString pin;
        bool printState = false;
        bool awbPrintState = false;
        // -1 keeps an unset code apart from 0; orderLevelType, userSignType and orderType start
        // the same way.
        qint16 pickUpSignType = -1;
        qint16 orderLevelType = -1;
        int packageNum = 1;
        int logisticsId = -1;
        QString awbNo;
        QString errorMsg;
        QString sellerRemark;
        bool guaranteeValue = false;
        // Yuan with a fraction: 12.5 here is what a cents field would hold as 1250. Convert before
        // adding it to one of the prices or comparing them.
        float guaranteeValueAmount = 0.0f;
        qint16 userSignType = -1;
        qint16 orderType = -1;
        QString storeOrder;
    } m_f;
    // The elements are shared pointers: a copy of this list points at the same line objects, so a
    // change to a line made through one shows in the other, and a line lives on while some copy
    // still holds it.
    QList<OrderItemEntityPtr> m_items;
    // Like m_items, this lies outside m_f, so assigning a new Fields leaves both lists as they
    // were; code that empties the record has to empty them separately.
    QList<CouponDetailEntityPtr> m_coupons;
};

} // namespace entity
} // namespace utils
} // namespace Zentrova
