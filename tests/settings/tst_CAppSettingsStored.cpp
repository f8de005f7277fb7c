/*
 * Fills the settings store through the database layer first and binds the settings singleton to it
 * afterwards, which imitates a process starting with existing data. The tests then only read. They
 * have a program of their own because the singleton binds its store once per process, so the
 * values must be in place before that.
 */
#include "support/SettingsFixture.h"

#include "common/utils/SecretBox.h"
#include "database/DatabaseManage.h"
#include "database/SettingsInterface.h"
#include "settings/CAppSettings.h"

#include <QtTest>

using zentrova::settings::CAppSettings;
using zentrova::settings::CAppSettingsBase;
using Zentrova::test::SettingsFixture;
using Zentrova::utils::SecretBox;

// Settings written by an earlier run are what a new process starts from.
class tst_CAppSettingsStored : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedValuesAreRead();
    void sealedPasswordReadsBackAsTyped();

private:
    SettingsFixture m_fixture;
};

void tst_CAppSettingsStored::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
    QString sealed;
    // The password is sealed here as a setter would leave it, so reading it back covers the
    // opening of sealed text rather than the clear-text case.
    QVERIFY(SecretBox::ForCurrentUser().SealText(QStringLiteral("typed 密码"), sealed));
    const auto store = Zentrova::database::DatabaseManage::Instance()->GetAppSettingsDb();
    // Each entry is section, field, value, and numbers are given as text. Type 7 is deliberately
    // outside the known proxy types.
    const QList<QStringList> entries = {
        {"General", "AutoRun", "0"},      {"Proxy", "Type", "7"},           {"Proxy", "ServerAddress", "10.0.0.8"},
        {"Proxy", "Port", "3128"},        {"Proxy", "UserName", "bob"},     {"Proxy", "Password", sealed},
    };
    for (const QStringList &entry : entries)
        QVERIFY(store->SetItem(entry.at(0), entry.at(1), entry.at(2)));
    // Must follow the writes above.
    QVERIFY(CAppSettings::Instance().InitAppSettings(CAppSettingsBase::PROVIDER_DB));
}

void tst_CAppSettingsStored::storedValuesAreRead()
{
    const CAppSettings &settings = CAppSettings::Instance();
    QVERIFY(!settings.GetAutoRun());
    // An unknown type is kept as stored, not reset to 0. Only the derived Qt type below treats it
    // as no proxy, although address and port are valid.
    QCOMPARE(int(settings.GetProxyType()), 7);
    QCOMPARE(settings.GetProxyServerAddress(), QStringLiteral("10.0.0.8"));
    QCOMPARE(settings.GetProxyServerPort(), QStringLiteral("3128"));
    QCOMPARE(settings.GetProxyUserName(), QStringLiteral("bob"));
    QCOMPARE(settings.GetNetworkProxyType(), QNetworkProxy::NoProxy);
}

void tst_CAppSettingsStored::sealedPasswordReadsBackAsTyped()
{
    QCOMPARE(CAppSettings::Instance().GetProxyPassword(), QStringLiteral("typed 密码"));
}

QTEST_GUILESS_MAIN(tst_CAppSettingsStored)
#include "tst_CAppSettingsStored.moc"
