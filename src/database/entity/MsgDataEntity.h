#pragma once

#include "database/entity/MsgBaseEntity.h"

#include <QSharedPointer>

namespace Zentrova {
namespace utils {
namespace entity {

// A row of the messages and tempmessages tables.
class MsgDataEntity : public MsgBaseEntity
{
    Q_OBJECT
    Q_PROPERTY(QString detail READ GetDetail WRITE SetDetail)

public:
    explicit MsgDataEntity(QObject *parent = nullptr);
    ~MsgDataEntity() override;

    QString GetDetail() const;
    void SetDetail(const QString &detail);

private:
    QString m_detail;
};

using MsgDataEntityPtr = QSharedPointer<MsgDataEntity>;

} // namespace entity
} // namespace utils
} // namespace Zentrova
