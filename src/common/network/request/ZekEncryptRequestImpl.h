#pragma once

#include "common/network/request/ZekServerRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// A service-server request whose parameter JSON travels AES-encrypted and whose
// reply comes back encrypted, ending with the time stamp of the request. One
// object serves one request in flight: a reply is only accepted until the next fill.
class ZekEncryptRequestImpl : public ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit ZekEncryptRequestImpl(QObject *parent = nullptr);

    void FillParams(ParamMap &params) override;

    // Result parsers call this first, then CheckResultError on the decrypted text.
    bool DecryptResultAndCheck(QByteArray &reply);

protected:
    bool IsParamJsonSecret() const override;

private:
    QString m_timestamp;
};

} // namespace request
} // namespace network
} // namespace Zentrova
