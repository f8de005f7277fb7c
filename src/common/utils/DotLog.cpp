/*
 * Turns a user action into a GET request for the statistics address and logs how it went. Send
 * takes the vender from the current user and the time from the server clock, then queues a task
 * whose callback is DotLogResult. Success leaves no log line there; a time-out and other failures
 * get different ones.
 */
#include "common/utils/DotLog.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/http/GET_TASK_PARAM.h"
#include "common/network/http/HttpRequestManage.h"
#include "common/network/http/LogRedaction.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QNetworkReply>
#include <QUrl>

#include <boost/bind/bind.hpp>

namespace Zentrova {
namespace utils {

namespace {

QString DotLogValue(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// "/stats.do?…" with every value percent-encoded, so a text can't add or cut
// a parameter.
QString StatsPath(qint64 venderId, const QString &level1, const QString &level2, qint64 categoryId,
                  const QString &businessId, quint64 timeMs)
{
    // One arg call fills in all the texts in a single pass. With chained calls, a "%26" from an
    // encoded "&" in an earlier value would be taken for a place marker by the next call.
    return QStringLiteral("/stats.do?venderId=%1&sysId=ZeltroZentrova&level1=%2&level2=%3&catId=%4&bizId=%5"
                          "&opType=2&time=%6")
        .arg(QString::number(venderId), DotLogValue(level1), DotLogValue(level2), QString::number(categoryId),
             DotLogValue(businessId), QString::number(timeMs));
}

} // namespace

void DotLog::Send(const QString &level1, const QString &level2, qint64 categoryId, const QString &businessId)
{
    HubnestHelp *hubnest = HubnestHelp::Instance();
    const hubnest::CurrentUser *user = hubnest->GetCurrentUser();
    if (!user) {
        ZLOG_DEBUG("main", tr("没有当前用户，不打点"));
        return;
    }
    // Whole seconds scaled to milliseconds, so the last three digits are zero: 1700000000 becomes
    // 1700000000000.
    const quint64 timeMs = quint64(hubnest->GetServerTime().toSecsSinceEpoch()) * 1000;
    auto *task = new network::http::GET_TASK_PARAM;
    task->url = network::config::NetworkConfig::Instance()->GetDotLogUrl()
                + StatsPath(user->GetVenderId(), level1, level2, categoryId, businessId, timeMs);
    using namespace boost::placeholders;
    // The callback keeps a plain pointer to this object, which therefore has to outlive the queued
    // task.
    task->resultCallback = boost::bind(&DotLog::DotLogResult, this, _1, _2);
    task->timeOut = kTimeOutMs;
    network::http::HttpRequestManage::Instance()->AddTask(task);
}

void DotLog::DotLogResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result)
{
    if (state == network::http::HTTP_STATE_FINISHED)
        return;
    if (state == network::http::HTTP_STATE_TIMEOUT) {
        ZLOG_INFO("main", tr("连接超时，请稍后重试！"));
        return;
    }
    // The reply body is redacted before it is logged, so keep that call when changing the text.
    ZLOG_INFO("main", tr("打点失败！state:%1,msg:%2")
                          .arg(result.statusCode)
                          .arg(QString::fromUtf8(network::http::RedactJsonForLog(result.body))));
}

void DotLog::OnReplyFinished(QNetworkReply *reply)
{
    if (reply && reply->error() != QNetworkReply::NoError)
        ZLOG_WARN("main", tr("打点失败 NetworkError:%1").arg(int(reply->error())));
}

} // namespace utils
} // namespace Zentrova
