/*
 * Supplies the field keys and translated captions for a user type and arranges them as the
 * editor's tree. Build makes the key-to-caption maps; Tree sets the order of the groups itself and
 * fills each from Build's maps, so a new group has to be added in both. For sorting-centre types
 * the receiver captions pass through the pairs of CaptionPairs, which also serve the way back.
 * Nothing is cached, so each call uses the translation installed at that moment.
 */
#include "TradePlugin/templatefiles/WaybillFieldCatalogue.h"

#include <QCoreApplication>

namespace Zentrova {
namespace trade {

const char *const WaybillFieldCatalogue::SenderGroup = "SenderInfo";
const char *const WaybillFieldCatalogue::ReceiverGroup = "Receiver";
const char *const WaybillFieldCatalogue::CommodityGroup = "CommodityInfo";
const char *const WaybillFieldCatalogue::OtherGroup = "OtherInfo";

// Context and text together are the lookup key of the translation; a text without a translation
// comes back unchanged.
QString WaybillFieldCatalogue::Caption(const char *text)
{
    return QCoreApplication::translate("expresstemplatemanager", text);
}

// For sorting-centre types the commodity key is never inserted, so a loop over the result does not
// meet that group and HasField answers false for it.
WaybillFieldCatalogue::Catalogue WaybillFieldCatalogue::Build(int userType)
{
    Catalogue catalogue;
    QMap<QString, QString> &sender = catalogue[QLatin1String(SenderGroup)];
    sender.insert(QStringLiteral("sendDate"), Caption("发件日期"));
    sender.insert(QStringLiteral("senderAddr"), Caption("发件人地址"));
    sender.insert(QStringLiteral("senderMobile"), Caption("发件人手机号码"));
    sender.insert(QStringLiteral("senderName"), Caption("发件人姓名"));
    sender.insert(QStringLiteral("senderPostcode"), Caption("发件人邮编"));
    sender.insert(QStringLiteral("senderSign"), Caption("发件人签名"));
    sender.insert(QStringLiteral("senderUnit"), Caption("发件人单位名称"));

    QMap<QString, QString> &receiver = catalogue[QLatin1String(ReceiverGroup)];
    receiver.insert(QStringLiteral("receiveAddr"), Caption("收件人地址"));
    receiver.insert(QStringLiteral("receiveCity"), Caption("收件人所在城市"));
    receiver.insert(QStringLiteral("receiveMobile"), Caption("收件人手机号码"));
    receiver.insert(QStringLiteral("receiveName"), Caption("收件人姓名"));
    // The four receiver fields inserted so far each have a counterpart in CaptionPairs. Postcode
    // and remark have none and would end up with an empty caption, so they are added only in the
    // other branch. A new common receiver field needs its own pair.
    if (ShipsToSortingCentre(userType)) {
        for (QString &caption : receiver)
            caption = ToSortingCentreCaption(caption);
    } else {
        receiver.insert(QStringLiteral("receivePostcode"), Caption("收件人邮编"));
        receiver.insert(QStringLiteral("remark"), Caption("备注"));
        QMap<QString, QString> &commodity = catalogue[QLatin1String(CommodityGroup)];
        commodity.insert(QStringLiteral("commodityNo"), Caption("货号+sku属性"));
        commodity.insert(QStringLiteral("num"), Caption("数量/总计"));
        commodity.insert(QStringLiteral("orderId"), Caption("订单号"));
    }

    QMap<QString, QString> &other = catalogue[QLatin1String(OtherGroup)];
    other.insert(QStringLiteral("otherMsg_cod_time_name"), Caption("送货时间"));
    other.insert(QStringLiteral("otherMsg_invoice_info"), Caption("发票信息"));
    other.insert(QStringLiteral("otherMsg_order_total_price"), Caption("订单金额"));
    other.insert(QStringLiteral("otherMsg_outer_sku_id"), Caption("商家SKUID"));
    other.insert(QStringLiteral("otherMsg_seller_remark"), Caption("卖家备注"));
    other.insert(QStringLiteral("otherMsg_should_pay"), Caption("应付金额"));
    return catalogue;
}

// The order is spelled out here because the catalogue's map sorts by key, which would put
// CommodityInfo first and SenderInfo last.
QList<WaybillFieldCatalogue::TreeGroup> WaybillFieldCatalogue::Tree(int userType)
{
    QList<TreeGroup> groups{{Caption("发件人"), QLatin1String(SenderGroup), {}, false}};
    if (ShipsToSortingCentre(userType)) {
        groups.append({ToSortingCentreCaption(Caption("收件人")), QLatin1String(ReceiverGroup), {}, false});
    } else {
        groups.append({Caption("收件人"), QLatin1String(ReceiverGroup), {}, false});
        groups.append({Caption("商品"), QLatin1String(CommodityGroup), {}, false});
    }
    groups.append({Caption("其它"), QLatin1String(OtherGroup), {}, true});

    const Catalogue catalogue = Build(userType);
    for (TreeGroup &group : groups) {
        // A group key the catalogue lacks would give an empty map here, hence a node without
        // fields.
        const QMap<QString, QString> fields = catalogue.value(group.key);
        for (auto field = fields.cbegin(); field != fields.cend(); ++field)
            group.fields.append({field.key(), field.value()});
    }
    return groups;
}

// Looks the group up with value(), so an unknown group counts as one without fields and is not
// added to the catalogue.
bool WaybillFieldCatalogue::HasField(const Catalogue &catalogue, const QString &group, const QString &type)
{
    return catalogue.value(group).contains(type);
}

bool WaybillFieldCatalogue::ShipsToSortingCentre(int userType)
{
    return userType == 2 || userType == 5;
}

// Searched in both directions with the first match winning, so neither column may hold a text
// twice. The texts are translated ones and match only captions in the same language.
QList<QPair<QString, QString>> WaybillFieldCatalogue::CaptionPairs()
{
    return {{Caption("收件人"), Caption("分拣中心")},
            {Caption("收件人地址"), Caption("分拣中心地址")},
            {Caption("收件人所在城市"), Caption("配送中心城市")},
            {Caption("收件人姓名"), Caption("联系人")},
            {Caption("收件人手机号码"), Caption("电话")}};
}

// A consumer name caption with blanks around it still finds the contact caption. A caption already
// in sorting-centre form finds nothing, so a second conversion gives the empty text, not the same
// caption.
QString WaybillFieldCatalogue::ToSortingCentreCaption(const QString &caption)
{
    const QString text = caption.trimmed();
    for (const auto &pair : CaptionPairs()) {
        if (pair.first == text)
            return pair.second;
    }
    return QString();
}

// The template file keeps consumer captions, so this is applied once before writing. A text that
// is not in the second column comes back empty, not unchanged.
QString WaybillFieldCatalogue::ToReceiverCaption(const QString &caption)
{
    const QString text = caption.trimmed();
    for (const auto &pair : CaptionPairs()) {
        if (pair.second == text)
            return pair.first;
    }
    return QString();
}

QString WaybillFieldCatalogue::TreeHeader()
{
    return Caption("快递单信息");
}

QString WaybillFieldCatalogue::CustomTextNodeCaption()
{
    return Caption("用户自定义(拖动)");
}

QString WaybillFieldCatalogue::CustomTextNodeToolTip()
{
    return Caption("请拖动到显示位置");
}

} // namespace trade
} // namespace Zentrova
