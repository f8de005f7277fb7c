/*
 * Carries one login from the password it came with to the saved account row and the process-wide
 * state in HubnestHelp. FillAccountRecord makes the login sign and FillCurrentUser passes that
 * same sign on, so for a typed or handed-over password the record has to be filled first.
 * ResetCurrentUser takes the keys and the user back out of the shared state.
 */
#include "shell/login/LoginSession.h"

#include "common/network/http/LogRedaction.h"
#include "common/utils/DatabaseLoader.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVBuriedPointAddSingleton.h"
#include "common/utils/entity/UserEntity.h"
#include "database/DatabaseManage.h"
#include "shell/login/LoginSecrets.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QUuid>

namespace Zentrova {
namespace shell {

namespace {

using utils::HubnestHelp;

// The server's clock runs in Beijing time; reports count seconds from 1970 in UTC.
const int kReportClockShiftSecs = -28800;
const int kReportObject = 109;
const int kReportBusiness = 102;

} // namespace

QString LoginSession::PasswordToSend() const
{
    // A remembered password is already the digest; digesting it again would send the MD5 of 32 hex
    // digits instead of that of the password.
    return m_kind == Remembered ? m_password : LoginSecrets::PasswordDigest(m_password);
}

void LoginSession::FillAccountRecord(utils::entity::UserEntity &record, bool savePassword, bool autoLogin)
{
    // A remembered account brings only its digest, from which the sign cannot be made, so the sign
    // given through SetLoginSign is kept.
    if (m_kind != Remembered)
        m_loginSign = LoginSecrets::MakeLoginSign(m_password);
    record.SetUid(m_account);
    // The row gets the digest whatever form the password came in, never the typed text.
    record.SetPassword(savePassword ? PasswordToSend() : QString());
    record.SetSavePass(savePassword);
    record.SetAutoLogin(autoLogin);
    record.SetPassType(m_kind);
    record.SetLastLogin(HubnestHelp::Instance()->GetServerTime());
    record.SetLoginSign(savePassword ? m_loginSign : QString());
}

bool LoginSession::FillCurrentUser(const network::request::LOGIN_RESPONSE &response) const
{
    HubnestHelp *hubnest = HubnestHelp::Instance();
    hubnest::CurrentUser *user = hubnest->GetCurrentUser();
    if (!user)
        return false;
    user->SetUid(m_account);
    if (response.token.isEmpty())
        ZLOG_ERROR("main", QCoreApplication::translate("LoginSession", "获取access_token失败"));
    // The token is made known to the log redaction before it goes into the shared state.
    network::http::RememberSecretForLog(QString::fromUtf8(response.token));
    user->SetAccessToken(response.token);
    hubnest->SetServerTime(response.timestamp);
    hubnest->SetAppSecret(response.appsecret);
    hubnest->SetAppKey(response.appkey);
    user->SetStatus(hubnest::CurrentUser::kLoggedIn);
    // Any subPin other than 0 marks a sub-account.
    user->SetSubAccount(response.subPin != 0);
    // Without a database manager no databases are opened, but the current user is still filled in.
    if (database::DatabaseManage *manage = utils::DatabaseLoader::Instance()->GetManage())
        manage->Initialization(m_account);
    user->SetVenderId(response.venderId);
    user->SetShopName(response.shopName);
    user->SetModel(response.model);
    user->SetShopId(response.shopId);
    network::http::RememberSecretForLog(m_loginSign);
    user->SetLoginSign(m_loginSign);
    return true;
}

void LoginSession::ResetCurrentUser()
{
    HubnestHelp *hubnest = HubnestHelp::Instance();
    // The keys belong to the shared state and not to the user, so they are emptied even when there
    // is no current user.
    hubnest->SetAppSecret(QByteArray());
    hubnest->SetAppKey(QByteArray());
    if (hubnest::CurrentUser *user = hubnest->GetCurrentUser())
        user->Logout();
}

QByteArray LoginSession::NewLoginAesKey()
{
    const QByteArray uuid = QUuid::createUuid().toString().toLatin1();
    // The MD5 gives 32 hex digits; the first 16 are used as characters, not decoded, and so make
    // 16 key bytes, the length of an AES-128 key.
    return QCryptographicHash::hash(uuid, QCryptographicHash::Md5).toHex().left(16);
}

void LoginSession::ReportSecondFactor(const QString &text, int operationType)
{
    HubnestHelp *hubnest = HubnestHelp::Instance();
    const hubnest::CurrentUser *user = hubnest->GetCurrentUser();
    // The shift takes off 8 hours: a server time that counts as 1700028800 is reported as
    // 1700000000.
    const int time = int(hubnest->GetServerTime().addSecs(kReportClockShiftSecs).toSecsSinceEpoch());
    utils::ZVBuriedPointAddSingleton::Instance()->AddPoint(
        QString(), time, user ? user->GetModel() : -1, text, operationType, kReportObject,
        QCoreApplication::translate("LoginSession", "pc"), kReportBusiness, 0);
}

} // namespace shell
} // namespace Zentrova
