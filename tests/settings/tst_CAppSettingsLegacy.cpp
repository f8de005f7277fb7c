/*
 * Shows that a proxy password stored as clear text is still readable and ends up sealed in the
 * same entry. The clear value is written straight through the database layer, then the settings
 * singleton is initialised and asked for the password. The stored row is read last and opened
 * separately.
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

// A proxy password that earlier versions kept as typed.
class tst_CAppSettingsLegacy : public QObject
{
    Q_OBJECT

private slots:
    void clearPasswordIsReadAndSealedInPlace();

private:
    SettingsFixture m_fixture;
};

void tst_CAppSettingsLegacy::clearPasswordIsReadAndSealedInPlace()
{
    QVERIFY(m_fixture.IsValid());
    const auto store = Zentrova::database::DatabaseManage::Instance()->GetAppSettingsDb();
    // Has to come before InitAppSettings. Writing below the settings class keeps the value clear,
    // whereas its own password setter would seal it.
    QVERIFY(store->SetItem(QStringLiteral("Proxy"), QStringLiteral("Password"), QStringLiteral("old-pass")));

    QVERIFY(CAppSettings::Instance().InitAppSettings(CAppSettingsBase::PROVIDER_DB));
    QCOMPARE(CAppSettings::Instance().GetProxyPassword(), QStringLiteral("old-pass"));

    const QString stored = SettingsFixture::StoredValue(m_fixture.FilePath(QStringLiteral("system/settings.db")),
                                                        QStringLiteral("Proxy"), QStringLiteral("Password"))
                               .toString();
    // Read after both the initialisation and the getter, so the test holds whichever of the two
    // does the sealing.
    QVERIFY(SecretBox::IsSealedText(stored));
    QString opened;
    QVERIFY(SecretBox::ForCurrentUser().OpenText(stored, opened));
    QCOMPARE(opened, QStringLiteral("old-pass"));
}

QTEST_GUILESS_MAIN(tst_CAppSettingsLegacy)
#include "tst_CAppSettingsLegacy.moc"
