#pragma once

#include "common/utils/entity/IEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

// The row type of the download queue, order_download; the queue itself is
// read and written as plain order numbers.
class OrderDownloadEntity : public IEntity
{
    Q_OBJECT
    Q_PROPERTY(qint64 order_id READ GetOrderId WRITE SetOrderId)

public:
    explicit OrderDownloadEntity(QObject *parent = nullptr);
    ~OrderDownloadEntity() override;

    qint64 GetOrderId() const;
    void SetOrderId(qint64 value);

    // Every value as it comes.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    qint64 m_orderId = 0;
};

} // namespace entity
} // namespace utils
} // namespace Zentrova
