/*
 * Checks that a plug-in's version can be read from its file without mapping the library into the
 * process, and that only text made of exactly four 16-bit numbers is taken as a version. Failure
 * is always an empty string here. Each _data method fills a table, and Qt Test runs the test of
 * the same name once per row.
 */
#include "platform/fileversion/FileVersion.h"
#include "support/TestPlugins.h"

#include <QFile>
#include <QtTest>

using Zentrova::platform::FileVersion;
using Zentrova::test::TestPlugins;

namespace {

// Searches the process's own mappings for the bare file name, so the folder part of the path plays
// no role.
bool IsMapped(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFileInfo(path).fileName().toUtf8());
}

} // namespace

class tst_FileVersion : public QObject
{
    Q_OBJECT

private slots:
    void readsTheMetadataVersionWithoutLoading();
    void emptyWithoutVersion_data();
    void emptyWithoutVersion();
    void fourNumbersOrNothing_data();
    void fourNumbersOrNothing();
};

void tst_FileVersion::readsTheMetadataVersionWithoutLoading()
{
    QCOMPARE(FileVersion::Read(TestPlugins::SampleLibrary()), QStringLiteral("1.0.0.1"));
    // Means something only while nothing else in this process has loaded the sample library.
    QVERIFY(!IsMapped(TestPlugins::SampleLibrary()));
}

void tst_FileVersion::emptyWithoutVersion_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plug-in without version") << TestPlugins::OtherIidLibrary();
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/plugin.so");
    QTest::newRow("folder") << QCoreApplication::applicationDirPath();
    // A valid executable, yet not a plug-in, so being a binary isn't enough to yield a version.
    QTest::newRow("program") << QCoreApplication::applicationFilePath();
}

void tst_FileVersion::emptyWithoutVersion()
{
    QFETCH(QString, path);
    QVERIFY(FileVersion::Read(path).isEmpty());
}

// A version resource holds four numbers of 16 bits each.
void tst_FileVersion::fourNumbersOrNothing_data()
{
    QTest::addColumn<QString>("stated");
    QTest::addColumn<QString>("version");
    QTest::newRow("four") << QStringLiteral("5.0.0.0") << QStringLiteral("5.0.0.0");
    // Parts come back as plain numbers: 0003 turns into 3.
    QTest::newRow("leading zeros") << QStringLiteral("01.02.0003.4") << QStringLiteral("1.2.3.4");
    QTest::newRow("largest") << QStringLiteral("65535.0.0.65535") << QStringLiteral("65535.0.0.65535");
    QTest::newRow("three") << QStringLiteral("5.0.0") << QString();
    QTest::newRow("five") << QStringLiteral("1.2.3.4.5") << QString();
    // 65535 is the largest 16-bit value; 65536 must refuse the whole text, not wrap to 0.
    QTest::newRow("past 16 bits") << QStringLiteral("1.2.3.65536") << QString();
    QTest::newRow("negative") << QStringLiteral("1.2.3.-1") << QString();
    QTest::newRow("signed") << QStringLiteral("+1.2.3.4") << QString();
    QTest::newRow("blank") << QStringLiteral("1.2.3.4 ") << QString();
    QTest::newRow("words") << QStringLiteral("v1.2.3.4") << QString();
    // U+0661 is a Unicode decimal digit, but only ASCII digits may count.
    QTest::newRow("other digits") << QStringLiteral("\u0661.2.3.4") << QString();
    QTest::newRow("empty part") << QStringLiteral("1..3.4") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void tst_FileVersion::fourNumbersOrNothing()
{
    QFETCH(QString, stated);
    QFETCH(QString, version);
    QCOMPARE(FileVersion::FourNumbers(stated), version);
}

QTEST_GUILESS_MAIN(tst_FileVersion)
#include "tst_FileVersion.moc"
