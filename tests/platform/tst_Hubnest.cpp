/*
 * Exercises the one Hubnest object of the process and the CurrentUser it hands out: initial state,
 * server clock, login stamp, logout, containers and access from several threads. The tests share
 * this object and run in declaration order, so what one test sets is visible to the next. The
 * first test needs the untouched state, and several later ones end with Logout or clear the
 * containers they filled. The last test has one thread writing and four reading the same fields.
 */
#include "platform/hubnest/Hubnest.h"
#include "support/TestPaths.h"

#include <QAtomicInt>
#include <QDir>
#include <QLibrary>
#include <QThread>
#include <QtTest>

#include <vector>

using Zentrova::hubnest::CurrentUser;
using Zentrova::hubnest::Hubnest;

namespace {

// 2021-06-01 08:00:00 UTC, far enough from the test machine's clock to be told apart.
constexpr uint kServerSecs = 1622534400;

} // namespace

class tst_Hubnest : public QObject
{
    Q_OBJECT

private slots:
    // Must stay the first slot: later tests set the server clock and a login time, and Logout
    // isn't shown to undo either.
    void freshStateIsLoggedOut();
    void loadedByNameIsTheLinkedObject();
    void serverTimeRunsOnFromTheSetValue();
    void loginTimeStampedWhenLoginCompletes();
    void logoutKeepsSignAndFlashSaleMark();
    void containersAreKeptInPlace();
    void logisticsRecordTravelsInVariant();
    void readersSeeWholeValuesWhileWriterSets();
};

void tst_Hubnest::freshStateIsLoggedOut()
{
    Hubnest *hubnest = GetHubnest();
    const CurrentUser *user = hubnest->GetCurrentUser();
    QVERIFY(user->GetUid().isEmpty());
    QCOMPARE(user->GetModel(), -1);
    QCOMPARE(user->GetStatus(), 0);
    QVERIFY(user->IsSubAccount());
    QVERIFY(!hubnest->GetLoginTime().isValid());
    // With no server time set yet, the clock has to follow the local one to within a second.
    QVERIFY(qAbs(hubnest->GetServerTime().msecsTo(QDateTime::currentDateTime())) < 1000);
    QVERIFY(!hubnest->GetZentrovaVersion().isEmpty());
}

// Loading the library by name must give the copy this program is linked to. A second copy would
// bring its own singletons, so the addresses from the resolved function, the linked function and
// the CSingleton template are compared.
void tst_Hubnest::loadedByNameIsTheLinkedObject()
{
    QLibrary library(QDir(Zentrova::test::AppDir()).absoluteFilePath(QStringLiteral("Hubnest")));
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    auto getHubnest = reinterpret_cast<Hubnest *(*)()>(library.resolve("GetHubnest"));
    QVERIFY(getHubnest);
    QCOMPARE(getHubnest(), GetHubnest());
    QCOMPARE(CSingleton<Hubnest>::Instance(), GetHubnest());
    QCOMPARE(CSingleton<CurrentUser>::Instance(), GetHubnest()->GetCurrentUser());
}

void tst_Hubnest::serverTimeRunsOnFromTheSetValue()
{
    Hubnest *hubnest = GetHubnest();
    // Started before the value is set, so the expected time includes the real length of the sleep,
    // which may exceed 300 ms; the 100 ms tolerance covers only the remaining calls.
    QElapsedTimer elapsed;
    elapsed.start();
    hubnest->SetServerTime(kServerSecs);
    QThread::msleep(300);
    const qint64 expectedMs = qint64(kServerSecs) * 1000 + elapsed.elapsed();
    QVERIFY(qAbs(hubnest->GetServerTime().toMSecsSinceEpoch() - expectedMs) < 100);
}

void tst_Hubnest::loginTimeStampedWhenLoginCompletes()
{
    Hubnest *hubnest = GetHubnest();
    CurrentUser *user = hubnest->GetCurrentUser();
    hubnest->SetServerTime(kServerSecs);
    user->SetStatus(CurrentUser::kLoggedIn);
    QCOMPARE(hubnest->GetLoginTime().toSecsSinceEpoch(), qint64(kServerSecs));

    // The clock moves on an hour, but the user is already logged in, so setting the same status
    // again must keep the first stamp.
    hubnest->SetServerTime(kServerSecs + 3600);
    user->SetStatus(CurrentUser::kLoggedIn);
    QCOMPARE(hubnest->GetLoginTime().toSecsSinceEpoch(), qint64(kServerSecs));

    // Logout takes the status back to 0, so the next login is a new change of status and gets
    // stamped 3600 seconds after the first.
    user->Logout();
    user->SetStatus(CurrentUser::kLoggedIn);
    QCOMPARE(hubnest->GetLoginTime().toSecsSinceEpoch(), qint64(kServerSecs) + 3600);
    user->Logout();
}

