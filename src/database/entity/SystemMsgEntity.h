/*
 * Extends the stored message with the fields of an unpacked system message. Only the source
 * accessors repeat names from the base, and since those are not virtual, the repeat gives each
 * object two independent values.
 */
#pragma once

#include "database/entity/MsgDataEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

// The other unpacked form of a system message. Its own source property hides
// the inherited one: a lookup by name finds this one.
class SystemMsgEntity : public MsgDataEntity
{
    Q_OBJECT
    Q_PROPERTY(QString pin READ GetPin WRITE SetPin)
    Q_PROPERTY(quint64 venderid READ GetVenderId WRITE SetVenderId)
    Q_PROPERTY(qint16 source READ GetSource WRITE SetSource)
    Q_PROPERTY(qint16 subtype READ GetSubType WRITE SetSubType)
    Q_PROPERTY(QString content READ GetContent WRITE SetContent)
    Q_PROPERTY(QString extend1 READ GetExtend1 WRITE SetExtend1)
    Q_PROPERTY(QString extend2 READ GetExtend2 WRITE SetExtend2)
    Q_PROPERTY(QString title READ GetTitle WRITE SetTitle)
    Q_PROPERTY(QString comment READ GetComment WRITE SetComment)

public:
    explicit SystemMsgEntity(QObject *parent = nullptr);
    ~SystemMsgEntity() override;

    QString GetPin() const;
    void SetPin(const QString &pin);
    quint64 GetVenderId() const;
    void SetVenderId(quint64 venderId);
    qint16 GetSource() const;
    void SetSource(qint16 source);
    qint16 GetSubType() const;
    void SetSubType(qint16 subType);
    QString GetContent() const;
    void SetContent(const QString &content);
    QString GetExtend1() const;
    void SetExtend1(const QString &extend1);
    QString GetExtend2() const;
    void SetExtend2(const QString &extend2);
    QString GetTitle() const;
    void SetTitle(const QString &title);
    QString GetComment() const;
    void SetComment(const QString &comment);

private:
    QString m_pin;
    // Starts at zero, unlike the all-ones id of the base, so an unset value cannot be told from an
    // explicit zero.
    quint64 m_venderId = 0;
    // For example, SetSource(5) through a MsgBaseEntity pointer changes the base's member only,
    // and property("source") on the same object still yields -1 from here.
    qint16 m_source = -1;
    qint16 m_subType = 0;
    QString m_content;
    QString m_extend1;
    QString m_extend2;
    QString m_title;
    QString m_comment;
};

} // namespace entity
} // namespace utils
} // namespace Zentrova
