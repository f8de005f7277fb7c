#pragma once

#include "message/request/MsgQueryBase.h"
#include "message/request/_tagMsgClientCategoryInfo.h"

namespace Zentrova {
namespace message {

// The categories the client shows, with the remind type of each, in reply
// order. The records are the taker's: whoever copies the list after a
// successful run deletes them; this request only drops its list.
class MsgCategoryQuery : public MsgQueryBase
{
    Q_OBJECT

public:
    explicit MsgCategoryQuery(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;

    int messageType = 0;
    QList<_tagMsgClientCategoryInfo *> categoryInfos;

protected:
    QString ResponseName() const override;
    void ClearResults() override;
    void ReadResults(const QVariantMap &response) override;
};

} // namespace message
} // namespace Zentrova
