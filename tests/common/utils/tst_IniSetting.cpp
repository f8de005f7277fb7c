/*
 * Checks IniSetting through real files in a temporary folder that is new for each test. Most tests
 * write with one object, let it go out of scope and read with a second, so the value has to pass
 * through the disk. Others write the file by hand to test foreign input, or let QSettings read and
 * write the same syntax for comparison. The last one calls IniTextFormat directly and fixes the
 * order of the written text.
 */
#include "common/utils/IniSetting.h"
#include "common/utils/IniTextFormat.h"

#include <QFile>
#include <QSettings>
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
    void removingAMissingKeyLeavesTheFileAsItIs();
    void removingASubgroupRemovesItsKeys();
    void fileInAReadOnlyPlaceIsNotWritable();
    void textComesTrimmed_data();
    void textComesTrimmed();
    void encodedObjectIsRefused_data();
    void encodedObjectIsRefused();
    void sameTextAsQtIni_data();
    void sameTextAsQtIni();
    void leadingKeysComeFirstInTheirOrder();

private:
    // Writer and reader in one test name the same file through this path.
    QString IniPath() const { return m_dir->filePath(QStringLiteral("test.ini")); }

    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_IniSetting::init()
{
    // Replacing the old folder deletes it with its files, so no key is carried over from the test
    // before.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_IniSetting::missingKeyGivesDefault()
{
    IniSetting ini(IniPath());
    QCOMPARE(ini.GetValue(QStringLiteral("g"), QStringLiteral("absent"), 42).toInt(), 42);
    QVERIFY(!ini.GetValue(QStringLiteral("g"), QStringLiteral("absent")).isValid());
    // Reading alone must not create the file.
    QVERIFY(!QFile::exists(IniPath()));
}

void tst_IniSetting::valueSurvivesReopening_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << "apiserver" << QVariant(QStringLiteral("http://127.0.0.1:8080/x?a=1&b=2"));
    QTest::newRow("number") << "numbers" << QVariant(12345);
    QTest::newRow("flag") << "flags" << QVariant(true);
    // An empty text is a value: it has to read back empty and not as the default.
    QTest::newRow("empty text") << "texts" << QVariant(QString());
    // An empty group name stands for the top level, outside any named group.
    QTest::newRow("top level") << "" << QVariant(QStringLiteral("root"));
}

void tst_IniSetting::valueSurvivesReopening()
{
    QFETCH(QString, group);
    QFETCH(QVariant, value);
    {
        // The writer is destroyed at the end of this block without a call to Sync, so the value
        // must be on disk by then.
        IniSetting writer(IniPath());
        QVERIFY(writer.IsWritable());
        writer.SetValue(group, QStringLiteral("key"), value);
    }
    IniSetting reader(IniPath());
    const QVariant read = reader.GetValue(group, QStringLiteral("key"), QStringLiteral("default"));
    // Compared as text because a plain ini value carries no type: the number 12345 comes back as
    // the string "12345".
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
    // Looks at the raw bytes, since escaped characters would read back correctly too.
    QVERIFY(file.readAll().contains(text.toUtf8()));

    IniSetting reader(IniPath());
    QCOMPARE(reader.GetValue(QStringLiteral("shop"), QStringLiteral("name")).toString(), text);
}

void tst_IniSetting::getValueLeavesNoGroupOpen()
{
    IniSetting ini(IniPath());
    // The same key name at both levels gives away a group left open: CurrentValue would then
    // return "grouped" instead of "top".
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
        // Inside the group the bare name means opened/key; after EndGroup it means a top-level
        // key, which does not exist.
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
    // The default of -1 differs from both stored numbers, so a removed key cannot be mistaken for
    // a kept one.
    QCOMPARE(reader.GetValue(QStringLiteral("g"), QStringLiteral("gone"), -1).toInt(), -1);
    QCOMPARE(reader.GetValue(QStringLiteral("g"), QStringLiteral("kept"), -1).toInt(), 2);
}

