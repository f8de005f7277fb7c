#pragma once

#include "message/request/MsgQueryBase.h"
#include "message/request/_tagMsgCategoryInfo.h"

namespace Zentrova {
namespace message {

// Every message category of one message type with its display data, in reply
// order; items and remind ways are left for a MsgItemsQuery per category.
class MsgAllCategoryQuery : public MsgQueryBase
{
    Q_OBJECT

public:
    explicit MsgAllCategoryQuery(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;

    int messageType = 1;
    QList<QSharedPointer<_tagMsgCategoryInfo>> categoryInfos;

protected:
    QString ResponseName() const override;
    void ClearResults() override;
    void ReadResults(const QVariantMap &response) override;
};

} // namespace message
} // namespace Zentrova
