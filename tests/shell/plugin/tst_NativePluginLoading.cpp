/*
 * Runs the plug-in manager against a local fake service and checks how a native plug-in's library
 * gets from its archive into this process and out again. Before each case init() makes a new
 * manager, clears the settings file and offers the sample plug-in as an authorised subscription. A
 * case then changes the served archive, the settings or the installed files, requests a load, and
 * judges it by the manager's signals, the files on disk, the requests received and the log or
 * trace. The signed-in user is set once for the whole run, so a case that changes it has to put it
 * back.
 */
#include "PluginManagerFixture.h"

#include "common/core/plugin/Plugin.h"
#include "common/utils/HubnestHelp.h"
#include "shell/plugin/PluginManager.h"
#include "shell/plugin/PluginSettings.h"
#include "support/LogCapture.h"
#include "support/SelfSignedCertificate.h"
#include "support/TestPlugins.h"
#include "support/ZipBuilder.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QPluginLoader>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::Plugin::PluginManager;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginManagerFixture;
using Zentrova::test::TestPlugins;
using Zentrova::test::ZipMember;

namespace {

// The same number is written out in kArchivePath and in the token, app key and secret that the
// user record is compared with, so it can't be changed here alone.
const int kSampleId = 31;
const QString kSampleName = QStringLiteral("示例插件");
const QString kArchivePath = QStringLiteral("/plugin/archive/31.zip");

// Looks the name up in the kernel's list of this process's mappings, which shows whether a library
// is really in memory, whatever the manager says. It is a plain substring search, so a bare file
// name matches in any folder. The answer is also false where the list can't be opened.
bool IsMapped(const QString &fileName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(fileName.toUtf8());
}

// An empty array stands for an unreadable file as well as for an empty one.
QByteArray FileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a deployment names in config/plugins.ini for the plug-in's archive.
void NameDigest(int id, const QByteArray &archive)
{
    // The value reaches the file at the latest when this local object is destroyed, so the digest
    // is on disk once the function returns. A second call for the same id replaces the first
    // digest.
    QSettings ini(Zentrova::Plugin::PluginSettings::GetConfigFilePath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("archivesha256/%1").arg(id),
                 QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex()));
}

// 200 members of 1 MiB of zeros: 200 MiB to unpack from an archive of a few hundred KiB.
QByteArray LargeArchive()
{
    // 1 << 20 is 1048576 bytes. The member is made once and copied below, so the loop has only the
    // name left to change.
    const ZipMember part = ZipMember::Deflated(QByteArrayLiteral("part000"), QByteArray(1 << 20, '\0'));
    QList<ZipMember> members;
    for (int i = 0; i < 200; ++i) {
        ZipMember member = part;
        // Padding to three digits gives part000, part007, up to part199. The case that stops an
        // unpacking looks for the first and the last of these names.
        member.name = QByteArrayLiteral("part") + QByteArray::number(i).rightJustified(3, '0');
        members.append(member);
    }
    return Zentrova::test::BuildZip(members);
}

// Emits loadFinished like a load thread, without being one.
class Impostor : public QObject
{
    Q_OBJECT

signals:
    // The signature matches the bool parameter of PluginManager::LoadFinished, which lets the two
    // be connected directly.
    void loadFinished(bool bResult);
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() before each case
// and before each row of a data table. A slot ending in _data only fills the table for the case of
// the same name.
class tst_NativePluginLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void existingLibraryLoadsWithoutNetwork();
    void missingLibraryIsDownloadedAndUnpacked();
    void secondOpeningStartsNoThreadAndNoSecondRecord();
    void userRecordCarriesTheShellsValues();
    void pluginReceivesAChineseUidWhole();
    void failedLoadReportsItsCode_data();
    void failedLoadReportsItsCode();
    void archiveWithTheConfiguredDigestLoads();
    void httpArchiveWithoutADigestIsRefused();
    void httpsArchiveWithoutADigestLoads();
    void installedLibraryThatDoesNotLoadIsFetchedAgain();
    void brokenDownloadIsFetchedAgainOnTheNextOpening_data();
    void brokenDownloadIsFetchedAgainOnTheNextOpening();
    void libraryNameWithAFolderFailsWithoutDownload();
    void otherInterfaceIsLoggedAndUnloaded();
    void loadFinishedFromAnotherObjectIsRefused();
    void stopDuringStalledDownloadEndsPromptly();
    void stopDuringLargeUnpackEndsPromptly();
    void teardownUnloadsTheLibrary();

private:
    // Queues the load and waits for its outcome: 1 ready, 0 failed, -1 nothing in time.
    int Open(int id = kSampleId);
    QString SampleInstalledPath() const;
    QObject *SampleRoot() const;

