/*
 * Checks SettingValue against a real store: a typed setting is declared once with store, section,
 * key and an optional default, then goes through Load, Get and Set. The main test runs once per
 * storage provider, first writing through one store and then reading the same user's settings back
 * through another. The last test covers a store that was never bound to a user, where writing
 * fails but the value in memory still changes.
 */
#include "support/SettingsFixture.h"

#include "settings/CAppSettingsBase.h"
#include "settings/SettingValue.h"

#include <QtTest>

using zentrova::settings::_tagColumnInfo;
using zentrova::settings::CAppSettingsBase;
using zentrova::settings::SettingValue;
using Zentrova::test::SettingsFixture;

namespace {

class Store : public CAppSettingsBase
{
};

} // namespace

class tst_SettingValue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void declaredOnceReadsWritesCachesAndDefaults_data();
    void declaredOnceReadsWritesCachesAndDefaults();
    void failedWriteStillCachesTheValue();

private:
    SettingsFixture m_fixture;
};

void tst_SettingValue::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
}

void tst_SettingValue::declaredOnceReadsWritesCachesAndDefaults_data()
{
    QTest::addColumn<int>("provider");
    QTest::newRow("ini") << int(CAppSettingsBase::PROVIDER_INI);
    QTest::newRow("database") << int(CAppSettingsBase::PROVIDER_DB);
}

void tst_SettingValue::declaredOnceReadsWritesCachesAndDefaults()
{
    QFETCH(int, provider);
    const auto type = static_cast<CAppSettingsBase::enumProviderType>(provider);
    // One user per row: the writer expects to find nothing stored and to get the defaults, which
    // would fail if both rows shared a user.
    const QString user = QStringLiteral("user-%1").arg(provider);
    const QVector<_tagColumnInfo> layout = {_tagColumnInfo{3, 120, true}, _tagColumnInfo{1, 80, false}};
    {
        // The writer lives in its own block, so it is gone before the reader opens and the values
        // have to come from storage.
        Store writer;
        QVERIFY(writer.InitUserConfig(type, user));
        SettingValue<bool> flag(writer, QStringLiteral("S"), QStringLiteral("Flag"), true);
        SettingValue<float> limit(writer, QStringLiteral("S"), QStringLiteral("Limit"), -1.0f);
        SettingValue<QString> text(writer, QStringLiteral("S"), QStringLiteral("Text"), QStringLiteral("默认"));
        SettingValue<QVector<_tagColumnInfo>> columns(writer, QStringLiteral("S"), QStringLiteral("Columns"));
        flag.Load();
        limit.Load();
        text.Load();
        columns.Load();
        QCOMPARE(flag.Get(), true);
        QCOMPARE(limit.Get(), -1.0f);
        QCOMPARE(text.Get(), QStringLiteral("默认"));
        QVERIFY(columns.Get().isEmpty());
        QVERIFY(flag.Set(false));
        QVERIFY(limit.Set(2.5f));
        QVERIFY(text.Set(QStringLiteral("店铺")));
        QVERIFY(columns.Set(layout));
        QCOMPARE(flag.Get(), false);
    }
    Store reader;
    QVERIFY(reader.InitUserConfig(type, user));
    // The default takes effect in Load, not on construction: this flag defaults to true, yet Get
    // gives false until Load has run.
    SettingValue<bool> flag(reader, QStringLiteral("S"), QStringLiteral("Flag"), true);
    SettingValue<float> limit(reader, QStringLiteral("S"), QStringLiteral("Limit"), -1.0f);
    SettingValue<QString> text(reader, QStringLiteral("S"), QStringLiteral("Text"));
    SettingValue<QVector<_tagColumnInfo>> columns(reader, QStringLiteral("S"), QStringLiteral("Columns"));
    QCOMPARE(flag.Get(), false); // nothing read yet
    flag.Load();
    limit.Load();
    text.Load();
    columns.Load();
    QCOMPARE(flag.Get(), false);
    QCOMPARE(limit.Get(), 2.5f);
    QCOMPARE(text.Get(), QStringLiteral("店铺"));
    QCOMPARE(columns.Get(), layout);
}

void tst_SettingValue::failedWriteStillCachesTheValue()
{
    // InitUserConfig is not called here, so Set has nowhere to write and returns false.
    Store unbound;
    SettingValue<int> option(unbound, QStringLiteral("Order"), QStringLiteral("DownloadOption"), 1);
    QVERIFY(!option.Set(0));
    QCOMPARE(option.Get(), 0);
}

QTEST_GUILESS_MAIN(tst_SettingValue)
#include "tst_SettingValue.moc"
