/*
 * Stores the fields of a login record behind plain getters and setters. The setters check nothing
 * and send no signal, and no field affects another, so they may be called in any order. Writing a
 * property by name through Qt ends in the same setters.
 */
#include "common/utils/entity/UserEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

UserEntity::UserEntity(QObject *parent)
    : QObject(parent)
{
}

UserEntity::~UserEntity() = default;

QString UserEntity::GetUid() const { return m_uid; }
void UserEntity::SetUid(const QString &uid) { m_uid = uid; }
QString UserEntity::GetPassword() const { return m_password; }
// The text is kept exactly as handed in, whatever m_passType holds.
void UserEntity::SetPassword(const QString &password) { m_password = password; }
bool UserEntity::GetSavePass() const { return m_savePass; }
void UserEntity::SetSavePass(bool savePass) { m_savePass = savePass; }
bool UserEntity::GetAutoLogin() const { return m_autoLogin; }
// Leaves m_savePass alone: a caller that wants both flags sets both.
void UserEntity::SetAutoLogin(bool autoLogin) { m_autoLogin = autoLogin; }
qint16 UserEntity::GetPassType() const { return m_passType; }
void UserEntity::SetPassType(qint16 passType) { m_passType = passType; }
QDateTime UserEntity::GetLastLogin() const { return m_lastLogin; }
void UserEntity::SetLastLogin(const QDateTime &lastLogin) { m_lastLogin = lastLogin; }
QString UserEntity::GetLoginSign() const { return m_loginSign; }
void UserEntity::SetLoginSign(const QString &loginSign) { m_loginSign = loginSign; }

} // namespace entity
} // namespace utils
} // namespace Zentrova