    PluginManagerFixture m_fixture;
    // Replaced by every init(), and dangling after PluginManager::DestroyInstance() until it is
    // assigned again.
    PluginManager *m_manager = nullptr;
    Zentrova::test::SelfSignedCertificate m_certificate;
};

void tst_NativePluginLoading::initTestCase()
{
    QVERIFY(m_fixture.Start());
    QVERIFY(QFile::exists(TestPlugins::SampleLibrary()));
    QVERIFY(m_certificate.Make());
    // The trust holds for the whole process, so the case that downloads over https needs no set-up
    // of its own for it.
    m_certificate.TrustInThisProcess();
    Zentrova::hubnest::CurrentUser *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    user->SetUid(QStringLiteral("u-31"));
    // This id and the shop's are above 4294967295, so a record that passed them through 32 bits
    // would come out with other numbers and fail the comparison.
    user->SetVenderId(Q_INT64_C(5000000123));
    user->SetShopId(Q_INT64_C(6000000456));
    user->SetModel(2);
    user->SetFlashSaleMark(8);
}

void tst_NativePluginLoading::init()
{
    m_fixture.ResetService();
    m_manager = m_fixture.NewManager();
    // The file outlives a case, and a digest left by an earlier one would be held against this
    // case's archive. A later step of this set-up has to write it anew: plain http loads need a
    // digest, and two cases assert that there is a file to remove.
    QFile::remove(Zentrova::Plugin::PluginSettings::GetConfigFilePath());
    m_fixture.AddCategory(1, QStringLiteral("商品管理"));
    m_fixture.AddSamplePlugin(kSampleId, 1, kSampleName);
    m_fixture.Service().SetSubscriptions({{1, {kSampleId}}});
    m_fixture.Service().Authorise(kSampleId, QStringLiteral("tok-31"));
    m_fixture.Server().On("zentrova.log.statistics", Zentrova::test::FakeApiReply::Json("{}"));
    // The chain runs only after the category, plug-in, subscription and token are in place on the
    // service, because it is what the manager learns them from.
    QVERIFY(m_fixture.RunChain());
    QString error;
    // Checked here so that a case fails at its set-up, and not in a puzzling way later, if the
    // plug-in isn't authorised or its record is missing.
    QCOMPARE(m_manager->IsAuth(kSampleId, error), int(PluginManager::Authorised));
    QVERIFY(m_manager->GetPluginInfo(kSampleId));
}

void tst_NativePluginLoading::cleanupTestCase()
{
    PluginManager::DestroyInstance();
}

int tst_NativePluginLoading::Open(int id)
{
    // Both spies are connected before the request, since an outcome signalled earlier than that
    // would be missed and read as -1.
    QSignalSpy ready(m_manager, &PluginManager::nativePluginReady);
    QSignalSpy failed(m_manager, &PluginManager::nativePluginFailed);
    m_manager->RequestLoad(id);
    if (!QTest::qWaitFor([&] { return ready.count() + failed.count() > 0; }, 15000))
        return -1;
    // A ready signal for another id counts as a failure here, not as success.
    return ready.count() == 1 && ready.first().first().toInt() == id ? 1 : 0;
}

QString tst_NativePluginLoading::SampleInstalledPath() const
{
    return m_fixture.PluginDir(kSampleName) + QLatin1Char('/') + TestPlugins::SampleFileName();
}

// A loaded library has one root object: a loader of our own reaches it, and
// gives its reference back at once.
QObject *tst_NativePluginLoading::SampleRoot() const
{
    // Qt keeps one copy of a library per file, so this loader shares the manager's instance
    // instead of creating a second root object.
    QPluginLoader loader(SampleInstalledPath());
    QObject *root = loader.instance();
    // Drops only this loader's reference. The returned pointer is good for as long as the manager
    // keeps the library loaded, so call this only after Open() has returned 1.
    loader.unload();
    return root;
}