// The merchant's own layout and comments stay when there is nothing to remove.
void tst_IniSetting::removingAMissingKeyLeavesTheFileAsItIs()
{
    // The comment, the blanks around = and the order of the groups would hardly survive a rewrite,
    // so equal bytes show that none took place.
    const QByteArray text("; kept by hand\n[order]\ndownloadOption = 2\n\n[other]\nkey=1\n");
    QFile file(IniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    {
        IniSetting ini(IniPath());
        ini.RemoveKey(QStringLiteral("order"), QStringLiteral("absent"));
        // The key exists, but in another group; removal must go by group and key together.
        ini.RemoveKey(QStringLiteral("absent"), QStringLiteral("downloadOption"));
        // Asks for pending changes to be written, and with none the file has to stay untouched.
        QVERIFY(ini.Sync());
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text);
}

void tst_IniSetting::removingASubgroupRemovesItsKeys()
{
    {
        IniSetting ini(IniPath());
        ini.SetValue(QStringLiteral("order"), QStringLiteral("option/a"), 1);
        ini.SetValue(QStringLiteral("order"), QStringLiteral("option/deeper/b"), 2);
        ini.SetValue(QStringLiteral("order"), QStringLiteral("kept"), 3);
        // "option" is no key itself but the prefix of two, one of them a level deeper; both must
        // go.
        ini.RemoveKey(QStringLiteral("order"), QStringLiteral("option"));
    }
    IniSetting reader(IniPath());
    reader.BeginGroup(QStringLiteral("order"));
    // AllKeys names keys relative to the open group and includes deeper ones, so a leftover would
    // appear as option/a.
    QCOMPARE(reader.AllKeys(), QStringList({QStringLiteral("kept")}));
}

// Root may write into any folder whatever its mode; /proc takes no new file
// from anybody.
void tst_IniSetting::fileInAReadOnlyPlaceIsNotWritable()
{
    QVERIFY(!IniSetting(QStringLiteral("/proc/zentrova-test.ini")).IsWritable());
    // The file does not exist yet: a place where it can be created counts as writable.
    QVERIFY(IniSetting(IniPath()).IsWritable());
}

void tst_IniSetting::textComesTrimmed_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");
    // Quotes protect the blanks from the ini syntax, so they reach GetText and have to be trimmed
    // there.
    QTest::newRow("padded") << QByteArray("mail=\"  help@example.com \t\"") << "help@example.com";
    QTest::newRow("missing") << QByteArray("other=1") << "fallback";
    // Present but empty is not missing, so the default is not used.
    QTest::newRow("empty") << QByteArray("mail=") << "";
    QTest::newRow("refused object") << QByteArray("mail=@Variant(\\0\\0\\0\\t(1 2 3 4)") << "fallback";
}

// A deployment file's value reads without the blanks an editor left around
// it; a missing or refused one reads as the default, trimmed like a value.
void tst_IniSetting::textComesTrimmed()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    QFile file(IniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[support]\n" + line + "\n");
    file.close();

    IniSetting ini(IniPath());
    // The default is passed with blanks around it, and "fallback" in the expected column shows
    // that it is trimmed as well.
    QCOMPARE(ini.GetText(QStringLiteral("support"), QStringLiteral("mail"), QStringLiteral(" fallback ")), expected);
}

void tst_IniSetting::encodedObjectIsRefused_data()
{
    QTest::addColumn<QByteArray>("line");
    // Qt's ini reader allocates gigabytes for the first and builds a pen from the second.
    QTest::newRow("list claiming a huge count") << QByteArray("signconstant=@Variant(\\0\\0\\0\\t(1 2 3 4)");
    QTest::newRow("pen") << QByteArray("signconstant=@Variant(\\0\\0\\0M\\xff\\xff\\xff\\xff\\0\\0\\0\\0)");
    // Quotes and, in the next row, the escape \x40 for @ hide the marker in the raw line, so it
    // must be recognised after decoding.
    QTest::newRow("quoted") << QByteArray("signconstant=\"@Variant(\\0\\0\\0\\t(1 2 3 4)\"");
    QTest::newRow("escaped @") << QByteArray("signconstant=\\x40Variant(\\0\\0\\0\\t(1 2 3 4)");
    QTest::newRow("date-time") << QByteArray("signconstant=@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0)");
    // One encoded element is enough to refuse the whole list.
    QTest::newRow("in a list") << QByteArray("signconstant=a, @Variant(\\0\\0\\0\\t(1 2 3 4)");
}

