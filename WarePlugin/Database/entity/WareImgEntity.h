/*
 * Declares one picture with its address, its colour and its ids, held as Qt properties that can be
 * reached by name. Pictures travel as shared pointers, so putting one into a second list does not
 * duplicate it. To get a separate picture with the same values, create a new one and call CopyFrom
 * on it.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {

// One picture of an item, a ware_image row.
class WareImgEntity : public utils::entity::IEntity
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName WRITE SetName)
    Q_PROPERTY(QString img_url READ GetImgUrl WRITE SetImgUrl)
    Q_PROPERTY(bool is_main READ GetIsMain WRITE SetIsMain)
    Q_PROPERTY(qint16 state READ GetState WRITE SetState)
    Q_PROPERTY(qint64 index_id READ GetIndexId WRITE SetIndexId)
    Q_PROPERTY(QString client_id READ GetClientId WRITE SetClientId)
    Q_PROPERTY(qint64 color_id READ GetColorId WRITE SetColorId)
    Q_PROPERTY(qint64 img_id READ GetImgId WRITE SetImgId)
    Q_PROPERTY(qint16 is_online_mainPic READ GetIsOnlineMainPic WRITE SetIsOnlineMainPic)

public:
    explicit WareImgEntity(QObject *parent = nullptr);
    ~WareImgEntity() override;

    QString GetName() const;
    void SetName(const QString &value);
    QString GetImgUrl() const;
    void SetImgUrl(const QString &value);
    bool GetIsMain() const;
    void SetIsMain(bool value);
    qint16 GetState() const;
    void SetState(qint16 value);
    qint64 GetIndexId() const;
    void SetIndexId(qint64 value);
    QString GetClientId() const;
    void SetClientId(const QString &value);
    qint64 GetColorId() const;
    void SetColorId(qint64 value);
    qint64 GetImgId() const;
    void SetImgId(qint64 value);
    qint16 GetIsOnlineMainPic() const;
    void SetIsOnlineMainPic(qint16 value);

    // Meant for color_id and is_main only; other names give an invalid QVariant, not the value
    // that was passed in.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

    // Stands in for assignment, which QObject does not allow.
    void CopyFrom(const WareImgEntity &other);

private:
    // The properties, in one piece so that a copy takes them all.
    struct Fields
    {
        QString name;
        QString imgUrl;
        bool isMain = false;
        qint16 state = 0;
        // Starts at -1 while imgId starts at 0, so the two need different tests for unset.
        qint64 indexId = -1;
        QString clientId;
        // A new picture counts as a main picture by colour until another colour is set, though
        // isMain starts as false.
        qint64 colorId = 0;
        qint64 imgId = 0;
        // A number and not a bool: it starts at -1, which is neither 0 nor 1. Compare it with a
        // value, since a bare truth test would take -1 as true.
        qint16 isOnlineMainPic = -1;
    } m_f;
};

using WareImgEntityPtr = QSharedPointer<WareImgEntity>;

} // namespace entity
} // namespace ware
} // namespace Zentrova
