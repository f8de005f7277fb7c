#include "common/network/request/ZekEncryptRequestImpl.h"

#include "common/utils/HubnestHelp.h"

namespace Zentrova {
namespace network {
namespace request {

ZekEncryptRequestImpl::ZekEncryptRequestImpl(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

void ZekEncryptRequestImpl::FillParams(ParamMap &params)
{
    // Key and token are those of this moment, not of construction: the
    // encrypted requests run around the login, while the shared state changes.
    const QByteArray timestamp = ServerTimestamp();
    m_timestamp = QString::fromLatin1(timestamp);
    params.insert("timestamp", timestamp);
    params.insert("method", GetMethod());
    params.insert("zeltro_param_json", EncryptParamJson(GetParamJson()));
    params.insert("app_key", utils::HubnestHelp::Instance()->GetAppKey());
    params.insert("v", GetVersion());
    params.insert("access_token", CurrentAccessToken());
    params.insert("sign", Sign(params));
}

bool ZekEncryptRequestImpl::DecryptResultAndCheck(QByteArray &reply)
{
    return DecryptReply(reply, m_timestamp);
}

bool ZekEncryptRequestImpl::IsParamJsonSecret() const
{
    return true;
}

} // namespace request
} // namespace network
} // namespace Zentrova