void tst_NativePluginLoading::existingLibraryLoadsWithoutNetwork()
{
    // QFile::copy() neither creates a missing folder nor overwrites a file, so the folder comes
    // first and the copy also proves that no library was installed yet.
    QDir().mkpath(m_fixture.PluginDir(kSampleName));
    QVERIFY(QFile::copy(TestPlugins::SampleLibrary(), SampleInstalledPath()));
    // Leaves only requests made by the load itself to be counted below.
    m_fixture.Server().Http().ClearRequests();
    QCOMPARE(Open(), 1);
    QVERIFY(m_fixture.Server().Http().RequestsTo(kArchivePath).isEmpty());
    QVERIFY(m_manager->FindLoadedPlugin(kSampleId));
    QVERIFY(!m_manager->IsLoading(kSampleId));
}

void tst_NativePluginLoading::missingLibraryIsDownloadedAndUnpacked()
{
    QCOMPARE(Open(), 1);
    QCOMPARE(m_fixture.Server().Http().RequestsTo(kArchivePath).size(), 1);
    QVERIFY(QFile::exists(SampleInstalledPath()));
    // The archive is kept as temp.zip in the plug-in's folder while it is needed and must be gone
    // once the library is unpacked.
    QVERIFY(!QFile::exists(m_fixture.PluginDir(kSampleName) + QStringLiteral("/temp.zip")));
    // The trace call may arrive after the ready signal, so it is polled for instead of being read
    // at once.
    QTRY_VERIFY(!m_fixture.Server().CallsOf("zentrova.log.statistics").isEmpty());
    QVERIFY(m_fixture.Server().CallsOf("zentrova.log.statistics").last().paramJson.contains("202031"));
}

void tst_NativePluginLoading::secondOpeningStartsNoThreadAndNoSecondRecord()
{
    QCOMPARE(Open(), 1);
    // The spies inside Open() are gone by now, so this one counts the second opening alone.
    QSignalSpy ready(m_manager, &PluginManager::nativePluginReady);
    m_manager->RequestLoad(kSampleId);
    // A single pass over the event queue has to be enough for the second ready signal. A load that
    // went through a thread again would normally need longer.
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 1);
    QVERIFY(!m_manager->IsLoading(kSampleId));
    // The sample library counts how often it was handed a user record: two openings, one record.
    QCOMPARE(SampleRoot()->property("userInfoCalls").toInt(), 1);
}

void tst_NativePluginLoading::userRecordCarriesTheShellsValues()
{
    // Made directly, with no library loaded. The token comes from init(), and the uid, ids, model
    // and flash sale mark from initTestCase().
    const Zentrova::core::plugin::PLUGIN_USER_INFO info = m_manager->MakeUserInfo(kSampleId);
    QCOMPARE(info.access_token, QByteArray("tok-31"));
    QCOMPARE(info.app_key, QByteArray("key-31"));
    QCOMPARE(info.app_secret_key, QByteArray("secret-31"));
    QCOMPARE(info.uid, QByteArray("u-31"));
    QCOMPARE(info.vender_id, Q_INT64_C(5000000123));
    QCOMPARE(info.shop_id, Q_INT64_C(6000000456));
    QCOMPARE(info.model, 2);
    QCOMPARE(info.flash_sale, 8);
}

void tst_NativePluginLoading::pluginReceivesAChineseUidWhole()
{
    Zentrova::hubnest::CurrentUser *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    user->SetUid(QStringLiteral("店主甲"));
    // The result is kept and compared only after the uid is restored. A failing QCOMPARE leaves
    // the function at once, and the Chinese uid would then leak into the following cases.
    const int opened = Open();
    user->SetUid(QStringLiteral("u-31"));
    QCOMPARE(opened, 1);
    // The three characters take nine bytes in UTF-8, so a length counted in characters would cut
    // the uid after the first one.
    QCOMPARE(QString::fromUtf8(SampleRoot()->property("uid").toByteArray()), QStringLiteral("店主甲"));
    // The load's last trace, so that it does not reach the next case.
    QTRY_VERIFY(!m_fixture.Server().CallsOf("zentrova.log.statistics").isEmpty());
}

