#include "platform/fileversion/FileVersion.h"
#include "support/TestPlugins.h"

#include <QFile>
#include <QtTest>

using Zentrova::platform::FileVersion;
using Zentrova::test::TestPlugins;

namespace {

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
};

void tst_FileVersion::readsTheMetadataVersionWithoutLoading()
{
    QCOMPARE(FileVersion::Read(TestPlugins::SampleLibrary()), QStringLiteral("1.0.0.1"));
    QVERIFY(!IsMapped(TestPlugins::SampleLibrary()));
}

void tst_FileVersion::emptyWithoutVersion_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plug-in without version") << TestPlugins::OtherIidLibrary();
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/plugin.so");
    QTest::newRow("folder") << QCoreApplication::applicationDirPath();
    QTest::newRow("program") << QCoreApplication::applicationFilePath();
}

void tst_FileVersion::emptyWithoutVersion()
{
    QFETCH(QString, path);
    QVERIFY(FileVersion::Read(path).isEmpty());
}

QTEST_GUILESS_MAIN(tst_FileVersion)
#include "tst_FileVersion.moc"
