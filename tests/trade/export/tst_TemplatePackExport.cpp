/*
 * Exports one user's templates to a zip and checks the archive from outside with the 7z program.
 * initTestCase prepares what the tests share: a temporary application folder, a database user,
 * that user's settings and one file in each of the two template folders. Export writes the archive
 * and, when it succeeds, its path goes into the user settings. The tests share those settings, so
 * the failure test compares the remembered path with the value it found on entry.
 */
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/export/TemplatePackExport.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/entity/UserEntity.h"
#include "database/DatabaseManage.h"
#include "database/SystemDb.h"
#include "platform/sevenzip/CArchiveUpdateCallback.h"
#include "settings/CUserConfig.h"
#include "support/RecordingProgressBar.h"
#include "support/SettingsFixture.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

using zentrova::settings::CUserConfig;
using Zentrova::trade::TemplatePackExport;

namespace {

const QString kUser = QStringLiteral("shop-tpl");

} // namespace

class tst_TemplatePackExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void packsBothFoldersAndRemembersThePath();
    void failureKeepsThePath();
    void texts();

private:
    void Write(const QString &relative);
    Zentrova::test::SettingsFixture m_fixture;
    QTemporaryDir m_out;
};

void tst_TemplatePackExport::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
    // Set before the database, the settings and the template files are touched, and taken back in
    // cleanupTestCase.
    Zentrova::network::config::OverrideAppDirPath(m_fixture.FilePath(QString()));
    auto *manage = Zentrova::database::DatabaseManage::Instance();
    manage->CheckCreateGlobal();
    Zentrova::utils::entity::UserEntity account;
    account.SetUid(kUser);
    QVERIFY(manage->GetSystemDb()->InsertUser(account));
    manage->Initialization(kUser);
    QVERIFY(CUserConfig::Instance().InitUserConfig(zentrova::settings::CAppSettingsBase::PROVIDER_DB, kUser));
    Write(QStringLiteral("Templates/快递单/顺丰.xml"));
    Write(QStringLiteral("InvoiceTemplates/出库单.xml"));
}

void tst_TemplatePackExport::cleanupTestCase()
{
    Zentrova::network::config::OverrideAppDirPath(QString());
}

void tst_TemplatePackExport::Write(const QString &relative)
{
    const QString path = Zentrova::trade::GetTradePluginDir(kUser) + relative;
    // QFile creates no missing folders, so the subfolder, such as Templates/快递单, has to be made
    // before the open.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<template/>");
}

void tst_TemplatePackExport::packsBothFoldersAndRemembersThePath()
{
    const QString archive = m_out.filePath(QStringLiteral("模板.zip"));
    // Export must leave the process in the working directory it found, while the entries in the
    // archive are still relative paths.
    const QString before = QDir::currentPath();
    Zentrova::test::RecordingProgressBar bar;
    Zentrova::archive::CArchiveUpdateCallback callback;
    callback.SetProgressBar(&bar);
    QCOMPARE(TemplatePackExport::Export(archive, kUser, &callback), TemplatePackExport::Done);
    QCOMPARE(QDir::currentPath(), before);
    // Checked first because a bar that was never driven could pass the next comparison with 0
    // equal to 0.
    QVERIFY(bar.Maximum() > 0);
    QCOMPARE(bar.Value(), bar.Maximum());
    QCOMPARE(CUserConfig::Instance().GetTemplatesFilePath(), archive);
    QProcess list;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With a UTF-8 locale 7z prints the Chinese entry names as UTF-8, which is how the listing is
    // decoded below.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    list.setProcessEnvironment(environment);
    // The -slt switch prints a "Path = ..." line for each entry, which the checks below search
    // for.
    list.start(QStringLiteral("7z"), {QStringLiteral("l"), QStringLiteral("-slt"), archive});
    QVERIFY(list.waitForFinished(60000));
    const QString listing = QString::fromUtf8(list.readAllStandardOutput());
    QVERIFY(listing.contains(QStringLiteral("Path = Templates/快递单/顺丰.xml")));
    QVERIFY(listing.contains(QStringLiteral("Path = InvoiceTemplates/出库单.xml")));
}

void tst_TemplatePackExport::failureKeepsThePath()
{
    const QString remembered = CUserConfig::Instance().GetTemplatesFilePath();
    QFile plain(m_out.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A folder that cannot be made: its parent is a file.
    const QString archive = plain.fileName() + QStringLiteral("/t.zip");
    QCOMPARE(TemplatePackExport::Export(archive, kUser, nullptr), TemplatePackExport::Failed);
    QVERIFY(!QFileInfo::exists(archive));
    QCOMPARE(CUserConfig::Instance().GetTemplatesFilePath(), remembered);
    // This archive path is usable, so the result depends on the user id alone, for which no
    // templates were written.
    QCOMPARE(TemplatePackExport::Export(m_out.filePath(QStringLiteral("x.zip")), QStringLiteral("../x"), nullptr),
             TemplatePackExport::NoTemplates);
}

void tst_TemplatePackExport::texts()
{
    QCOMPARE(TemplatePackExport::ResultText(TemplatePackExport::Done), QStringLiteral("完成配置文件导出"));
    QCOMPARE(TemplatePackExport::ResultText(TemplatePackExport::Failed), QStringLiteral("配置文件导出失败"));
    QCOMPARE(TemplatePackExport::ResultText(TemplatePackExport::NoTemplates), QStringLiteral("Templates文件不存在！"));
}

QTEST_GUILESS_MAIN(tst_TemplatePackExport)
#include "tst_TemplatePackExport.moc"
