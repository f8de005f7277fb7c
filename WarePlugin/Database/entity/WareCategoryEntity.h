/*
 * Declares the entity for one attribute of a marketplace category: which category it belongs to,
 * how it is entered and which roles it plays. Its Qt properties and typed accessors share one
 * private struct, and the defaults there decide how an attribute looks before it is filled.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {

// One attribute of a marketplace category, a ware_category row.
class WareCategoryEntity : public utils::entity::IEntity
{
    Q_OBJECT
    Q_PROPERTY(qint64 aid READ GetAid WRITE SetAid)
    Q_PROPERTY(QString name READ GetName WRITE SetName)
    Q_PROPERTY(qint64 cid READ GetCid WRITE SetCid)
    Q_PROPERTY(qint16 is_key_prop READ GetIsKeyProp WRITE SetIsKeyProp)
    Q_PROPERTY(qint16 is_sale_prop READ GetIsSaleProp WRITE SetIsSaleProp)
    Q_PROPERTY(qint64 index_id READ GetIndexId WRITE SetIndexId)
    Q_PROPERTY(qint16 status READ GetStatus WRITE SetStatus)
    Q_PROPERTY(qint16 att_type READ GetAttType WRITE SetAttType)
    Q_PROPERTY(qint16 input_type READ GetInputType WRITE SetInputType)
    Q_PROPERTY(qint16 is_req READ GetIsReq WRITE SetIsReq)
    Q_PROPERTY(qint16 is_fet READ GetIsFet WRITE SetIsFet)
    Q_PROPERTY(qint16 is_nav READ GetIsNav WRITE SetIsNav)
    Q_PROPERTY(qint32 group_id READ GetGroupId WRITE SetGroupId)
    Q_PROPERTY(QString features READ GetFeatures WRITE SetFeatures)

public:
    explicit WareCategoryEntity(QObject *parent = nullptr);
    ~WareCategoryEntity() override;

    qint64 GetAid() const;
    void SetAid(qint64 value);
    QString GetName() const;
    void SetName(const QString &value);
    qint64 GetCid() const;
    void SetCid(qint64 value);
    qint16 GetIsKeyProp() const;
    void SetIsKeyProp(qint16 value);
    qint16 GetIsSaleProp() const;
    void SetIsSaleProp(qint16 value);
    qint64 GetIndexId() const;
    void SetIndexId(qint64 value);
    qint16 GetStatus() const;
    void SetStatus(qint16 value);
    qint16 GetAttType() const;
    void SetAttType(qint16 value);
    qint16 GetInputType() const;
    void SetInputType(qint16 value);
    qint16 GetIsReq() const;
    void SetIsReq(qint16 value);
    qint16 GetIsFet() const;
    void SetIsFet(qint16 value);
    qint16 GetIsNav() const;
    void SetIsNav(qint16 value);
    qint32 GetGroupId() const;
    void SetGroupId(qint32 value);
    QString GetFeatures() const;
    void SetFeatures(const QString &value);

    // Converts the status and the five yes/no fields; other names, "features" among them, get
    // their value back as it is. WareCategoryAttributeEntity, by contrast, filters its features
    // for colour codes.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    // The properties, in one piece so that a copy takes them all.
    struct Fields
    {
        qint64 aid = -1;
        QString name = QLatin1String("");
        qint64 cid = -1;
        // These two start as "no" instead of -1, so an attribute counts as neither key nor sale
        // attribute until a value says so.
        qint16 isKeyProp = 0;
        qint16 isSaleProp = 0;
        qint64 indexId = -1;
        // The code for "valid"; an attribute without a status counts as valid.
        qint16 status = 1;
        qint16 attType = -1;
        qint16 inputType = -1;
        // -1 tells "not filled" from a converted "false", since ConvertValue yields only 0 or 1
        // for these three flags.
        qint16 isReq = -1;
        qint16 isFet = -1;
        qint16 isNav = -1;
        // Starts at 0, not at the -1 of the other ids, like the group id of
        // WareAttributeGroupsEntity.
        qint32 groupId = 0;
        QString features = QLatin1String("");
    } m_f;
};

using WareCategoryEntityPtr = QSharedPointer<WareCategoryEntity>;

} // namespace entity
} // namespace ware
} // namespace Zentrova
