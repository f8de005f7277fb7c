/*
 * Holds one login record in memory and offers its fields as Qt properties, so that code can reach
 * them by name as well as through the methods. Each property leads to a getter and setter pair
 * over one private field. No property has a NOTIFY signal, so a change has to be picked up by
 * reading again. As a QObject the record can't be copied and is handed around by pointer.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {

// A saved login. The property names are the columns of the system database's
// logininfo table (lastlogin is stored as lastlogintime).
class UserEntity : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString uid READ GetUid WRITE SetUid)
    Q_PROPERTY(QString password READ GetPassword WRITE SetPassword)
    Q_PROPERTY(bool bsavepass READ GetSavePass WRITE SetSavePass)
    Q_PROPERTY(bool bautologin READ GetAutoLogin WRITE SetAutoLogin)
    Q_PROPERTY(qint16 passtype READ GetPassType WRITE SetPassType)
    Q_PROPERTY(QDateTime lastlogin READ GetLastLogin WRITE SetLastLogin)
    Q_PROPERTY(QString loginsign READ GetLoginSign WRITE SetLoginSign)

public:
    // A parent, when given, deletes the record along with itself.
    explicit UserEntity(QObject *parent = nullptr);
    ~UserEntity() override;

    QString GetUid() const;
    void SetUid(const QString &uid);
    QString GetPassword() const;
    void SetPassword(const QString &password);
    bool GetSavePass() const;
    void SetSavePass(bool savePass);
    bool GetAutoLogin() const;
    void SetAutoLogin(bool autoLogin);
    qint16 GetPassType() const;
    void SetPassType(qint16 passType);
    QDateTime GetLastLogin() const;
    void SetLastLogin(const QDateTime &lastLogin);
    QString GetLoginSign() const;
    void SetLoginSign(const QString &loginSign);

private:
    QString m_uid;
    QString m_password;
    bool m_savePass = false;
    bool m_autoLogin = false;
    qint16 m_passType = 0;
    // A null date until it is set, which isValid() tells from a real login time.
    QDateTime m_lastLogin;
    QString m_loginSign;
};

} // namespace entity
} // namespace utils
} // namespace Zentrova
