#pragma once

#include "common/network/request/ZekServerRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// Records one login event.
class ZVBuriedPointAdd : public ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit ZVBuriedPointAdd(QObject *parent = nullptr);

    void SetPointInfo(const QString &bizType, const QString &opObject, const QString &opType, const QString &bizId,
                      int opTime, const QString &opContent, const QString &visitSource, const QString &accountType);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QByteArray GetVersion() const override;
    // True when the reply passes the common check and is no time-out object.
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

private:
    QString m_bizType;
    QString m_opObject;
    QString m_opType;
    QString m_bizId;
    int m_opTime = 0;
    QString m_opContent;
    QString m_visitSource;
    QString m_accountType;
};

} // namespace request
} // namespace network
} // namespace Zentrova
