/*
 * Declares the record that carries an item's extension texts, tied to the item by client id and
 * ware id. Its values are Qt properties, reachable by name or through typed accessors. It is
 * passed around as a shared pointer, so several holders may see one record and a change by one of
 * them reaches all.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {

// The ware_ext row of an item: its longer texts.
class WareDataExtEntity : public utils::entity::IEntity
{
    Q_OBJECT
    Q_PROPERTY(QString client_id READ GetClientId WRITE SetClientId)
    Q_PROPERTY(qint64 ware_id READ GetWareId WRITE SetWareId)
    Q_PROPERTY(QString producter READ GetProducter WRITE SetProducter)
    Q_PROPERTY(QString wrap READ GetWrap WRITE SetWrap)
    Q_PROPERTY(QString pack_listing READ GetPackListing WRITE SetPackListing)
    Q_PROPERTY(QString service READ GetService WRITE SetService)

public:
    explicit WareDataExtEntity(QObject *parent = nullptr);
    ~WareDataExtEntity() override;

    QString GetClientId() const;
    void SetClientId(const QString &value);
    qint64 GetWareId() const;
    void SetWareId(qint64 value);
    QString GetProducter() const;
    void SetProducter(const QString &value);
    QString GetWrap() const;
    void SetWrap(const QString &value);
    QString GetPackListing() const;
    void SetPackListing(const QString &value);
    QString GetService() const;
    void SetService(const QString &value);

    QVariant ConvertValue(const QString &name, const QVariant &value) override;

    // Empties the record for every holder of the pointer; make a new record instead if the others
    // must keep their texts.
    void Clear();

private:
    // The properties, in one piece so that a copy takes them all.
    struct Fields
    {
        QString clientId;
        // 0 stands for no item yet, and Clear brings it back to that.
        qint64 wareId = 0;
        QString producter;
        QString wrap;
        QString packListing;
        QString service;
    } m_f;
};

using WareDataExtEntityPtr = QSharedPointer<WareDataExtEntity>;

} // namespace entity
} // namespace ware
} // namespace Zentrova
