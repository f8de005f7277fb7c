/*
 * Sends event points through one request object, which the first AddPoint creates, later calls
 * refill and the destructor deletes. AddPoint turns the numeric codes into texts, hands them over,
 * and then starts the request either waiting or in the background.
 */
#include "common/utils/ZVBuriedPointAddSingleton.h"

#include "common/network/request/ZVBuriedPointAdd.h"

namespace Zentrova {
namespace utils {

ZVBuriedPointAddSingleton::~ZVBuriedPointAddSingleton()
{
    delete m_request;
}

bool ZVBuriedPointAddSingleton::AddPoint(const QString &bizId, int opTime, int accountKind,
                                         const QString &opContent, int opType, int opObject,
                                         const QString &visitSource, int bizType, int timeOut)
{
    if (!m_request)
        m_request = new network::request::ZVBuriedPointAdd;
    // The order differs from AddPoint's own parameters: bizType, opObject and opType go first, as
    // decimal texts.
    m_request->SetPointInfo(QString::number(bizType), QString::number(opObject), QString::number(opType), bizId,
                            opTime, opContent, visitSource, AccountType(accountKind));
    if (timeOut > 0)
        return m_request->StartSyncRequest(timeOut);
    // No outcome is known here, so the true below says only that the request was started.
    m_request->StartRequest();
    return true;
}

QString ZVBuriedPointAddSingleton::AccountType(int accountKind)
{
    switch (accountKind) {
    case 0:
        return QStringLiteral("QSA");
    case 1:
        return QStringLiteral("QSF");
    case 2:
        return QStringLiteral("QSB");
    case 5:
        return QStringLiteral("QSAL");
    case 911:
        return QStringLiteral("QSA_ABROAD");
    // Any other kind gives a null string, and the point is still sent with it.
    default:
        return QString();
    }
}

} // namespace utils
} // namespace Zentrova
