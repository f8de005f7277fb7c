/*
 * Applies cancel and lock messages to the order database, from a pushed list or from the messages
 * kept unhandled. Both paths read a message, store its state, log it and only then mark it
 * handled, so a failed store leaves it to be picked up again. The pushed path also returns the
 * changes, for the order list to follow.
 */
#include "TradePlugin/commands/OrderMessageHandler.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/OrderMessageReader.h"
#include "common/network/config/UserPluginPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "platform/hubnest/CurrentUser.h"

namespace Zentrova {
namespace trade {

namespace {

// May be null, which both callers check before use.
QSharedPointer<database::MsgInterface> Messages()
{
    return database::DatabaseManage::Instance()->GetMsgDb();
}

// Gives 0 when there is no current user; the value is used in the log line only.
qint64 VenderId()
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user ? user->GetVenderId() : 0;
}

} // namespace

QList<OrderStateChange> OrderMessageHandler::ApplyPushed(const QVariant &list)
{
    QList<OrderStateChange> changes;
    const QSharedPointer<database::MsgInterface> messages = Messages();
    for (const QVariant &element : list.toList()) {
        OrderMessage message;
        // The order of the tests matters: Store runs only for a message that was read and carries
        // a state, so kNoState never reaches the database.
        if (!OrderMessageReader::ReadPushed(element, message) || message.state == OrderMessageReader::kNoState
            || !Store(message))
            continue;
        Log(message);
        // Without a message database the order's state is still stored and reported; only the
        // handled mark is left out.
        if (messages)
            messages->SetMsgHandled(message.id);
        changes.append(OrderStateChange{message.orderId, message.state});
    }
    return changes;
}

void OrderMessageHandler::ApplyStored()
{
    const QSharedPointer<database::MsgInterface> messages = Messages();
    database::MsgInterface::MsgList stored;
    if (!messages || !messages->GetUnHandledMsgs(stored))
        return;
    for (const utils::entity::MsgDataEntityPtr &entry : stored) {
        OrderMessage message;
        // ReadDetail fills in only what the detail text holds, so the id, category, item and time
        // are taken from the database row.
        message.id = entry->GetId();
        message.category = entry->GetCategory();
        message.item = entry->GetItem();
        message.time = entry->GetTime();
        // An unreadable detail and a type without a state both go on to the handled mark, as
        // reading them again would give the same result. Only a failed store skips it.
        if (!OrderMessageReader::ReadDetail(entry->GetDetail(), message)) {
            ZLOG_ERROR("trade", QStringLiteral("TradeMainWidget::HandleTradeMsgs(): json parse failed!"));
        } else if (message.state != OrderMessageReader::kNoState) {
            if (!Store(message))
                continue;
            Log(message);
        }
        messages->SetMsgHandled(message.id);
    }
}

bool OrderMessageHandler::Store(const OrderMessage &message)
{
    return database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetStateUnlessShipped(message.orderId,
                                                                                       message.state);
}

void OrderMessageHandler::Log(const OrderMessage &message)
{
    // The message's own texts go in with a single arg call, so a "%5" inside one of them is not
    // taken for a placeholder.
    ZLOG_INFO("trade", tr("%1，%2收到消息，消息类型：%3，消息类别：%4，extend1：%5，extend2：%6，时间：%7")
                           .arg(network::config::CurrentUid())
                           .arg(VenderId())
                           .arg(message.category, message.item, message.extend1, message.extend2,
                                message.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
}

} // namespace trade
} // namespace Zentrova
