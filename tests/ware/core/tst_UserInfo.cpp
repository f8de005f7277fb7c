/*
 * Checks the process-wide user record before and after it is filled. Both cases work on the same
 * instance and Qt Test runs slots in declaration order, so the empty case has to stay first: after
 * the other one the token, keys and type no longer hold their starting values.
 */
#include "WarePlugin/core/UserInfo.h"

#include <QtTest>

using Zentrova::ware::UserInfo;

class tst_UserInfo : public QObject
{
    Q_OBJECT

private slots:
    void emptyUntilTheShellHandsARecordOver();
    void keepsAllButTheUid();
};

void tst_UserInfo::emptyUntilTheShellHandsARecordOver()
{
    QVERIFY(UserInfo::Instance()->GetAccessToken().isEmpty());
    QVERIFY(UserInfo::Instance()->GetAppKey().isEmpty());
    QVERIFY(UserInfo::Instance()->GetAppSecret().isEmpty());
    QCOMPARE(UserInfo::Instance()->GetUserType(), -1);
    QCOMPARE(UserInfo::Instance()->GetUserInfo().vender_id, qint64(-1));
    QCOMPARE(UserInfo::Instance()->GetFlashSale(), 0);
}

void tst_UserInfo::keepsAllButTheUid()
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.access_token = "token";
    info.app_key = "key";
    info.app_secret_key = "secret";
    info.uid = "u1";
    info.vender_id = 7;
    info.shop_id = 8;
    info.model = 1;
    info.flash_sale = 8;
    UserInfo::Instance()->SetUserInfo(info);
    const Zentrova::core::plugin::PLUGIN_USER_INFO held = UserInfo::Instance()->GetUserInfo();
    QCOMPARE(held.access_token, QByteArray("token"));
    QCOMPARE(UserInfo::Instance()->GetAppKey(), QByteArray("key"));
    QCOMPARE(UserInfo::Instance()->GetAppSecret(), QByteArray("secret"));
    // The uid went in as u1 and reads back empty, so callers can't get it from the held record;
    // the fields compared around it keep their values.
    QVERIFY(held.uid.isEmpty());
    QCOMPARE(held.vender_id, qint64(7));
    QCOMPARE(held.shop_id, qint64(8));
    QCOMPARE(UserInfo::Instance()->GetUserType(), 1);
    QCOMPARE(UserInfo::Instance()->GetFlashSale(), 8);
}

QTEST_GUILESS_MAIN(tst_UserInfo)
#include "tst_UserInfo.moc"
