#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// Deletes one property image. An image that is gone already counts as deleted.
class ZekWarePropimgDelete : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWarePropimgDelete(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // The answer object of the last run.
    QVariant GetResult() const;

    // Inputs.
    qint64 wareId = 0;
    qint64 attributeValueId = 0;
    qint64 imageId = 0;

private:
    QVariant m_answer;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