void tst_Hubnest::logoutKeepsSignAndFlashSaleMark()
{
    CurrentUser *user = GetHubnest()->GetCurrentUser();
    user->SetUid(QStringLiteral("店铺账号"));
    user->SetLoginSign(QStringLiteral("sign"));
    user->SetAccessToken("token");
    user->SetModel(3);
    user->SetStatus(CurrentUser::kLoggedIn);
    user->SetSubAccount(false);
    user->SetVenderId(Q_INT64_C(90000000001));
    user->SetShopName(QStringLiteral("橙岭小店"));
    user->SetShopId(Q_INT64_C(80000000002));
    user->SetFlashSaleMark(8);

    // Each field checked for a reset was given a value other than its logged-out one, such as
    // false for the sub-account flag and 3 for the model, so a field that Logout skipped would
    // show.
    user->Logout();

    QCOMPARE(user->GetUid(), QString());
    QCOMPARE(user->GetAccessToken(), QByteArray());
    QCOMPARE(user->GetModel(), -1);
    QCOMPARE(user->GetStatus(), 0);
    QCOMPARE(user->IsSubAccount(), true);
    QCOMPARE(user->GetVenderId(), Q_INT64_C(0));
    QCOMPARE(user->GetShopName(), QString());
    QCOMPARE(user->GetShopId(), Q_INT64_C(0));
    QCOMPARE(user->GetLoginSign(), QStringLiteral("sign"));
    QCOMPARE(user->GetFlashSaleMark(), 8);
}

void tst_Hubnest::containersAreKeptInPlace()
{
    Hubnest *hubnest = GetHubnest();
    // The getter has to return a reference: with a copy, this append and the rename after it would
    // be lost and the size would stay 0.
    hubnest->GetTemplateInfo().append(qMakePair(QStringLiteral("模板一"), QStringLiteral("c-1")));
    hubnest->GetTemplateInfo().first().first = QStringLiteral("改名");
    QCOMPARE(hubnest->GetTemplateInfo().size(), 1);
    QCOMPARE(hubnest->GetTemplateInfo().first().first, QStringLiteral("改名"));

    tag_LOGISTICS_INFO info;
    info.logisticsId = 467;
    info.logisticsName = QStringLiteral("顺丰速运");
    hubnest->GetLogisticsInfo().insert(info.logisticsId, info);
    QCOMPARE(hubnest->GetLogisticsInfo().value(467).logisticsName, info.logisticsName);

    // The containers outlive this test because they belong to the shared object.
    hubnest->GetTemplateInfo().clear();
    hubnest->GetLogisticsInfo().clear();
}

void tst_Hubnest::logisticsRecordTravelsInVariant()
{
    LOGISTICS_INFO info;
    info.logisticsId = 2087;
    info.logisticsName = QStringLiteral("岚港快递");
    info.agreeFlag = true;
    info.isCod = true;
    const QVariant data = QVariant::fromValue(info);
    // Looking up an unregistered name gives 0, so equality shows that the type is registered under
    // exactly this name.
    QCOMPARE(QMetaType::type("LOGISTICS_INFO"), data.userType());
    const LOGISTICS_INFO back = data.value<LOGISTICS_INFO>();
    QCOMPARE(back.logisticsId, 2087);
    QCOMPARE(back.logisticsName, info.logisticsName);
    QVERIFY(back.agreeFlag && back.isCod);
}

void tst_Hubnest::readersSeeWholeValuesWhileWriterSets()
{
    // The writer flips between two complete users; a reader must only ever see
    // one of the two values of each field, never a torn or freed one.
    const QString uids[] = {QStringLiteral("账号甲").repeated(50), QStringLiteral("account-b").repeated(40)};
    // The two values differ in length as well as content (300 and 700 bytes), so a mix of one
    // value's size and the other's bytes matches neither.
    const QByteArray keys[] = {QByteArray(300, 'k'), QByteArray(700, 'K')};
    Hubnest *hubnest = GetHubnest();
    CurrentUser *user = hubnest->GetCurrentUser();
    QAtomicInt stop;
    QAtomicInt torn;

    QThread *writer = QThread::create([&] {
        for (int i = 0; !stop.loadAcquire(); ++i) {
            user->SetUid(uids[i % 2]);
            user->SetAccessToken(keys[i % 2]);
            // Takes the opposite index, so the application key is the 700-byte value while the
            // token is the 300-byte one, and the reverse on the next round.
            hubnest->SetAppKey(keys[(i + 1) % 2]);
            hubnest->SetServerTime(kServerSecs + uint(i % 2));
        }
    });
    std::vector<QThread *> readers;
    for (int r = 0; r < 4; ++r) {
        readers.push_back(QThread::create([&] {
            while (!stop.loadAcquire()) {
                const QString uid = user->GetUid();
                const QByteArray token = user->GetAccessToken();
                const QByteArray appKey = hubnest->GetAppKey();
                const qint64 secs = hubnest->GetServerTime().toSecsSinceEpoch();
                // Fields are judged one by one, since the writer sets them in separate calls and a
                // reader may see the uid of one round with the token of another. Empty values pass
                // because a reader may run before the writer's first round.
                const bool whole = (uid.isEmpty() || uid == uids[0] || uid == uids[1])
                    && (token.isEmpty() || token == keys[0] || token == keys[1])
                    && (appKey.isEmpty() || appKey == keys[0] || appKey == keys[1])
                    && secs >= qint64(kServerSecs) - 1;
                // Counted here and compared on the main thread: a failing QVERIFY would return
                // only from this lambda.
                if (!whole)
                    torn.ref();
            }
        }));
    }
    hubnest->SetServerTime(kServerSecs);
    writer->start();
    for (QThread *reader : readers)
        reader->start();
    QThread::msleep(300);
    stop.storeRelease(1);
    // The threads use this function's locals by reference, so they must have ended before it
    // returns.
    QVERIFY(writer->wait(5000));
    delete writer;
    for (QThread *reader : readers) {
        QVERIFY(reader->wait(5000));
        delete reader;
    }
    QCOMPARE(torn.loadAcquire(), 0);
    user->Logout();
}

QTEST_GUILESS_MAIN(tst_Hubnest)
#include "tst_Hubnest.moc"
