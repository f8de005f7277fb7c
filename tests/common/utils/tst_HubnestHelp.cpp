/*
 * Exercises HubnestHelp in two situations. Pointed at a folder without a usable library, it must
 * take every call made here and answer with neutral values. Through Instance() it must work on the
 * very object that this test reaches by linking the library itself, so values written on one side
 * are read on the other. That object lives as long as the process, and what one test sets stays
 * there for the next.
 */
#include "common/utils/HubnestHelp.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <dlfcn.h>
#include <zlib.h>

using Zentrova::utils::HubnestHelp;

namespace {

// 2021-06-01 08:00:00 UTC.
constexpr uint kServerSecs = 1622534400;

// A helper that looks for the library in a folder of the test's choosing.
class HubnestHelpIn : public HubnestHelp
{
public:
    explicit HubnestHelpIn(const QString &folder)
        : HubnestHelp(folder)
    {
    }
};

// A real shared library that lacks the GetHubnest export: zlib, already loaded by this test.
QString ForeignLibrary()
{
    // dladdr finds which loaded file holds the address of a zlib function. On failure the empty
    // path makes the caller's copy fail, and the test stops there.
    Dl_info info;
    if (!dladdr(reinterpret_cast<void *>(&zlibVersion), &info))
        return QString();
    return QFile::decodeName(info.dli_fname);
}

} // namespace

class tst_HubnestHelp : public QObject
{
    Q_OBJECT

private slots:
    void withoutLibraryAnswersNeutralValues_data();
    void withoutLibraryAnswersNeutralValues();
    void instanceIsOneAndReachesTheLinkedObject();
    void serverTimeReadsBackWithElapsedSeconds();
    void settersWriteTheSharedObject();
};

void tst_HubnestHelp::withoutLibraryAnswersNeutralValues_data()
{
    QTest::addColumn<bool>("foreignLibrary");
    QTest::newRow("no library") << false;
    QTest::newRow("library without export") << true;
}

void tst_HubnestHelp::withoutLibraryAnswersNeutralValues()
{
    QFETCH(bool, foreignLibrary);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (foreignLibrary) {
        // The foreign library takes the expected file name, so the helper finds a file and fails
        // only at the export.
        const QString copy = folder.filePath(QStringLiteral("libHubnest.so"));
        QVERIFY(QFile::copy(ForeignLibrary(), copy));
        QLibrary check(copy);
        // Proves that the copy can be loaded at all; otherwise this row would merely repeat the
        // case of no library.
        QVERIFY2(check.load(), qPrintable(check.errorString()));
    }

    HubnestHelpIn help(folder.path());
    // With no object behind the helper these setters must do nothing; the getters below show that
    // no value was kept.
    help.SetUUID(QStringLiteral("uuid"));
    help.SetAesKey("aes");
    help.SetAppSecret("secret");
    help.SetAppKey("key");
    help.SetServerTime(kServerSecs);

    QVERIFY(!help.GetHubnest());
    QVERIFY(!help.GetCurrentUser());
    QVERIFY(help.GetUUID().isEmpty());
    QVERIFY(help.GetAesKey().isEmpty());
    QVERIFY(help.GetAppSecret().isEmpty());
    QVERIFY(help.GetAppKey().isEmpty());
    QVERIFY(help.GetZentrovaVersion().isEmpty());
    // Although a time in 2021 was set above, the answer is the local clock, within one second.
    QVERIFY(qAbs(help.GetServerTime().msecsTo(QDateTime::currentDateTime())) < 1000);
    QCOMPARE(help.GetServerTime().timeSpec(), Qt::LocalTime);
    // Asks the linked library's own object, which the key set on this helper must not have
    // reached.
    QVERIFY(GetHubnest()->GetAppKey() != "key");

    // The getters return containers that can be changed even without a library, but an addition
    // must not show in the next call.
    help.GetTemplateInfo().append(qMakePair(QStringLiteral("模板"), QStringLiteral("c-1")));
    help.GetLogisticsInfo().insert(1, tag_LOGISTICS_INFO());
    QVERIFY(help.GetTemplateInfo().isEmpty());
    QVERIFY(help.GetLogisticsInfo().isEmpty());
}