// An ini file from outside may carry values that Qt would decode into objects:
// they read as missing, the rest of the file as written.
void tst_IniSetting::encodedObjectIsRefused()
{
    QFETCH(QByteArray, line);
    QFile file(IniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Plain keys on both sides show that refusing a value neither loses what came before nor
    // throws the parser off what follows.
    file.write("[service]\nbefore=1\n" + line + "\nafter=2\n");
    file.close();

    IniSetting ini(IniPath());
    QCOMPARE(ini.GetValue(QStringLiteral("service"), QStringLiteral("signconstant"), QStringLiteral("default")),
             QVariant(QStringLiteral("default")));
    QCOMPARE(ini.GetValue(QStringLiteral("service"), QStringLiteral("before")).toString(), QStringLiteral("1"));
    QCOMPARE(ini.GetValue(QStringLiteral("service"), QStringLiteral("after")).toString(), QStringLiteral("2"));
}

void tst_IniSetting::sameTextAsQtIni_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("plain") << "apiserver/url" << QVariant(QStringLiteral("http://h/x?a=1&b=2"));
    QTest::newRow("separators") << "g/k" << QVariant(QStringLiteral("a;b,c=d"));
    QTest::newRow("outer spaces") << "g/k" << QVariant(QStringLiteral("  padded  "));
    // The literal is split so that C++ does not read the 7 as part of \x01. The file has the same
    // trap: a hex digit after a hex escape must be escaped too.
    QTest::newRow("escapes") << "g/k" << QVariant(QStringLiteral("q\"u\\o\tt\ne\r\x01" "7\x7f"));
    // The length of 4 is given because the text contains a NUL: a, NUL, 1, b.
    QTest::newRow("nul then digit") << "g/k" << QVariant(QString::fromUtf16(u"a\0" "1b", 4));
    // Qt doubles a leading @ in plain text, so this is stored as @@Variant(text) and stays a
    // string.
    QTest::newRow("at sign") << "g/k" << QVariant(QStringLiteral("@Variant(text)"));
    QTest::newRow("non-ascii") << "店铺/名称" << QVariant(QStringLiteral("橙岭 — 工作台"));
    QTest::newRow("odd key") << "g/a b%c\\d/e" << QVariant(QStringLiteral("v"));
    // Qt uses [General] for top-level keys, so a real group of that name needs a different
    // spelling in the file.
    QTest::newRow("group named general") << "General/k" << QVariant(QStringLiteral("v"));
    QTest::newRow("top level") << "k" << QVariant(QStringLiteral("v"));
    // The second element needs quotes for its blank and comma, and the last one is empty but must
    // still count.
    QTest::newRow("list") << "g/k" << QVariant(QStringList{QStringLiteral("a"), QStringLiteral(" b,"), QString()});
    // Qt marks bytes with @ByteArray(...), an encoded form that has to remain readable although
    // others are refused.
    QTest::newRow("bytes") << "g/k" << QVariant(QByteArray("\x01\xff bytes"));
    QTest::newRow("number") << "g/k" << QVariant(QStringLiteral("42"));
}

// Files written by Qt's ini writer before read the same here, and Qt reads
// what is written here: the syntax is Qt's, only objects are left out.
void tst_IniSetting::sameTextAsQtIni()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    const QString qtFile = m_dir->filePath(QStringLiteral("qt.ini"));
    {
        QSettings qt(qtFile, QSettings::IniFormat);
        // Both QSettings objects need the codec set before use; without it Qt would take UTF-8
        // bytes in the file for Latin-1.
        qt.setIniCodec("UTF-8");
        qt.setValue(key, value);
    }
    // First direction, Qt writes and IniSetting reads; below the roles are swapped. The whole
    // QVariant is compared, so a list must come back as a list.
    QCOMPARE(IniSetting(qtFile).CurrentValue(key), value);
    {
        IniSetting ours(IniPath());
        ours.SetCurrentValue(key, value);
    }
    QSettings qt(IniPath(), QSettings::IniFormat);
    qt.setIniCodec("UTF-8");
    QCOMPARE(qt.value(key), value);
}

// Keys not listed follow, sorted; a listed key the map lacks is not written.
void tst_IniSetting::leadingKeysComeFirstInTheirOrder()
{
    const QSettings::SettingsMap map{{"s/b", "2"}, {"s/a", "1"}, {"s/z", "26"}, {"r/y", "25"}, {"top", "t"}};
    const QByteArray text = Zentrova::utils::IniTextFormat::Write(map, {"s/z", "s/b", "s/missing"});
    // Listing moves keys within their section, not the section itself: [r] stays before [s]
    // although s/z is listed first. In [s] come z and b as listed, then a. The top-level key leads
    // under [General].
    QCOMPARE(text, QByteArray("[General]\ntop=t\n\n[r]\ny=25\n\n[s]\nz=26\nb=2\na=1\n"));
}

QTEST_GUILESS_MAIN(tst_IniSetting)
#include "tst_IniSetting.moc"
