#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// Changes one property image of a ware. The answer holds "image_id" (or "id").
class ZekWarePropimgUpdate : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWarePropimgUpdate(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // The answer object of the last run.
    QVariant GetResult() const;

    // Inputs.
    qint64 wareId = 0;
    qint64 attributeValueId = 0;
    bool mainPicture = false;
    qint64 imageId = 0;

private:
    QVariant m_answer;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
