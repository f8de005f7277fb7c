/*
 * Declares the shop category entity as a set of Qt properties over a private struct. Code that
 * knows a field only by name goes through the property, other code calls the typed accessors, and
 * both end in the same m_f member.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {

// One of the shop's own categories, a seller_category row of the goods database.
class SellerCatsEntity : public utils::entity::IEntity
{
    Q_OBJECT
    Q_PROPERTY(qint64 cid READ GetCid WRITE SetCid)
    Q_PROPERTY(qint64 parent_id READ GetParentId WRITE SetParentId)
    Q_PROPERTY(QString name READ GetName WRITE SetName)
    Q_PROPERTY(bool is_parent READ GetIsParent WRITE SetIsParent)
    Q_PROPERTY(bool is_open READ GetIsOpen WRITE SetIsOpen)
    Q_PROPERTY(bool is_home_show READ GetIsHomeShow WRITE SetIsHomeShow)
    Q_PROPERTY(qint32 index_id READ GetIndexId WRITE SetIndexId)

public:
    explicit SellerCatsEntity(QObject *parent = nullptr);
    ~SellerCatsEntity() override;

    qint64 GetCid() const;
    void SetCid(qint64 value);
    qint64 GetParentId() const;
    void SetParentId(qint64 value);
    QString GetName() const;
    void SetName(const QString &value);
    bool GetIsParent() const;
    void SetIsParent(bool value);
    bool GetIsOpen() const;
    void SetIsOpen(bool value);
    bool GetIsHomeShow() const;
    void SetIsHomeShow(bool value);
    qint32 GetIndexId() const;
    void SetIndexId(qint32 value);

    // Passes the value through unchanged for this entity.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    // The properties, in one piece so that a copy takes them all.
    struct Fields
    {
        // Both ids start at 0 here, whereas the marketplace category entity starts its ids at -1;
        // a test for "not filled yet" cannot be shared between the two.
        qint64 cid = 0;
        qint64 parentId = 0;
        QString name;
        // The flags are real bools, not the qint16 codes of VenderShopCategoryEntity, so they have
        // no third state for "not set".
        bool isParent = false;
        bool isOpen = false;
        bool isHomeShow = false;
        qint32 indexId = 0;
    } m_f;
};

using SellerCatsEntityPtr = QSharedPointer<SellerCatsEntity>;

} // namespace entity
} // namespace ware
} // namespace Zentrova
