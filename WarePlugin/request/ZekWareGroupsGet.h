#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// The attribute groups of one category.
class ZekWareGroupsGet : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWareGroupsGet(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Input, set before the run.
    qint64 cid = 0;
    // The elements (maps) of the last answer.
    QList<QVariant> groups;

};

} // namespace request
} // namespace ware
} // namespace Zentrova