void tst_NativePluginLoading::failedLoadReportsItsCode_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("digest");
    const QByteArray sample = TestPlugins::Zipped(TestPlugins::SampleLibrary());
    // 64 hex digits are the right length for a SHA-256 digest, so this row is about a wrong value
    // and not a malformed one.
    const QByteArray wrongDigest = QByteArray(64, 'a');
    // An empty digest column means that the settings stay as init() left them.
    QTest::newRow("empty body") << QByteArray() << 200 << QByteArray();
    QTest::newRow("not found") << QByteArray("<html>404</html>") << 404 << QByteArray();
    QTest::newRow("zip without the library")
        << Zentrova::test::BuildZip({Zentrova::test::ZipMember::Stored("readme.txt", "说明")}) << 200 << QByteArray();
    QTest::newRow("error page saved as the archive") << QByteArray("<html>维护中</html>") << 200 << QByteArray();
    // The archive itself is good and loads in other cases, so the digest is the only reason for
    // this row to fail.
    QTest::newRow("digest mismatch") << sample << 200 << wrongDigest;
}

void tst_NativePluginLoading::failedLoadReportsItsCode()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, status);
    QFETCH(QByteArray, digest);
    m_fixture.Server().Http().Route("GET", kArchivePath, FakeHttpResponse::Text(archive, status));
    // NameDigest() can't be used here, as it would compute the matching digest. The block's end
    // writes the settings out before the load starts.
    if (!digest.isEmpty()) {
        QSettings ini(Zentrova::Plugin::PluginSettings::GetConfigFilePath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("archivesha256/%1").arg(kSampleId), QString::fromLatin1(digest));
    }
    QCOMPARE(Open(), 0);
    // Whatever the stage at which a row fails, neither a library nor the archive may stay behind,
    // or the next opening could pick it up.
    QVERIFY(!QFile::exists(SampleInstalledPath()));
    QVERIFY(!QFile::exists(m_fixture.PluginDir(kSampleName) + QStringLiteral("/temp.zip")));
    QVERIFY(!m_manager->FindLoadedPlugin(kSampleId));
    QTRY_VERIFY(!m_fixture.Server().CallsOf("zentrova.log.statistics").isEmpty());
    // A failed load is traced with a different number from the 202031 of a successful one.
    QVERIFY(m_fixture.Server().CallsOf("zentrova.log.statistics").last().paramJson.contains("203031"));
}

void tst_NativePluginLoading::archiveWithTheConfiguredDigestLoads()
{
    const QByteArray archive = TestPlugins::Zipped(TestPlugins::SampleLibrary());
    {
        QSettings ini(Zentrova::Plugin::PluginSettings::GetConfigFilePath(), QSettings::IniFormat);
        // toHex() yields lower case, so upper case here checks that a digest is accepted whichever
        // way the deployment wrote it.
        ini.setValue(QStringLiteral("archivesha256/%1").arg(kSampleId),
                     QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex().toUpper()));
    }
    m_fixture.Server().Http().Route("GET", kArchivePath, FakeHttpResponse::Text(archive));
    QCOMPARE(Open(), 1);
}

void tst_NativePluginLoading::httpArchiveWithoutADigestIsRefused()
{
    // Set up before the load, so that the refusal's message falls within the capture.
    Zentrova::test::LogCapture log;
    QVERIFY(QFile::remove(Zentrova::Plugin::PluginSettings::GetConfigFilePath()));
    QCOMPARE(Open(), 0);
    // The refusal comes before any download: the server sees no request for the archive at all.
    QVERIFY(m_fixture.Server().Http().RequestsTo(kArchivePath).isEmpty());
    QVERIFY(!IsMapped(TestPlugins::SampleFileName()));
    QVERIFY(!QFile::exists(SampleInstalledPath()));
    QVERIFY(log.Text().contains("插件包不是经 https 下载的，也未配置校验值，已拒绝加载"));
}

void tst_NativePluginLoading::httpsArchiveWithoutADigestLoads()
{
    Zentrova::test::FakeHttpServer secure;
    // TLS is switched on before the server listens, and Url() is asked only afterwards, when the
    // address is settled.
    secure.UseTls(m_certificate.Certificate(), m_certificate.Key());
    QVERIFY(secure.Listen());
    secure.Route("GET", QStringLiteral("/sample.zip"), FakeHttpResponse::Text(TestPlugins::Zipped(TestPlugins::SampleLibrary())));
    FakePluginService::Plugin plugin = m_fixture.AddSamplePlugin(34, 1, QStringLiteral("加密下载"));
    plugin.archive.clear();
    plugin.downloadUrl = secure.Url(QStringLiteral("/sample.zip"));
    // The local variable is a copy, so the new address reaches the service only through this
    // second AddPlugin(). It has to happen before the manager is asked for the plug-in's record.
    m_fixture.Service().AddPlugin(plugin);
    QVERIFY(QFile::remove(Zentrova::Plugin::PluginSettings::GetConfigFilePath()));
    QVERIFY(m_manager->GetPluginInfo(34));
    QCOMPARE(Open(34), 1);
    QCOMPARE(secure.RequestsTo(QStringLiteral("/sample.zip")).size(), 1);
}

