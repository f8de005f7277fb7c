/*
 * Checks how the user's folder of waybill templates is found, filled from the installed one,
 * listed and restored, and which template is opened first. Check reports the state without
 * copying; on CopyFromSystem the caller runs the copy as a separate step and can then list the
 * names. FirstTemplate picks an index from that list by the requested name, the name stored in
 * trade.ini or the first entry. The tests run below an overridden application folder and also look
 * for the log lines, so init has to set up both before a WaybillTemplateFolders is made.
 */
#include "TradePlugin/templatefiles/WaybillTemplateFolders.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zentrova::network::config;
using namespace Zentrova::trade;
using Zentrova::test::LogCapture;
using Zentrova::utils::IniSetting;

namespace {

// Creates the parent folders first, as QFile does not. Existing content is replaced, and a failure
// at any step gives false, so callers wrap the call in QVERIFY.
bool WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(content) >= 0;
}

// Gives an empty array for a file that is missing or cannot be opened, so an empty result alone
// does not prove that the file exists.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Which waybill templates the template editor finds and which one it opens.
class tst_WaybillTemplateFolders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void userFolderIsReady();
    void missingUserFolderIsCopied();
    void bothFoldersMissing();
    void copyThatFailsIsTold();
    void emptyUserFolderListsNothing();
    void firstTemplate_data();
    void firstTemplate();
    void blankRequestIsLoggedAndKeepsTheCurrent();
    void restoreTakesTheInstalledCopy_data();
    void restoreTakesTheInstalledCopy();

private:
    // Both paths are asked for anew on each call, because they follow the application folder that
    // init overrides. They end in a slash, so names are appended directly.
    QString System() const { return GetSystemTemplatesDir(); }
    QString User() const { return GetUserTemplatesDir("u1"); }

    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<LogCapture> m_log;
};

void tst_WaybillTemplateFolders::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    OverrideAppDirPath(m_dir->path());
    m_log.reset(new LogCapture);
    QVERIFY(m_log->IsValid());
}

void tst_WaybillTemplateFolders::cleanup()
{
    // Ends the log capture before the override is cleared; the temporary folder itself stays until
    // the next init replaces it.
    m_log.reset();
    OverrideAppDirPath(QString());
}

void tst_WaybillTemplateFolders::userFolderIsReady()
{
    QVERIFY(QDir().mkpath(User() + "b_two"));
    QVERIFY(QDir().mkpath(User() + "A_one"));
    QVERIFY(QDir().mkpath(User() + ".hidden"));
    QVERIFY(WriteFile(User() + "note.txt", "not a template"));
    const WaybillTemplateFolders folders("u1");
    QCOMPARE(folders.Check(), WaybillTemplateFolders::State::Ready);
    // Only visible folders count as templates: the plain file and the dot folder are left out. The
    // names come sorted, not in the order of creation.
    QCOMPARE(folders.TemplateNames(), QStringList({"A_one", "b_two"}));
    QVERIFY(!m_log->Has("ERROR", "trade", "用户目录"));
}

void tst_WaybillTemplateFolders::missingUserFolderIsCopied()
{
    QVERIFY(WriteFile(System() + "中通_标准/template.ini", "[Info]\nWidth=100\n"));
    // An empty template folder has to be copied too, not just folders with files in them.
    QVERIFY(QDir().mkpath(System() + "EMS_经济"));
    const WaybillTemplateFolders folders("u1");
    QCOMPARE(folders.Check(), WaybillTemplateFolders::State::CopyFromSystem);
    QVERIFY(m_log->Has("ERROR", "trade", "用户目录不存在"));
    QCOMPARE(WaybillTemplateFolders::CopyNoticeText(), QString("用户目录不存在，将从系统目录复制模版！"));
    QVERIFY(folders.CopyFromSystem());
    // The same object gives a new answer after the copy, so Check looks at the disk again on each
    // call.
    QCOMPARE(folders.Check(), WaybillTemplateFolders::State::Ready);
    QCOMPARE(folders.TemplateNames(), QStringList({"EMS_经济", "中通_标准"}));
    QCOMPARE(ReadFile(User() + "中通_标准/template.ini"), QByteArray("[Info]\nWidth=100\n"));
}

void tst_WaybillTemplateFolders::bothFoldersMissing()
{
    const WaybillTemplateFolders folders("u1");
    QCOMPARE(folders.Check(), WaybillTemplateFolders::State::Missing);
    QCOMPARE(WaybillTemplateFolders::MissingText(), QString("系统目录不存在，文件损坏，可能需要重新安装本程序！"));
    QVERIFY(m_log->Has("ERROR", "trade", WaybillTemplateFolders::MissingText()));
    // Check must not create the user's folder; otherwise a later Check would find it and answer
    // Ready.
    QVERIFY(!QFileInfo::exists(User()));
}

void tst_WaybillTemplateFolders::copyThatFailsIsTold()
{
    QVERIFY(WriteFile(System() + "中通_标准/template.ini", "[Info]\n"));
    // A file where the user's folder should be.
    QVERIFY(WriteFile(User().chopped(1), "in the way"));
    const WaybillTemplateFolders folders("u1");
    QCOMPARE(folders.Check(), WaybillTemplateFolders::State::CopyFromSystem);
    QVERIFY(!folders.CopyFromSystem());
    QCOMPARE(WaybillTemplateFolders::CopyFailedText(), QString("复制目录失败！"));
    QVERIFY(m_log->Has("ERROR", "trade", "复制目录失败！"));
}

