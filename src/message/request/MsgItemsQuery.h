#pragma once

#include "message/request/MsgQueryBase.h"
#include "message/request/_tagMsgItemInfo.h"

namespace Zentrova {
namespace message {

// The message items and the remind ways of one category, in reply order.
class MsgItemsQuery : public MsgQueryBase
{
    Q_OBJECT

public:
    explicit MsgItemsQuery(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;

    QString categoryIdentity;
    QList<QSharedPointer<_tagMsgItemInfo>> itemInfos;
    QList<QSharedPointer<_tagMsgRemindInfo>> remindInfos;

protected:
    QString ResponseName() const override;
    void ClearResults() override;
    void ReadResults(const QVariantMap &response) override;

private:
    static QSharedPointer<_tagMsgItemInfo> ReadItem(const QVariantMap &object);
};

} // namespace message
} // namespace Zentrova