// What an unpacking cut short leaves: the library's first part.
void tst_NativePluginLoading::installedLibraryThatDoesNotLoadIsFetchedAgain()
{
    QDir().mkpath(m_fixture.PluginDir(kSampleName));
    QFile part(SampleInstalledPath());
    QVERIFY(part.open(QIODevice::WriteOnly));
    // The first 4096 bytes give a file that exists under the right name but can't be loaded, so
    // testing for existence alone would not be enough.
    part.write(FileContent(TestPlugins::SampleLibrary()).left(4096));
    part.close();
    QCOMPARE(Open(), 1);
    QCOMPARE(m_fixture.Server().Http().RequestsTo(kArchivePath).size(), 1);
    // Comparing all bytes shows that the fragment was replaced and not kept or appended to.
    QCOMPARE(FileContent(SampleInstalledPath()), FileContent(TestPlugins::SampleLibrary()));
}

void tst_NativePluginLoading::brokenDownloadIsFetchedAgainOnTheNextOpening_data()
{
    QTest::addColumn<QByteArray>("broken");
    QTest::newRow("library missing from the archive")
        << Zentrova::test::BuildZip({Zentrova::test::ZipMember::Stored("readme.txt", "说明")});
    QTest::newRow("library that does not load")
        << Zentrova::test::BuildZip({Zentrova::test::ZipMember::Stored(
               TestPlugins::SampleFileName().toUtf8(), FileContent(TestPlugins::SampleLibrary()).left(4096))});
}

void tst_NativePluginLoading::brokenDownloadIsFetchedAgainOnTheNextOpening()
{
    QFETCH(QByteArray, broken);
    m_fixture.Server().Http().Route("GET", kArchivePath, FakeHttpResponse::Text(broken));
    // The broken archive gets its own matching digest, so that it passes that check and fails
    // later, at the unpacking or the loading.
    NameDigest(kSampleId, broken);
    QCOMPARE(Open(), 0);
    // With nothing left installed, the next opening has no choice but to download.
    QVERIFY(!QFile::exists(SampleInstalledPath()));

    const QByteArray archive = TestPlugins::Zipped(TestPlugins::SampleLibrary());
    m_fixture.Server().Http().Route("GET", kArchivePath, FakeHttpResponse::Text(archive));
    // Without this the good archive would be measured against the broken one's digest and refused.
    NameDigest(kSampleId, archive);
    QCOMPARE(Open(), 1);
    // One request for each opening: the first archive was not reused.
    QCOMPARE(m_fixture.Server().Http().RequestsTo(kArchivePath).size(), 2);
}

void tst_NativePluginLoading::libraryNameWithAFolderFailsWithoutDownload()
{
    FakePluginService::Plugin escaping = m_fixture.AddSamplePlugin(33, 1, QStringLiteral("逃逸"));
    // The library's file name comes from the service. With "../" in front it would point out of
    // the plug-in's own folder, and it must be turned down before anything is fetched.
    escaping.callBackUrl = QStringLiteral("../") + TestPlugins::SampleFileName();
    m_fixture.Service().AddPlugin(escaping);
    QVERIFY(m_manager->GetPluginInfo(33));
    QCOMPARE(Open(33), 0);
    QVERIFY(m_fixture.Server().Http().RequestsTo(QStringLiteral("/plugin/archive/33.zip")).isEmpty());
}

void tst_NativePluginLoading::otherInterfaceIsLoggedAndUnloaded()
{
    Zentrova::test::LogCapture log;
    FakePluginService::Plugin other = m_fixture.AddSamplePlugin(32, 1, QStringLiteral("别的接口"));
    other.callBackUrl = TestPlugins::OtherIidFileName();
    // Archive and file name agree and the library is a real one, so the load gets as far as the
    // interface check.
    other.archive = TestPlugins::Zipped(TestPlugins::OtherIidLibrary());
    m_fixture.Service().AddPlugin(other);
    QVERIFY(m_manager->GetPluginInfo(32));
    QCOMPARE(Open(32), 0);
    QVERIFY(log.Text().contains("插件加载失败，错误："));
    // Rejecting the plug-in is not enough: its library must have left the process too.
    QVERIFY(!IsMapped(TestPlugins::OtherIidFileName()));
}

