/*
 * Requests the merchant's customer code, repeats the request on an empty answer while retries
 * remain, and reports the code once it is written to the current user's ini file.
 */
#include "TradePlugin/commands/CustomerCodeFetch.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/request/ZekCustomerCodeGet.h"
#include "common/utils/IniSetting.h"

namespace Zentrova {
namespace trade {

namespace {

const int kMaxRetries = 2;

} // namespace

CustomerCodeFetch::CustomerCodeFetch(QObject *parent)
    : QObject(parent)
{
}

CustomerCodeFetch::~CustomerCodeFetch() = default;

void CustomerCodeFetch::Start()
{
    if (!m_request) {
        m_request.reset(new ZekCustomerCodeGet);
        // Connected once, when the request is made; connecting at each Start would run OnAnswer
        // several times for one answer.
        connect(m_request.data(), &ZekCustomerCodeGet::CustomerCodeGetFinished, this, &CustomerCodeFetch::OnAnswer);
    }
    m_request->StartRequest();
}

void CustomerCodeFetch::OnAnswer(const QString &code, const QString &)
{
    if (code.isEmpty() && m_retries < kMaxRetries) {
        ++m_retries;
        m_request->StartRequest();
        return;
    }
    const QString path = GetSenderInfoIniPath(CurrentUid());
    if (code.isEmpty() || path.isEmpty()) {
        emit Finished(QString());
        return;
    }
    utils::IniSetting ini(path);
    ini.SetValue(QStringLiteral("SenderInfo"), QStringLiteral("CustomerCode"), code);
    // A code that could not be written is reported like a missing one, with an empty string.
    emit Finished(ini.Sync() ? code : QString());
}

} // namespace trade
} // namespace Zentrova
