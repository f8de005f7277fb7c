#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace ware {
namespace request {

// The property images of one ware, 20 a page, stored in the goods database
// under the local ware's client id as they arrive; a page that cannot be
// stored fails the run. Each answer advances page.
class ZekWarePropimgsSearch : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWarePropimgsSearch(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Inputs.
    qint64 wareId = 0;
    QString clientId;
    // State and results over the runs of one object.
    int page = 1;
    int received = 0;
    bool finished = false;

private:
    bool SaveImages(const QVariantList &images) const;
};

} // namespace request
} // namespace ware
} // namespace Zentrova
