#pragma once

#include "common/utils/entity/IEntity.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {

// A pending comment synchronisation from an old SKU to its new one, a synccomment row.
class RedSyncCommentEntity : public utils::entity::IEntity
{
    Q_OBJECT
    Q_PROPERTY(qint64 new_skuid READ GetNewSkuid WRITE SetNewSkuid)
    Q_PROPERTY(qint64 ori_skuid READ GetOriSkuid WRITE SetOriSkuid)
    Q_PROPERTY(QDateTime last_req_date READ GetLastReqDate WRITE SetLastReqDate)
    Q_PROPERTY(QDateTime create_date READ GetCreateDate WRITE SetCreateDate)

public:
    explicit RedSyncCommentEntity(QObject *parent = nullptr);
    ~RedSyncCommentEntity() override;

    qint64 GetNewSkuid() const;
    void SetNewSkuid(qint64 value);
    qint64 GetOriSkuid() const;
    void SetOriSkuid(qint64 value);
    QDateTime GetLastReqDate() const;
    void SetLastReqDate(const QDateTime &value);
    QDateTime GetCreateDate() const;
    void SetCreateDate(const QDateTime &value);

    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    // The properties, in one piece so that a copy takes them all.
    struct Fields
    {
        qint64 newSkuid = 0;
        qint64 oriSkuid = 0;
        QDateTime lastReqDate;
        QDateTime createDate;
    } m_f;
};

using RedSyncCommentEntityPtr = QSharedPointer<RedSyncCommentEntity>;

} // namespace entity
} // namespace ware
} // namespace Zentrova
