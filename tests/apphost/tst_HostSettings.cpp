/*
 * Checks the time limits HostSettings reads from its ini file, inside a temporary application
 * folder. The folder override has to be set before the first FilePath() call. Each data row then
 * rewrites the file and builds a new HostSettings from it.
 */
#include "apphost/HostSettings.h"

#include "common/network/config/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::Plugin::HostSettings;

class tst_HostSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void limitsFromTheFile_data();
    void limitsFromTheFile();

private:
    QTemporaryDir m_app;
};

void tst_HostSettings::initTestCase()
{
    QVERIFY(m_app.isValid());
    Zentrova::network::config::OverrideAppDirPath(m_app.path());
    QVERIFY(QDir().mkpath(m_app.filePath(QStringLiteral("config"))));
}

void tst_HostSettings::cleanupTestCase()
{
    Zentrova::network::config::OverrideAppDirPath(QString());
}

// Each limit falls back by itself: in the last row the load limit becomes 10000 while the call
// limit beside it is still read as 3000.
void tst_HostSettings::limitsFromTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("loadMs");
    QTest::addColumn<int>("callMs");
    QTest::addColumn<int>("channelMs");
    QTest::newRow("written") << QByteArray("[Host]\nLoadTimeoutMs=1500\nCallTimeoutMs=3000\nChannelTimeoutMs=5000\n")
                             << 1500 << 3000 << 5000;
    // The file exists here but is empty, so it is the keys that are missing.
    QTest::newRow("missing") << QByteArray() << 10000 << 600000 << 10000;
    QTest::newRow("not positive numbers") << QByteArray("[Host]\nLoadTimeoutMs=0\nCallTimeoutMs=-3\nChannelTimeoutMs=soon\n")
                                          << 10000 << 600000 << 10000;
    // Qt's own ini reader would try to build a list of a billion entries.
    QTest::newRow("encoded object") << QByteArray("[Host]\nLoadTimeoutMs=@Variant(\\0\\0\\0\\t(1 2 3 4)\nCallTimeoutMs=3000\n")
                                    << 10000 << 3000 << 10000;
}

void tst_HostSettings::limitsFromTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, loadMs);
    QFETCH(int, callMs);
    QFETCH(int, channelMs);
    QFile file(HostSettings::FilePath());
    // Truncating keeps the tail of a longer earlier row out of this one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    // Closing writes out what is buffered, so it must come before the settings are read.
    file.close();
    const HostSettings settings;
    QCOMPARE(settings.LoadTimeoutMs(), loadMs);
    QCOMPARE(settings.CallTimeoutMs(), callMs);
    QCOMPARE(settings.ChannelTimeoutMs(), channelMs);
}

QTEST_GUILESS_MAIN(tst_HostSettings)
#include "tst_HostSettings.moc"
