/*
 * Checks the values of the shared user record before and after it is filled.
 */
#include "TradePlugin/core/UserInfo.h"

#include <QtTest>

using Zentrova::trade::UserInfo;

// The plug-in's user record holds no merchant until the shell hands one over.
class tst_TradeUserInfo : public QObject
{
    Q_OBJECT

private slots:
    void typeIsUnsetUntilTheRecordComes();
};

void tst_TradeUserInfo::typeIsUnsetUntilTheRecordComes()
{
    // The record is a single shared instance, so the unset values must be checked before
    // SetUserInfo. A test added ahead of this one that fills the record would break these two
    // lines.
    QCOMPARE(UserInfo::Instance()->GetUserType(), -1);
    QCOMPARE(UserInfo::Instance()->GetVenderId(), qint64(-1));
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = 911;
    info.vender_id = 42;
    info.app_key = "key";
    UserInfo::Instance()->SetUserInfo(info);
    QCOMPARE(UserInfo::Instance()->GetUserType(), 911);
    QCOMPARE(UserInfo::Instance()->GetVenderId(), qint64(42));
    QCOMPARE(UserInfo::Instance()->GetAppKey(), QByteArray("key"));
}

QTEST_GUILESS_MAIN(tst_TradeUserInfo)
#include "tst_TradeUserInfo.moc"
