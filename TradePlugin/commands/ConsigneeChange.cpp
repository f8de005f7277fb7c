/*
 * Compares the typed receiver fields with a copy of the order taken at construction and keeps just
 * the differing ones in a map. Collect fills that map, Store hands it to the trade database and
 * ApplyTo writes it into an order record in memory. Store and ApplyTo work on what the last
 * Collect left, so Collect has to return true first. CleanAddress stands apart and touches no
 * member.
 */
#include "TradePlugin/commands/ConsigneeChange.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "common/utils/ControlChars.h"

namespace Zentrova {
namespace trade {

namespace {

const char kName[] = "fullname";
const char kMobile[] = "mobile";
const char kAddress[] = "full_address";

} // namespace

ConsigneeChange::Address ConsigneeChange::CleanAddress(const QString &typed)
{
    Address address;
    address.text = typed.trimmed();
    const QString clean = utils::RemoveControlChars(address.text);
    // Both lengths are taken after trimming, so spaces cut from the ends do not set the flag.
    address.hadControls = clean.size() != address.text.size();
    address.text = clean;
    // Measured before the cut below: 203 characters of which 3 are removed as controls leave 200,
    // and tooLong stays false.
    address.tooLong = address.text.size() > kMaxAddress;
    address.text.truncate(kMaxAddress);
    return address;
}

ConsigneeChange::ConsigneeChange(const ORDER_LIST_STRUCT &order)
    : m_order(order)
{
}

bool ConsigneeChange::Collect(const QString &name, const QString &mobile, const QString &address, bool mobileEdited,
                              QString &error)
{
    m_changes.clear();
    const QString newName = name.trimmed();
    const QString newMobile = mobile.trimmed();
    const QString newAddress = address.trimmed();
    if (newName.isEmpty() || newMobile.isEmpty() || newAddress.isEmpty()) {
        error = tr("收件人信息中一项或多项内容为空！");
        return false;
    }
    if (newName != m_order.fullname.trimmed())
        m_changes.insert(QLatin1String(kName), newName);
    // m_changes counts only after a true result: a new name may already be in it when this
    // returns.
    if (mobileEdited && newMobile.contains(QLatin1Char('*'))) {
        error = tr("手机号码包含非法字符");
        return false;
    }
    if (mobileEdited && newMobile != m_order.mobile)
        m_changes.insert(QLatin1String(kMobile), newMobile);
    if (newAddress != m_order.full_address.trimmed())
        m_changes.insert(QLatin1String(kAddress), newAddress);
    return true;
}

bool ConsigneeChange::Store(QString &error) const
{
    if (database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetConsignee(m_order.order_id, m_changes))
        return true;
    error = tr("更新收件人信息：保存数据库失败！");
    return false;
}

void ConsigneeChange::ApplyTo(ORDER_LIST_STRUCT &order) const
{
    // A key missing from the map falls back to the order's own value, so unchanged fields stay as
    // they are.
    order.fullname = m_changes.value(QLatin1String(kName), order.fullname).toString();
    order.mobile = m_changes.value(QLatin1String(kMobile), order.mobile).toString();
    order.full_address = m_changes.value(QLatin1String(kAddress), order.full_address).toString();
}

} // namespace trade
} // namespace Zentrova
