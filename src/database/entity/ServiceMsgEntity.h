/*
 * Adds the readable parts of a service message to the stored record. The additions are properties
 * too, and Qt numbers inherited properties first, so code that wants only the stored fields has to
 * stop at MsgDataEntity's property count instead of walking this class's whole list.
 */
#pragma once

#include "database/entity/MsgDataEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

// A service message whose body the message library unpacked; only its
// MsgDataEntity part is ever stored.
class ServiceMsgEntity : public MsgDataEntity
{
    Q_OBJECT
    Q_PROPERTY(QString title READ GetTitle WRITE SetTitle)
    Q_PROPERTY(QString content READ GetContent WRITE SetContent)
    Q_PROPERTY(qint16 usertype READ GetUserType WRITE SetUserType)
    Q_PROPERTY(QString url READ GetUrl WRITE SetUrl)
    Q_PROPERTY(QString extend1 READ GetExtend1 WRITE SetExtend1)
    Q_PROPERTY(QString extend2 READ GetExtend2 WRITE SetExtend2)

public:
    explicit ServiceMsgEntity(QObject *parent = nullptr);
    ~ServiceMsgEntity() override;

    QString GetTitle() const;
    void SetTitle(const QString &title);
    QString GetContent() const;
    void SetContent(const QString &content);
    qint16 GetUserType() const;
    void SetUserType(qint16 userType);
    QString GetUrl() const;
    void SetUrl(const QString &url);
    QString GetExtend1() const;
    void SetExtend1(const QString &extend1);
    QString GetExtend2() const;
    void SetExtend2(const QString &extend2);

private:
    QString m_title;
    QString m_content;
    // Minus one means not set, which keeps zero distinguishable as a value that was really given.
    qint16 m_userType = -1;
    QString m_url;
    QString m_extend1;
    QString m_extend2;
};

} // namespace entity
} // namespace utils
} // namespace Zentrova
