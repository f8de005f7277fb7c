/*
 * Checks that UserRegistry keeps text values in the user's settings file and reports missing or
 * non-text values as empty. Before each test init makes a temporary folder and UseFolder redirects
 * native user-scope QSettings to it. The tests then compare the class's answers with the file
 * found there.
 */
#include "platform/registry/UserRegistry.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Zentrova::registry::UserRegistry;

class tst_UserRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void absentValueIsEmpty();
    void writtenValueIsReadBackFromTheUsersFile();
    void storedObjectIsNoText_data();
    void storedObjectIsNoText();
    void unwritableStoreFails();

private:
    QString StoreFile() const { return m_dir->filePath(QStringLiteral("zeltroZentrova.conf")); }
    void UseFolder(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_UserRegistry::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    UseFolder(m_dir->path());
}

void tst_UserRegistry::UseFolder(const QString &path)
{
    // The path applies only to QSettings objects made afterwards, so this must run before the
    // registry is used.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
}

void tst_UserRegistry::absentValueIsEmpty()
{
    // A null string, not merely an empty one, marks a value that was never stored; reading it must
    // not create the file either.
    QVERIFY(UserRegistry::Value(QStringLiteral("NoNeedGuider")).isNull());
    QVERIFY(!QFile::exists(StoreFile()));
}

void tst_UserRegistry::writtenValueIsReadBackFromTheUsersFile()
{
    QVERIFY(UserRegistry::SetValue(QStringLiteral("NoNeedGuider"), QStringLiteral("1")));
    QCOMPARE(UserRegistry::Value(QStringLiteral("NoNeedGuider")), QStringLiteral("1"));
    // Opened by its path, so the value has to be in this very file.
    const QSettings file(StoreFile(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("NoNeedGuider")).toString(), QStringLiteral("1"));
}

void tst_UserRegistry::storedObjectIsNoText_data()
{
    QTest::addColumn<QByteArray>("line");
    // QSettings turns such a line into an object and the comma list below into a string list;
    // neither may come back as text.
    QTest::newRow("variant") << QByteArray("flag=\"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QPoint\\0\\0\\0\\0\\0)\"\n");
    QTest::newRow("list") << QByteArray("flag=1, 2\n");
}

void tst_UserRegistry::storedObjectIsNoText()
{
    QFETCH(QByteArray, line);
    QFile file(StoreFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Keys without a group live under General in this format, so the plain name flag finds the
    // line.
    file.write("[General]\n" + line);
    file.close();
    QVERIFY(UserRegistry::Value(QStringLiteral("flag")).isEmpty());
}

// A file where the configuration folder should be: nothing can be written.
void tst_UserRegistry::unwritableStoreFails()
{
    const QString blocked = m_dir->filePath(QStringLiteral("blocked"));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    UseFolder(blocked);
    QVERIFY(!UserRegistry::SetValue(QStringLiteral("NoNeedGuider"), QStringLiteral("1")));
}

QTEST_GUILESS_MAIN(tst_UserRegistry)

#include "tst_UserRegistry.moc"
