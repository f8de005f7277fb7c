/*
 * Checks an item step by step and stops at the first step that fails, so the user gets one reason
 * at a time. ValidateWare runs the basics, prices, package and stock, then the category and its
 * required attributes. The price, package, stock and attribute checks can also be called alone.
 * The attribute check parses the item's packed texts into maps and compares them with what the
 * m_requiredAttValues callback reports for the category. The user type decides whether the package
 * or the stock is examined.
 */
#include "WarePlugin/Database/WareValidator.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QStringList>

namespace Zentrova {
namespace ware {
namespace database {

namespace {

QString TrCheck(const char *text)
{
    return QCoreApplication::translate("WareDb", text);
}

// A price outside the SKUs' range, when the range is set at all.
bool OutsideRange(qint64 price, const entity::WareDataEntity &ware)
{
    // Equal bounds, such as 0 and 0, count as no range. Both ends belong to the range: with 1000
    // and 2000, a price of 1000 or 2000 passes while 999 and 2001 are outside.
    return ware.GetMinQxprice() != ware.GetMaxQxprice()
           && (price < ware.GetMinQxprice() || price > ware.GetMaxQxprice());
}

} // namespace

WareValidator::WareValidator(int userType, RequiredAttValues requiredAttValues)
    : m_userType(userType)
    , m_requiredAttValues(std::move(requiredAttValues))
{
}

bool WareValidator::ValidateWare(entity::WareDataEntity *ware, QString &message)
{
    if (!ware)
        return false;
    if (!ValidateBasics(ware, message) || !ValidatePrices(ware, message) || !ValidatePackage(ware, message)
        || !ValidateStock(ware, message))
        return false;
    // Tested before the attributes because CheckRequiredAttributes also refuses such a cid, but
    // without a message; here the user learns that the category is missing.
    if (ware->GetCid() <= 0) {
        message = TrCheck("岚港分类不能为空");
        return false;
    }
    // One message stands for a failed category lookup, a missing attribute and a value that is not
    // allowed.
    if (!CheckRequiredAttributes(ware->GetCid(), ware->GetAttributes(), ware->GetInputPids(), ware->GetInputStrs())) {
        message = TrCheck("商品属性有误");
        return false;
    }
    return true;
}

bool WareValidator::ValidateBasics(entity::WareDataEntity *ware, QString &message)
{
    // A single else-if chain, so the message names the first problem found and true is returned
    // only when none of the tests matched. A main picture may come from either the picture map or
    // the logo.
    if (ware->GetTitle().trimmed().isEmpty())
        message = TrCheck("商品名称不能为空");
    else if (ware->ImageMap().isEmpty() && ware->GetLogo().isEmpty())
        message = TrCheck("商品主图不能为空");
    else if (ware->GetDesc().trimmed().isEmpty())
        message = TrCheck("商品描述不能为空");
    else if (!(ware->GetWeight() > 0) || ware->GetLength() <= 0 || ware->GetWide() <= 0 || ware->GetHigh() <= 0)
        message = TrCheck("商品包装尺寸及重量不能为空且大于0");
    else
        return true;
    return false;
}

bool WareValidator::ValidatePrices(entity::WareDataEntity *ware, QString &message)
{
    // SKU prices come first, so a bad SKU is reported ahead of a bad item price. With a market
    // price of 1000 and a range of 800 to 900, an item price of 850 passes, 950 is out of range
    // and 1100 exceeds the market price.
    if (!ware || !ValidateSkuPrices(ware, message))
        return false;
    if (ware->GetQxPrice() <= 0 || ware->GetMarketPrice() <= 0)
        message = TrCheck("市场价和岚港价不能为空且大于0");
    else if (ware->GetQxPrice() > ware->GetMarketPrice())
        message = TrCheck("岚港价必须小于或等于市场价");
    else if (OutsideRange(ware->GetQxPrice(), *ware))
        message = TrCheck("商品岚港价不能超出销售属性表中的价格范围");
    else
        return true;
    return false;
}

// SKUs without sale attributes are not offered, so their prices do not matter.
bool WareValidator::ValidateSkuPrices(entity::WareDataEntity *ware, QString &message)
{
    for (const entity::WareSkuEntityPtr &sku : ware->SkuList()) {
        // Starts empty for each SKU, and still being empty after the chain means that the SKU
        // passed. The market price compared here is the item's, since SKUs are held to that one
        // limit.
        QString failure;
        if (!sku)
            failure = TrCheck("商品数据无效");
        else if (sku->GetAttributes().isEmpty())
            continue;
        else if (sku->GetQxPrice() <= 0 || ware->GetMarketPrice() <= 0)
            failure = TrCheck("岚港价和销售属性表中的市场价不能为空且大于0");
        else if (sku->GetQxPrice() > ware->GetMarketPrice())
            failure = TrCheck("销售属性岚港价必须小于或等于商品市场价");
        else if (OutsideRange(sku->GetQxPrice(), *ware))
            failure = TrCheck("商品岚港价不能超出销售属性表中的价格范围");
        if (!failure.isEmpty()) {
            message = failure;
            ZLOG_DEBUG("contol", failure);
            return false;
        }
    }
    return true;
}

bool WareValidator::ValidatePackage(entity::WareDataEntity *ware, QString &message)
{
    if (!ware)
        return false;
    if (m_userType != 1)
        return true;
    // The cast folds negative numbers into the upper check: -1 becomes 65535 and is refused like
    // 9, leaving 0 to 8.
    if (quint16(ware->GetWareBigSmallModel()) > 8) {
        message = TrCheck("商品件型无效");
        return false;
    }
    if (ware->GetWarePackType() < 0 || ware->GetWarePackType() > 5) {
        message = TrCheck("商品包装无效");
        return false;
    }
    return true;
}

bool WareValidator::ValidateStock(entity::WareDataEntity *ware, QString &message)
{
    if (!ware)
        return false;
    // User type 1 passes whatever the stock is. For others the limit itself is excluded, so
    // 999999998 is the largest stock accepted.
    if (m_userType == 1 || (ware->GetStockNum() >= 0 && ware->GetStockNum() < 999999999))
        return true;
    message = TrCheck("库存必须大于或等于0，且小于999999999");
    return false;
}

bool WareValidator::CheckRequiredAttributes(qint64 cid, const QString &attributes, const QString &inputPids,
                                            const QString &inputStrs)
{
    if (cid <= 0)
        return false;
    QMap<qint64, QList<qint64>> values;
    QMap<qint64, QString> typed;
    AnalysisAttvalues(values, typed, attributes, inputPids, inputStrs);
    QList<qint64> required;
    QMap<qint64, QList<qint64>> allowed;
    // The callback is tested first because calling an empty std::function throws. A missing
    // callback is treated like a failed lookup.
    if (!m_requiredAttValues || !m_requiredAttValues(cid, required, allowed)) {
        ZLOG_ERROR("ware", TrCheck("数据库读取类目cid=%1的属性id和属性值id失败").arg(cid));
        return false;
    }
    // Comes before the test for empty texts, so that an item without attributes passes in a
    // category that requires none.
    if (required.isEmpty())
        return true;
    if (attributes.trimmed().isEmpty() && inputPids.trimmed().isEmpty())
        return false;
    return RequiredValuesGiven(required, allowed, values, typed);
}

// Every required attribute is checked, so that each missing one is logged.
bool WareValidator::RequiredValuesGiven(const QList<qint64> &required, const QMap<qint64, QList<qint64>> &allowed,
                                        const QMap<qint64, QList<qint64>> &values, const QMap<qint64, QString> &typed)
{
    bool ok = true;
    // An attribute with chosen value ids is checked against the allowed ones; without them it has
    // to appear among the typed ones. Say 10 and 20 are required and 10 allows 101 and 102: 10
    // with 101 plus a typed entry for 20 passes, while 10 with 103 fails. Once ok is false, the &&
    // keeps it false.
    for (qint64 aid : required) {
        if (!values.contains(aid)) {
            ok = ok && typed.contains(aid);
            continue;
        }
        const QList<qint64> given = values.value(aid);
        if (given.isEmpty())
            ok = false;
        if (!allowed.contains(aid)) {
            ZLOG_INFO("ware",
                      TrCheck("数据库读取数据错误，wareCatsAttvalueIds不包含属性aid=%1的所有属性值vid").arg(aid));
            ok = false;
            continue;
        }
        for (qint64 vid : given)
            ok = ok && allowed.value(aid).contains(vid);
    }
    return ok;
}

// Splits "10:101,102|20:201" into 10 with 101 and 102, and 20 with 201. Typed ids "30|40" with
// texts "a|b" become 30 with a and 40 with b. Both outputs are emptied first, so nothing of an
// earlier item remains.
void WareValidator::AnalysisAttvalues(QMap<qint64, QList<qint64>> &values, QMap<qint64, QString> &typed,
                                      const QString &attributes, const QString &inputPids, const QString &inputStrs)
{
    values.clear();
    typed.clear();
    if (!attributes.trimmed().isEmpty()) {
        for (const QString &piece : attributes.split(QLatin1Char('|'))) {
            const QStringList parts = piece.split(QLatin1Char(':'));
            bool ok = false;
            const qint64 aid = parts.first().toLongLong(&ok);
            // Pieces without a colon or with an id that isn't a number are passed over, and the
            // rest still count.
            if (parts.size() < 2 || !ok)
                continue;
            for (const QString &vidText : parts.at(1).split(QLatin1Char(','))) {
                const qint64 vid = vidText.toLongLong(&ok);
                // The entry is created by the first readable value id, so "10:x" leaves 10 out of
                // the map altogether.
                if (ok)
                    values[aid] << vid;
            }
        }
    }
    if (inputPids.trimmed().isEmpty() || inputStrs.trimmed().isEmpty())
        return;
    const QStringList pids = inputPids.split(QLatin1Char('|'));
    const QStringList strs = inputStrs.split(QLatin1Char('|'));
    // Ids and texts are paired by position alone. With unequal counts, as when a text itself
    // contains "|", the pairs can't be told, so no typed value is taken.
    if (pids.size() != strs.size()) {
        ZLOG_INFO("ware", TrCheck("WareDb::AnalysisAttvalues  可输入属性ID串Input_pids和可输入属性值串Input_strs解析后长度不相同"));
        return;
    }
    for (int i = 0; i < pids.size(); ++i)
        typed.insert(pids.at(i).toLongLong(), strs.at(i));
}

} // namespace database
} // namespace ware
} // namespace Zentrova
