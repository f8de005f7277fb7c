/*
 * Declares the attribute group entity, whose Qt properties and typed accessors share one private
 * struct.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {

// One attribute group of a category, a ware_attribute_groups row.
class WareAttributeGroupsEntity : public utils::entity::IEntity
{
    Q_OBJECT
    Q_PROPERTY(qint32 group_id READ GetGroupId WRITE SetGroupId)
    Q_PROPERTY(qint64 cid READ GetCid WRITE SetCid)
    Q_PROPERTY(QString name READ GetName WRITE SetName)
    Q_PROPERTY(qint16 status READ GetStatus WRITE SetStatus)
    Q_PROPERTY(qint64 index_id READ GetIndexId WRITE SetIndexId)

public:
    explicit WareAttributeGroupsEntity(QObject *parent = nullptr);
    ~WareAttributeGroupsEntity() override;

    qint32 GetGroupId() const;
    void SetGroupId(qint32 value);
    qint64 GetCid() const;
    void SetCid(qint64 value);
    QString GetName() const;
    void SetName(const QString &value);
    qint16 GetStatus() const;
    void SetStatus(qint16 value);
    qint64 GetIndexId() const;
    void SetIndexId(qint64 value);

    // Only "status" is converted; other values come back unchanged.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    // The properties, in one piece so that a copy takes them all.
    struct Fields
    {
        // Starts at 0, unlike cid and indexId below, so -1 is no test for a group id that was not
        // filled. WareCategoryEntity uses the same default for its group_id.
        qint32 groupId = 0;
        qint64 cid = -1;
        QString name = QLatin1String("");
        // Same code as the text "valid", so a group without a status counts as valid.
        qint16 status = 1;
        qint64 indexId = -1;
    } m_f;
};

using WareAttributeGroupsEntityPtr = QSharedPointer<WareAttributeGroupsEntity>;

} // namespace entity
} // namespace ware
} // namespace Zentrova