void tst_HubnestHelp::instanceIsOneAndReachesTheLinkedObject()
{
    // The helper loads the library by name from the test's own folder, where
    // the build links it; this test also links it, and both ways must meet.
    HubnestHelp *help = HubnestHelp::Instance();
    QCOMPARE(HubnestHelp::Instance(), help);
    // Compares addresses: a second copy of the library in the process would have an object of its
    // own, and values would no longer be shared.
    QCOMPARE(help->GetHubnest(), GetHubnest());
    QCOMPARE(help->GetCurrentUser(), GetHubnest()->GetCurrentUser());
    // Taking the address shows that both sides return one container, not two with equal content.
    QCOMPARE(&help->GetTemplateInfo(), &GetHubnest()->GetTemplateInfo());
    QCOMPARE(&help->GetLogisticsInfo(), &GetHubnest()->GetLogisticsInfo());
    QCOMPARE(help->GetZentrovaVersion(), GetHubnest()->GetZentrovaVersion());
}

void tst_HubnestHelp::serverTimeReadsBackWithElapsedSeconds()
{
    HubnestHelp *help = HubnestHelp::Instance();
    QElapsedTimer elapsed;
    // Started before the time is set, so the expected value can run slightly ahead, which the
    // tolerance covers.
    elapsed.start();
    help->SetServerTime(kServerSecs);
    QThread::msleep(300);
    const qint64 expectedMs = qint64(kServerSecs) * 1000 + elapsed.elapsed();
    const QDateTime serverTime = help->GetServerTime();
    // After the 300 ms pause about 1622534400300 is expected. A clock counting whole seconds would
    // be some 300 ms off and fail the 100 ms limit.
    QVERIFY(qAbs(serverTime.toMSecsSinceEpoch() - expectedMs) < 100);
}

void tst_HubnestHelp::settersWriteTheSharedObject()
{
    HubnestHelp *help = HubnestHelp::Instance();
    help->SetUUID(QStringLiteral("a1b2-c3"));
    help->SetAesKey("0123456789abcdef");
    help->SetAppSecret("app-secret");
    help->SetAppKey("app-key");
    help->GetCurrentUser()->SetUid(QStringLiteral("店主"));

    // Read through the linked object first, then through the helper, so a value kept merely inside
    // the helper would not pass.
    Zentrova::hubnest::Hubnest *shared = GetHubnest();
    QCOMPARE(shared->GetUUID(), QStringLiteral("a1b2-c3"));
    QCOMPARE(shared->GetAesKey(), QByteArray("0123456789abcdef"));
    QCOMPARE(shared->GetAppSecret(), QByteArray("app-secret"));
    QCOMPARE(shared->GetAppKey(), QByteArray("app-key"));
    QCOMPARE(shared->GetCurrentUser()->GetUid(), QStringLiteral("店主"));
    QCOMPARE(help->GetUUID(), QStringLiteral("a1b2-c3"));
    QCOMPARE(help->GetAesKey(), QByteArray("0123456789abcdef"));
    QCOMPARE(help->GetAppSecret(), QByteArray("app-secret"));
    QCOMPARE(help->GetAppKey(), QByteArray("app-key"));

    // A logout empties key and secret.
    help->SetAppSecret(QByteArray());
    help->SetAppKey(QByteArray());
    // Empty values must reach the shared object too and not be skipped as nothing to set.
    QVERIFY(shared->GetAppSecret().isEmpty());
    QVERIFY(shared->GetAppKey().isEmpty());
}

QTEST_GUILESS_MAIN(tst_HubnestHelp)
#include "tst_HubnestHelp.moc"
