/*
 * Exchanges remarks through two request objects, one for each direction, both aimed at the order
 * shown when the call is made. Answers carry their own order id, and both handlers write through
 * Store, which updates the database, then the cached remark, and then announces the change. Since
 * the user may have switched orders before an answer comes, the handlers compare its id with the
 * shown one instead of assuming they match.
 */
#include "TradePlugin/commands/SellerRemarkExchange.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/ZekGetOrderInfo.h"
#include "TradePlugin/request/ZekVenderRemarkUpdate.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

SellerRemarkExchange::SellerRemarkExchange(QObject *parent)
    : QObject(parent)
{
}

SellerRemarkExchange::~SellerRemarkExchange() = default;

void SellerRemarkExchange::SetShown(qint64 orderId, const QString &storedRemark)
{
    // Both are replaced together, because OnDownloaded compares a remark with m_stored only for
    // the order in m_shown.
    m_shown = orderId;
    m_stored = storedRemark;
}

// The requests are made at the first use, with the user record of then.
void SellerRemarkExchange::Download()
{
    if (!m_download) {
        m_download.reset(new ZekGetOrderInfo);
        connect(m_download.data(), &ZekGetOrderInfo::GetOrderRemarkFinishedSignal, this,
                &SellerRemarkExchange::OnDownloaded);
    }
    m_download->SetOrderId(m_shown);
    m_download->SetFields(ZekGetOrderInfo::SellerRemark);
    m_download->StartRequest();
}

bool SellerRemarkExchange::Upload(const QString &remark)
{
    // m_shown starts at 0, so an upload before the first SetShown ends here.
    if (m_shown <= 0) {
        ZLOG_ERROR("trade", tr("订单编号有误或未选择订单！"));
        return false;
    }
    if (!m_upload) {
        m_upload.reset(new ZekVenderRemarkUpdate);
        connect(m_upload.data(), &ZekVenderRemarkUpdate::UpdateRemarkFinished, this,
                &SellerRemarkExchange::OnUploaded);
    }
    // The upload's answer brings back only the order id, so the text is kept here for OnUploaded
    // to store. A second upload for the same order replaces the first text.
    m_pending.insert(m_shown, remark);
    m_upload->SetOrderId(m_shown);
    m_upload->SetRemark(remark);
    m_upload->StartRequest();
    return true;
}

// The shown order's remark is written only when it changed.
void SellerRemarkExchange::OnDownloaded(bool ok, qint64 orderId, const QString &remark)
{
    // An unchanged remark of the shown order skips the write and still counts as success. For
    // another order m_stored says nothing, so its remark is written without comparing.
    if (ok && (orderId != m_shown || remark != m_stored))
        ok = Store(orderId, remark);
    const QString message = tr("订单%1商家备注更新").arg(orderId) + (ok ? tr("成功") : tr("失败"));
    if (!ok)
        ZLOG_ERROR("trade", message);
    emit DownloadFinished(orderId, ok, remark, message);
}

void SellerRemarkExchange::OnUploaded(bool ok, qint64 orderId)
{
    const QString remark = m_pending.value(orderId);
    if (!ok) {
        emit UploadFinished(orderId, false, tr("订单%1修改备注失败").arg(orderId));
        return;
    }
    if (!Store(orderId, remark)) {
        const QString message = tr("订单%1修改备注失败").arg(orderId);
        ZLOG_ERROR("trade", message);
        emit UploadFinished(orderId, false, message);
        return;
    }
    emit UploadFinished(orderId, true, tr("订单%1修改备注成功").arg(orderId));
}

bool SellerRemarkExchange::Store(qint64 orderId, const QString &remark)
{
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetSellerRemark(orderId, remark))
        return false;
    // Updated before RemarkStored is emitted, so a listener that calls StoredRemark already gets
    // the new text.
    if (orderId == m_shown)
        m_stored = remark;
    emit RemarkStored(orderId, remark);
    return true;
}

} // namespace trade
} // namespace Zentrova
