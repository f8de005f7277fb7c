/*
 * Checks how AutoStart turns a desktop autostart entry on and off and decides whether an existing
 * entry belongs to a given program. QtTest calls init before each test function and each data row;
 * it points XDG_CONFIG_HOME at a fresh temporary folder, so entries never carry over. The tests
 * then go through SetEnabled and IsEnabled and look at the file itself, while ExecValue and
 * ProgramOfExec are held to being each other's inverse.
 */
#include "platform/registry/AutoStart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Zentrova::registry::AutoStart;

namespace {

const QString kApp = QStringLiteral("ZeltroZentrova");
const QString kProgram = QStringLiteral("/opt/zentrova/zvexec");

// A missing or unreadable file gives the same empty array as an empty file, so callers must check
// the content, not just the call.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // The folder is made first because a fresh configuration folder has no autostart folder yet.
    // The file's destructor flushes the text on return, before a caller reads it.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

class tst_AutoStart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void onWritesEntryThatNamesTheProgram();
    void offRemovesTheEntry();
    void execValueQuotesAndEscapes_data();
    void execValueQuotesAndEscapes();
    void readBackNeedsThisProgram_data();
    void readBackNeedsThisProgram();
    void configHomeFallsBackToDotConfig_data();
    void configHomeFallsBackToDotConfig();
    void unwritableFolderFails();

private:
    // Built without asking AutoStart, so that its own EntryPath can be compared with an
    // independent result.
    QString EntryPath() const { return m_config->path() + QStringLiteral("/autostart/") + kApp + QStringLiteral(".desktop"); }

    std::unique_ptr<QTemporaryDir> m_config;
};

void tst_AutoStart::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    // Set anew for each row, which also undoes what configHomeFallsBackToDotConfig did to the
    // variable.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

void tst_AutoStart::onWritesEntryThatNamesTheProgram()
{
    const AutoStart autoStart(kApp, kProgram);
    QVERIFY(!autoStart.IsEnabled());
    QVERIFY(autoStart.SetEnabled(true));
    QCOMPARE(autoStart.EntryPath(), EntryPath());
    const QByteArray text = ReadFile(EntryPath());
    // The group header must open the file. The line break before each key below ties it to the
    // start of a line, so a key such as TryExec would not pass for Exec.
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    QVERIFY(text.contains("\nType=Application\n"));
    QVERIFY(text.contains("\nExec=\"/opt/zentrova/zvexec\"\n"));
    QVERIFY(autoStart.IsEnabled());
    // Turning on twice keeps one entry.
    QVERIFY(autoStart.SetEnabled(true));
    QCOMPARE(QDir(m_config->path() + QStringLiteral("/autostart")).entryList(QDir::Files).size(), 1);
}

void tst_AutoStart::offRemovesTheEntry()
{
    const AutoStart autoStart(kApp, kProgram);
    // With no entry there yet, turning off already counts as success.
    QVERIFY(autoStart.SetEnabled(false));
    QVERIFY(autoStart.SetEnabled(true));
    QVERIFY(autoStart.SetEnabled(false));
    QVERIFY(!QFile::exists(EntryPath()));
    QVERIFY(!autoStart.IsEnabled());
}

void tst_AutoStart::execValueQuotesAndEscapes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "/usr/bin/zvexec" << "\"/usr/bin/zvexec\"";
    QTest::newRow("space") << "/home/li ming/zvexec" << "\"/home/li ming/zvexec\"";
    // A backslash is escaped for the argument and that again for the string value.
    QTest::newRow("backslash") << "/tmp/a\\b" << "\"/tmp/a\\\\\\\\b\"";
    // The quote becomes \" for the argument, then its backslash is doubled for the string value,
    // so the file holds two backslashes and the quote.
    QTest::newRow("quote") << "/tmp/a\"b" << "\"/tmp/a\\\\\"b\"";
    QTest::newRow("dollar and backtick") << "/tmp/$HOME`id`" << "\"/tmp/\\\\$HOME\\\\`id\\\\`\"";
    // A single percent sign starts a field code in an Exec line, so a literal one is doubled.
    QTest::newRow("percent") << "/tmp/100%/zvexec" << "\"/tmp/100%%/zvexec\"";
    QTest::newRow("chinese") << "/opt/橙岭工作台/zvexec" << "\"/opt/橙岭工作台/zvexec\"";
    // A raw line break would end the key, so it is stored as a backslash and the letter n.
    QTest::newRow("newline") << "/tmp/a\nb" << "\"/tmp/a\\nb\"";
    QTest::newRow("shell characters") << "/tmp/a;b|c&d'e" << "\"/tmp/a;b|c&d'e\"";
}

