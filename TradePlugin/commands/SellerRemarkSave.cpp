/*
 * Runs a save as a chain of two requests: the update is sent first, its success starts a read of
 * the same order's remark, and the text read is what goes into the database. A failure at any step
 * ends the chain with Finished and a reason. The order id is shared by all steps through
 * m_orderId, so a new Start belongs after the Finished of the one before.
 */
#include "TradePlugin/commands/SellerRemarkSave.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/ZekGetOrderInfo.h"
#include "TradePlugin/request/ZekVenderRemarkUpdate.h"

namespace Zentrova {
namespace trade {

SellerRemarkSave::SellerRemarkSave(QObject *parent)
    : QObject(parent)
{
}

SellerRemarkSave::~SellerRemarkSave() = default;

// The requests are made at the first use, with the user record of then.
void SellerRemarkSave::Start(qint64 orderId, const QString &remark)
{
    // Both requests are made together, so testing m_update is enough and Updated can use m_read
    // without a test of its own.
    if (!m_update) {
        m_update.reset(new ZekVenderRemarkUpdate);
        m_read.reset(new ZekGetOrderInfo);
        connect(m_update.data(), &ZekVenderRemarkUpdate::UpdateRemarkFinished, this, &SellerRemarkSave::Updated);
        connect(m_read.data(), &ZekGetOrderInfo::GetOrderRemarkFinishedSignal, this, &SellerRemarkSave::ReadBack);
    }
    m_orderId = orderId;
    m_update->SetOrderId(orderId);
    m_update->SetRemark(remark);
    m_update->StartRequest();
}

// The id in the answer is ignored; the read and the reports use the order of the last Start.
void SellerRemarkSave::Updated(bool ok, qint64)
{
    if (!ok) {
        emit Finished(m_orderId, false, tr("订单%1 卖家备注修改失败").arg(m_orderId));
        return;
    }
    m_read->SetOrderId(m_orderId);
    m_read->SetFields(ZekGetOrderInfo::SellerRemark);
    m_read->StartRequest();
}

void SellerRemarkSave::ReadBack(bool ok, qint64, const QString &remark)
{
    // A failed read never reaches the statement, which leaves the stored remark as it was. The
    // values are bound in the order of the question marks: remark, then order id.
    const bool stored = ok && database::TradeDatabaseMgr::Instance()->GetTradeDb()->ExecSql(
                                  QStringLiteral("UPDATE order_data SET seller_remark=? WHERE order_id=?"),
                                  {remark, m_orderId});
    if (!stored) {
        emit Finished(m_orderId, false, tr("订单%1 卖家备注读回失败").arg(m_orderId));
        return;
    }
    emit Finished(m_orderId, true, remark);
}

} // namespace trade
} // namespace Zentrova
