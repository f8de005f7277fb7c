#include "common/utils/IniSetting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::utils::IniSetting;

class tst_IniSetting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void missingKeyGivesDefault();
    void valueSurvivesReopening_data();
    void valueSurvivesReopening();
    void nonAsciiStoredAsUtf8();
    void getValueLeavesNoGroupOpen();
    void currentValueWorksInOpenedGroup();
    void removeKeyRemovesOnlyThatKey();

private:
    QString IniPath() const { return m_dir->filePath(QStringLiteral("test.ini")); }

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_IniSetting::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_IniSetting::missingKeyGivesDefault()
{
    IniSetting ini(IniPath());
    QCOMPARE(ini.GetValue(QStringLiteral("g"), QStringLiteral("absent"), 42).toInt(), 42);
    QVERIFY(!ini.GetValue(QStringLiteral("g"), QStringLiteral("absent")).isValid());
    QVERIFY(!QFile::exists(IniPath()));
}

void tst_IniSetting::valueSurvivesReopening_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << "apiserver" << QVariant(QStringLiteral("http://127.0.0.1:8080/x?a=1&b=2"));
    QTest::newRow("number") << "numbers" << QVariant(12345);
    QTest::newRow("flag") << "flags" << QVariant(true);
    QTest::newRow("empty text") << "texts" << QVariant(QString());
    QTest::newRow("top level") << "" << QVariant(QStringLiteral("root"));
}

void tst_IniSetting::valueSurvivesReopening()
{
    QFETCH(QString, group);
    QFETCH(QVariant, value);
    {
        IniSetting writer(IniPath());
        QVERIFY(writer.IsWritable());
        writer.SetValue(group, QStringLiteral("key"), value);
    }
    IniSetting reader(IniPath());
    const QVariant read = reader.GetValue(group, QStringLiteral("key"), QStringLiteral("default"));
    QCOMPARE(read.toString(), value.toString());
}

void tst_IniSetting::nonAsciiStoredAsUtf8()
{
    const QString text = QStringLiteral("橙岭工作台 — 店铺");
    {
        IniSetting ini(IniPath());
        ini.SetValue(QStringLiteral("shop"), QStringLiteral("name"), text);
    }
    QFile file(IniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(text.toUtf8()));

    IniSetting reader(IniPath());
    QCOMPARE(reader.GetValue(QStringLiteral("shop"), QStringLiteral("name")).toString(), text);
}

void tst_IniSetting::getValueLeavesNoGroupOpen()
{
    IniSetting ini(IniPath());
    ini.SetValue(QString(), QStringLiteral("key"), QStringLiteral("top"));
    ini.SetValue(QStringLiteral("inner"), QStringLiteral("key"), QStringLiteral("grouped"));

    QCOMPARE(ini.GetValue(QStringLiteral("inner"), QStringLiteral("key")).toString(),
             QStringLiteral("grouped"));
    QCOMPARE(ini.CurrentValue(QStringLiteral("key")).toString(), QStringLiteral("top"));
}

void tst_IniSetting::currentValueWorksInOpenedGroup()
{
    {
        IniSetting ini(IniPath());
        ini.BeginGroup(QStringLiteral("opened"));
        ini.SetCurrentValue(QStringLiteral("key"), QStringLiteral("value"));
        QCOMPARE(ini.CurrentValue(QStringLiteral("key")).toString(), QStringLiteral("value"));
        ini.EndGroup();
        QVERIFY(!ini.CurrentValue(QStringLiteral("key")).isValid());
    }
    IniSetting reader(IniPath());
    QCOMPARE(reader.GetValue(QStringLiteral("opened"), QStringLiteral("key")).toString(),
             QStringLiteral("value"));
}

void tst_IniSetting::removeKeyRemovesOnlyThatKey()
{
    {
        IniSetting ini(IniPath());
        ini.SetValue(QStringLiteral("g"), QStringLiteral("gone"), 1);
        ini.SetValue(QStringLiteral("g"), QStringLiteral("kept"), 2);
        ini.RemoveKey(QStringLiteral("g"), QStringLiteral("gone"));
    }
    IniSetting reader(IniPath());
    QCOMPARE(reader.GetValue(QStringLiteral("g"), QStringLiteral("gone"), -1).toInt(), -1);
    QCOMPARE(reader.GetValue(QStringLiteral("g"), QStringLiteral("kept"), -1).toInt(), 2);
}

QTEST_GUILESS_MAIN(tst_IniSetting)
#include "tst_IniSetting.moc"
