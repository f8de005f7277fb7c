#pragma once

#include "WarePlugin/Database/entity/WareImgEntity.h"
#include "WarePlugin/request/ZekRequestBase.h"

#include <QList>

namespace Zentrova {
namespace ware {
namespace request {

// The property images of one ware, 20 a page, gathered as picture records
// without a client id: the caller stores them once every page is in, so no
// write waits for the marketplace. Each answer advances page.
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
    // State and results over the runs of one object.
    int page = 1;
    int received = 0;
    bool finished = false;
    QList<entity::WareImgEntityPtr> images;

    // Back to the first page with nothing gathered.
    void Restart();

private:
    void AppendImages(const QVariantList &answered);
};

} // namespace request
} // namespace ware
} // namespace Zentrova
