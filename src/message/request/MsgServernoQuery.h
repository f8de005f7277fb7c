/*
 * Declares the request for the service numbers, whose converted reply is left in a public list for
 * the owner to read.
 */
#pragma once

#include "message/request/MsgQueryBase.h"
#include "message/request/_tagMsgServernoInfo.h"

namespace Zentrova {
namespace message {

// The service numbers with their remind ways, in reply order.
class MsgServernoQuery : public MsgQueryBase
{
    Q_OBJECT

public:
    explicit MsgServernoQuery(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;

    // Filled by ReadResults and emptied by ClearResults; an entry whose shared pointer was copied
    // elsewhere outlives the clearing.
    QList<QSharedPointer<_tagMsgServernoInfo>> servernoInfos;

protected:
    QString ResponseName() const override;
    QString FailureSentence() const override;
    void ClearResults() override;
    void ReadResults(const QVariantMap &response) override;

private:
    static QSharedPointer<_tagMsgServernoInfo> ReadServerno(const QVariantMap &object);
};

} // namespace message
} // namespace Zentrova
