#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// Adds one property image of a ware; run with StartSyncRequestByMultiPart and
// the picture. The answer holds "image_id" (or "id").
class ZekWarePropimgAdd : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWarePropimgAdd(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // The answer object of the last run.
    QVariant GetResult() const;

    // Inputs.
    qint64 wareId = 0;
    qint64 attributeValueId = 0;
    bool mainPicture = false;

private:
    QVariant m_answer;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
