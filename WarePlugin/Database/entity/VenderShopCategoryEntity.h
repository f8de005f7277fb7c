/*
 * Declares the marketplace category node, with Qt properties backed by one private struct. The
 * flag and the status are small integers instead of bools, because each has a state beyond yes and
 * no.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {

// A node of the marketplace category tree open to the shop, a vender_shop_category row.
class VenderShopCategoryEntity : public utils::entity::IEntity
{
    Q_OBJECT
    Q_PROPERTY(qint64 id READ GetId WRITE SetId)
    Q_PROPERTY(qint64 index_id READ GetIndexId WRITE SetIndexId)
    Q_PROPERTY(qint64 fid READ GetFid WRITE SetFid)
    Q_PROPERTY(QString name READ GetName WRITE SetName)
    Q_PROPERTY(qint16 is_parent READ GetIsParent WRITE SetIsParent)
    Q_PROPERTY(qint16 status READ GetStatus WRITE SetStatus)
    Q_PROPERTY(qint16 lev READ GetLev WRITE SetLev)

public:
    explicit VenderShopCategoryEntity(QObject *parent = nullptr);
    ~VenderShopCategoryEntity() override;

    qint64 GetId() const;
    void SetId(qint64 value);
    qint64 GetIndexId() const;
    void SetIndexId(qint64 value);
    qint64 GetFid() const;
    void SetFid(qint64 value);
    QString GetName() const;
    void SetName(const QString &value);
    qint16 GetIsParent() const;
    void SetIsParent(qint16 value);
    qint16 GetStatus() const;
    void SetStatus(qint16 value);
    qint16 GetLev() const;
    void SetLev(qint16 value);

    // Changes only "status" and "is_parent"; other names get their value back as it is.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    // The properties, in one piece so that a copy takes them all.
    struct Fields
    {
        // -1 marks the ids as not filled yet, which keeps them apart from a real id of 0.
        qint64 id = -1;
        qint64 indexId = -1;
        qint64 fid = -1;
        QString name = QLatin1String("");
        // Neither of the codes FlagFromText produces (0 and 1), so an unset flag can be told from
        // "false".
        qint16 isParent = -1;
        // The code CategoryStatusFromValue gives for "valid": a node counts as valid until a
        // status says otherwise.
        qint16 status = 1;
        qint16 lev = -1;
    } m_f;
};

using VenderShopCategoryEntityPtr = QSharedPointer<VenderShopCategoryEntity>;

} // namespace entity
} // namespace ware
} // namespace Zentrova
