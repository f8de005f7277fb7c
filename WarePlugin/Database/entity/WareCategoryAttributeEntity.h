/*
 * Declares the entity for one attribute value, identified by the attribute id together with the
 * value id. Qt properties and accessors work on the same private struct.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {

// One value of a category attribute, a ware_category_attribute row.
class WareCategoryAttributeEntity : public utils::entity::IEntity
{
    Q_OBJECT
    Q_PROPERTY(qint64 aid READ GetAid WRITE SetAid)
    Q_PROPERTY(qint64 vid READ GetVid WRITE SetVid)
    Q_PROPERTY(QString name READ GetName WRITE SetName)
    Q_PROPERTY(qint16 status READ GetStatus WRITE SetStatus)
    Q_PROPERTY(qint64 index_id READ GetIndexId WRITE SetIndexId)
    Q_PROPERTY(QString features READ GetFeatures WRITE SetFeatures)

public:
    explicit WareCategoryAttributeEntity(QObject *parent = nullptr);
    ~WareCategoryAttributeEntity() override;

    qint64 GetAid() const;
    void SetAid(qint64 value);
    qint64 GetVid() const;
    void SetVid(qint64 value);
    QString GetName() const;
    void SetName(const QString &value);
    qint16 GetStatus() const;
    void SetStatus(qint16 value);
    qint64 GetIndexId() const;
    void SetIndexId(qint64 value);
    QString GetFeatures() const;
    void SetFeatures(const QString &value);

    // Converts "status" and "features"; the other names get their value back unchanged.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    // The properties, in one piece so that a copy takes them all.
    struct Fields
    {
        // aid names the attribute and vid the value within it; -1 means not filled yet.
        qint64 aid = -1;
        qint64 vid = -1;
        QString name = QLatin1String("");
        // The code for "valid", so a value without a status counts as valid.
        qint16 status = 1;
        qint64 indexId = -1;
        // After ConvertValue this is either a text beginning with "#" or empty, but SetFeatures
        // itself does not enforce that.
        QString features;
    } m_f;
};

using WareCategoryAttributeEntityPtr = QSharedPointer<WareCategoryAttributeEntity>;

} // namespace entity
} // namespace ware
} // namespace Zentrova