void tst_NativePluginLoading::loadFinishedFromAnotherObjectIsRefused()
{
    // Starts as true, so that a call which never set the answer can't pass for a refusal.
    bool answer = true;
    // Called by name and not through a signal, the slot has no sender.
    QVERIFY(QMetaObject::invokeMethod(m_manager, "LoadFinished", Q_RETURN_ARG(bool, answer), Q_ARG(bool, true)));
    QVERIFY(!answer);
    Impostor impostor;
    // The telling object name is given on purpose: a name alone must not make a sender acceptable.
    impostor.setObjectName(QStringLiteral("LoadPluginThread"));
    QSignalSpy ready(m_manager, &PluginManager::nativePluginReady);
    QSignalSpy failed(m_manager, &PluginManager::nativePluginFailed);
    connect(&impostor, &Impostor::loadFinished, m_manager, &PluginManager::LoadFinished);
    // Sender and receiver share a thread, so the slot has run by the time emit returns and the
    // counts can be read at once.
    emit impostor.loadFinished(true);
    QCOMPARE(ready.count() + failed.count(), 0);
}

void tst_NativePluginLoading::stopDuringStalledDownloadEndsPromptly()
{
    // The reply never completes, so only the stop can end this load within the time allowed.
    m_fixture.Server().Http().Route("GET", kArchivePath, FakeHttpResponse::StallAfterHeaders("PK"));
    m_fixture.Server().Http().ClearRequests();
    QSignalSpy ready(m_manager, &PluginManager::nativePluginReady);
    QSignalSpy failed(m_manager, &PluginManager::nativePluginFailed);
    m_manager->RequestLoad(kSampleId);
    // Waiting for the request makes sure that the stop meets a download already under way.
    QTRY_VERIFY(!m_fixture.Server().Http().RequestsTo(kArchivePath).isEmpty());
    QVERIFY(m_manager->IsLoading(kSampleId));
    QElapsedTimer timer;
    timer.start();
    m_manager->StopLoad(kSampleName);
    // The clock covers StopLoad() alone, and by its return the load must no longer count as
    // running.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!m_manager->IsLoading(kSampleId));
    // The wait keeps the event loop turning for 300 ms, which gives a late signal of either kind
    // the chance to show up.
    QVERIFY(!ready.wait(300));
    QCOMPARE(failed.count(), 0);
    QVERIFY(!m_manager->FindLoadedPlugin(kSampleId));
}

void tst_NativePluginLoading::stopDuringLargeUnpackEndsPromptly()
{
    const QByteArray archive = LargeArchive();
    m_fixture.Server().Http().Route("GET", kArchivePath, FakeHttpResponse::Text(archive));
    NameDigest(kSampleId, archive);
    QSignalSpy ready(m_manager, &PluginManager::nativePluginReady);
    QSignalSpy failed(m_manager, &PluginManager::nativePluginFailed);
    m_manager->RequestLoad(kSampleId);
    const QString folder = m_fixture.PluginDir(kSampleName);
    // The first member on disk means that the unpacking has begun. The long limit leaves room for
    // the download and the digest check before it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + QStringLiteral("/part000")), 15000);
    QElapsedTimer timer;
    timer.start();
    m_manager->StopLoad(kSampleName);
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!m_manager->IsLoading(kSampleId));
    // The last member is missing, so the unpacking was cut short and did not simply finish before
    // the stop.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/part199")));
    QCoreApplication::processEvents();
    QCOMPARE(ready.count() + failed.count(), 0);
}

void tst_NativePluginLoading::teardownUnloadsTheLibrary()
{
    QCOMPARE(Open(), 1);
    // Seeing the library mapped first gives the opposite check below its meaning.
    QVERIFY(IsMapped(TestPlugins::SampleFileName()));
    PluginManager::DestroyInstance();
    QVERIFY(!IsMapped(TestPlugins::SampleFileName()));
    // The old pointer is dead after DestroyInstance(), so the member gets a live manager again.
    m_manager = m_fixture.NewManager();
}

// Runs on a QCoreApplication, without a display. The moc file is included after it because classes
// with Q_OBJECT are defined in this source file itself.
QTEST_GUILESS_MAIN(tst_NativePluginLoading)
#include "tst_NativePluginLoading.moc"
