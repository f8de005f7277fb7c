/*
 * Copies the current user's token, empty without a user, and the application key once; a later
 * login does not reach an existing object.
 */
#include "common/network/request/ZekRequestBase.h"

#include "common/utils/HubnestHelp.h"

namespace Zentrova {
namespace network {
namespace request {

ZekRequestBase::ZekRequestBase(QObject *parent)
    : ZekRequestImpl(parent)
{
    SetAccessTokenAndAppKey(CurrentAccessToken(), utils::HubnestHelp::Instance()->GetAppKey());
}

} // namespace request
} // namespace network
} // namespace Zentrova