void tst_WaybillTemplateFolders::emptyUserFolderListsNothing()
{
    QVERIFY(QDir().mkpath(User()));
    const WaybillTemplateFolders folders("u1");
    // An existing folder is Ready even when empty, so a caller has to look at the names as well.
    QCOMPARE(folders.Check(), WaybillTemplateFolders::State::Ready);
    QVERIFY(folders.TemplateNames().isEmpty());
    QVERIFY(m_log->Has("ERROR", "trade", "用户目录存在，但为空"));
    QCOMPARE(WaybillTemplateFolders::EmptyText(), QString("用户目录为空，建议您下载快递单模板！"));
    // With no names there is no index to give, so the answer is -1 whatever was requested.
    QCOMPARE(folders.FirstTemplate({}, "A_one"), -1);
}

void tst_WaybillTemplateFolders::firstTemplate_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opened");

    QTest::newRow("requested") << "b_two" << "c_three" << "b_two";
    // A requested name that is not found leads straight to the first template; the stored c_three
    // is not tried. Matching is exact, so other case or a leading blank counts as not found. Only
    // a blank or empty request reads trade.ini.
    QTest::newRow("requested absent") << "d_four" << "c_three" << "A_one";
    QTest::newRow("requested in other case") << "B_two" << "c_three" << "A_one";
    QTest::newRow("requested with a blank") << " b_two" << "c_three" << "A_one";
    QTest::newRow("blank takes trade.ini") << "  " << "c_three" << "c_three";
    QTest::newRow("empty takes trade.ini") << "" << "b_two" << "b_two";
    QTest::newRow("trade.ini absent name") << "" << "d_four" << "A_one";
    QTest::newRow("nothing stored") << "" << "" << "A_one";
}

void tst_WaybillTemplateFolders::firstTemplate()
{
    QFETCH(QString, requested);
    QFETCH(QString, stored);
    QFETCH(QString, opened);

    for (const QString &name : QStringList{"c_three", "b_two", "A_one"})
        QVERIFY(QDir().mkpath(User() + name));
    // An empty stored name writes no trade.ini at all, which covers the case of a user without
    // one.
    if (!stored.isEmpty()) {
        IniSetting trade(GetTradeIniPath("u1"));
        trade.SetValue("express", "expressname", stored);
        QVERIFY(trade.Sync());
    }
    const WaybillTemplateFolders folders("u1");
    const QStringList names = folders.TemplateNames();
    // value() gives an empty string for an index out of range, so a wrong -1 fails the comparison
    // instead of stopping the run.
    QCOMPARE(names.value(folders.FirstTemplate(names, requested)), opened);
}

void tst_WaybillTemplateFolders::blankRequestIsLoggedAndKeepsTheCurrent()
{
    QCOMPARE(WaybillTemplateFolders::RequestedTemplate("中通_标准", "  "), QString("中通_标准"));
    QVERIFY(m_log->Has("INFO", "trade", "打印快递单时设置模板当前值为空"));
    // A request that is not blank is returned untouched, its outer blanks included; it is not
    // trimmed here.
    QCOMPARE(WaybillTemplateFolders::RequestedTemplate("中通_标准", " EMS_经济 "), QString(" EMS_经济 "));
}

void tst_WaybillTemplateFolders::restoreTakesTheInstalledCopy_data()
{
    QTest::addColumn<QString>("name");
    // The outcome travels as int, since a column of the enum type would need a metatype
    // declaration.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("installed") << "中通_标准" << int(WaybillTemplateFolders::Restore::Done) << QByteArray("installed");
    QTest::newRow("downloaded only") << "韵达_下载" << int(WaybillTemplateFolders::Restore::NotInstalled)
                                     << QByteArray("edited");
    // A name that is a path with ".." is answered with NotInstalled. The empty expected content
    // means that no file is compared for this row.
    QTest::newRow("outside the folder") << "../Templates/中通_标准" << int(WaybillTemplateFolders::Restore::NotInstalled)
                                        << QByteArray();
}

void tst_WaybillTemplateFolders::restoreTakesTheInstalledCopy()
{
    QFETCH(QString, name);
    QFETCH(int, outcome);
    QFETCH(QByteArray, after);

    QVERIFY(WriteFile(System() + "中通_标准/template.ini", "installed"));
    QVERIFY(WriteFile(User() + "中通_标准/template.ini", "edited"));
    // This template exists only in the user's folder. With no installed copy to take, the edited
    // file has to survive the attempt.
    QVERIFY(WriteFile(User() + "韵达_下载/template.ini", "edited"));
    const WaybillTemplateFolders folders("u1");
    QCOMPARE(int(folders.RestoreTemplate(name)), outcome);
    if (!after.isEmpty())
        QCOMPARE(ReadFile(User() + name + "/template.ini"), after);
    QCOMPARE(WaybillTemplateFolders::NotInstalledText(), QString("该模板不可恢复，建议您重新下载该模板！"));
    QCOMPARE(WaybillTemplateFolders::RestoreFailedText().arg(name), "恢复模板" + name + "失败");
}

QTEST_GUILESS_MAIN(tst_WaybillTemplateFolders)
#include "tst_WaybillTemplateFolders.moc"