void tst_AutoStart::execValueQuotesAndEscapes()
{
    QFETCH(QString, path);
    QFETCH(QString, value);
    QCOMPARE(AutoStart::ExecValue(path), value);
    QCOMPARE(AutoStart::ProgramOfExec(value), path);
    const AutoStart autoStart(kApp, path);
    QVERIFY(autoStart.SetEnabled(true));
    QVERIFY(autoStart.IsEnabled());
    // Both objects share one entry file because the application name is the same; only the program
    // differs, and that must read as off.
    QVERIFY(!AutoStart(kApp, kProgram).IsEnabled());
}

void tst_AutoStart::readBackNeedsThisProgram_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("ours, quoted") << QByteArray("[Desktop Entry]\nExec=\"/opt/zentrova/zvexec\"\n") << true;
    // Outside quotes the program ends at the first space, so the argument plays no part in the
    // comparison.
    QTest::newRow("ours, bare, with argument") << QByteArray("[Desktop Entry]\nExec=/opt/zentrova/zvexec --min\n")
                                               << true;
    QTest::newRow("ours, windows line ends") << QByteArray("[Desktop Entry]\r\nExec=/opt/zentrova/zvexec\r\n") << true;
    QTest::newRow("another program") << QByteArray("[Desktop Entry]\nExec=/usr/bin/other\n") << false;
    QTest::newRow("no exec") << QByteArray("[Desktop Entry]\nType=Application\n") << false;
    // The path would match, but a value whose quote never closes names no program.
    QTest::newRow("unclosed quote") << QByteArray("[Desktop Entry]\nExec=\"/opt/zentrova/zvexec\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_AutoStart::readBackNeedsThisProgram()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, enabled);
    QVERIFY(WriteFile(EntryPath(), entry));
    QCOMPARE(AutoStart(kApp, kProgram).IsEnabled(), enabled);
}

void tst_AutoStart::configHomeFallsBackToDotConfig_data()
{
    QTest::addColumn<QByteArray>("configHome");
    QTest::newRow("unset") << QByteArray();
    QTest::newRow("relative") << QByteArray("relative/config");
}

void tst_AutoStart::configHomeFallsBackToDotConfig()
{
    QFETCH(QByteArray, configHome);
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_config->path()));
    if (configHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
    const AutoStart autoStart(kApp, kProgram);
    const bool written = autoStart.SetEnabled(true);
    // HOME is put back before the checks, since a failing QVERIFY returns at once and would leave
    // it on a folder about to be deleted.
    qputenv("HOME", home);
    QVERIFY(written);
    QVERIFY(QFile::exists(m_config->path() + QStringLiteral("/.config/autostart/") + kApp + QStringLiteral(".desktop")));
}

void tst_AutoStart::unwritableFolderFails()
{
    // A file where the folder should be stops even the superuser.
    QVERIFY(WriteFile(m_config->path() + QStringLiteral("/autostart"), "not a folder"));
    const AutoStart autoStart(kApp, kProgram);
    QVERIFY(!autoStart.SetEnabled(true));
    QVERIFY(!autoStart.IsEnabled());
    QVERIFY(autoStart.SetEnabled(false));
}

QTEST_GUILESS_MAIN(tst_AutoStart)
#include "tst_AutoStart.moc"
