/*
 * Checks the thread that counts the goods of each class-tree item and reports every count by
 * signal. A test lets a pass run to its end while a QSignalSpy records the reports, then compares
 * their keys, order included, with a pass worked out here. Before each test, init switches to a
 * new user, writes the goods and reloads the seller categories, which RunPass hands to the thread
 * before starting it. Stops are tried before the start, between classes and while a condition is
 * being built.
 */
#include "ware/ClassTreeFixture.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "WarePlugin/query/WareCountThread.h"
#include "support/WareDbEnv.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::ClassTreeFixture;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::WareClassStatuses;
using Zentrova::ware::WareCountThread;

namespace {

// (class, parent marker, id marker) -> count
using Report = std::tuple<int, qint64, qint64>;

// Keeps the order of the reports and leaves out the count, which is the fourth argument.
QList<Report> KeysOf(const QSignalSpy &spy)
{
    QList<Report> keys;
    for (const QList<QVariant> &args : spy)
        keys << Report(args.at(0).toInt(), args.at(1).toLongLong(), args.at(2).toLongLong());
    return keys;
}

// Lays down the expected order: the class itself, then for classes 2 and 3 the ungrouped item,
// then the seller categories in fixture order. Without categories that makes eight reports, six
// classes and two ungrouped items.
QList<Report> FullPass(bool withSellerCats)
{
    QList<Report> keys;
    for (int classType = 1; classType <= 6; ++classType) {
        keys << Report(classType, -1, -1);
        if (classType != 2 && classType != 3)
            continue;
        keys << Report(classType, 0, 0);
        if (!withSellerCats)
            continue;
        for (const Zentrova::test::CategoryFixture::SellerCat &cat : ClassTreeFixture::SellerCats())
            keys << Report(classType, cat.parentId, cat.cid);
    }
    return keys;
}

// Says stop from its n-th question on.
class StopAtQuestion : public WareCountThread
{
public:
    explicit StopAtQuestion(int n) : WareCountThread(WareClassStatuses(), nullptr, false), m_n(n) {}

protected:
    // The counter goes up before the comparison, so with n = 4 the first three questions are
    // answered by the base class and the fourth and later ones with true.
    bool StopRequested() override { return ++m_asked >= m_n || WareCountThread::StopRequested(); }

private:
    const int m_n;
    int m_asked = 0;
};

} // namespace

class tst_WareCountThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void passReportsTheCountOfEveryItem();
    void withoutSellerCategoriesOnlyClassesAndUngroupedAreCounted();
    void stopBetweenClassesEndsThePass();
    void stopWhileAConditionIsBuiltReportsNothingForThatClass();
    void passAfterAStoppedOneRunsToTheEnd();
    void skippedSearchClassIsNotReported();

private:
    void RunPass(WareCountThread &thread);

    QScopedPointer<WareDbEnv> m_env;
};

void tst_WareCountThread::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_WareCountThread::init()
{
    m_env->UseNewUser();
    // The one test without seller categories is picked out by its function name, so renaming it
    // means changing this text as well.
    QVERIFY(ClassTreeFixture::Write(QTest::currentTestFunction()
                                    != QByteArray("withoutSellerCategoriesOnlyClassesAndUngroupedAreCounted")));
    // The loader is a single instance shared by the tests, so it is reloaded after the write to
    // pick up the new user's categories.
    CatsLoader::Instance()->ReloadSellerCats();
}

void tst_WareCountThread::RunPass(WareCountThread &thread)
{
    bool ok = false;
    thread.SetSellerCats(CatsLoader::Instance()->GetSellerCats(ok));
    thread.start();
    // The spy records over a direct connection, in the thread that emits. Once wait returns, the
    // reports of the pass are all there, with no event loop needed.
    QVERIFY(thread.wait(30000));
}

void tst_WareCountThread::passReportsTheCountOfEveryItem()
{
    WareCountThread thread(WareClassStatuses(), nullptr, false);
    QSignalSpy spy(&thread, &WareCountThread::classificationCountSignal);
    RunPass(thread);
    QCOMPARE(KeysOf(spy), FullPass(true));
    for (const QList<QVariant> &args : spy) {
        const Report key(args.at(0).toInt(), args.at(1).toLongLong(), args.at(2).toLongLong());
        const QString sql = ClassTreeFixture::CountStatement(std::get<0>(key), std::get<1>(key), std::get<2>(key));
        // Class 6 is expected to report 0 whatever its count statement would give; the other items
        // are checked against a separate count in the database.
        const int expected = std::get<0>(key) == 6 ? 0 : m_env->Scalar("Ware", sql).toInt();
        QVERIFY2(args.at(3).toInt() == expected, qPrintable(QStringLiteral("%1 for %2").arg(args.at(3).toInt()).arg(sql)));
    }
    QVERIFY(KeysOf(spy).contains(Report(2, 0, ClassTreeFixture::BigCid)));
}

void tst_WareCountThread::withoutSellerCategoriesOnlyClassesAndUngroupedAreCounted()
{
    WareCountThread thread(WareClassStatuses(), nullptr, false);
    QSignalSpy spy(&thread, &WareCountThread::classificationCountSignal);
    RunPass(thread);
    QCOMPARE(KeysOf(spy), FullPass(false));
}

void tst_WareCountThread::stopBetweenClassesEndsThePass()
{
    WareCountThread thread(WareClassStatuses(), nullptr, false);
    QSignalSpy spy(&thread, &WareCountThread::classificationCountSignal);
    // The direct connection sets the stop inside the emit, before the pass can go on to class 2. A
    // queued call would have to wait for the test thread, which is blocked in wait.
    connect(&thread, &WareCountThread::classificationCountSignal, &thread, [&] { thread.SetStop(true); },
            Qt::DirectConnection);
    RunPass(thread);
    QCOMPARE(KeysOf(spy), QList<Report>({Report(1, -1, -1)}));
}

// Questions: before class 1, its one status, before class 2, its first status.
void tst_WareCountThread::stopWhileAConditionIsBuiltReportsNothingForThatClass()
{
    // The fourth question falls at class 2's first status, when class 1 is already reported. Class
    // 2 must then be missing altogether, not reported with a count over part of its statuses.
    StopAtQuestion thread(4);
    QSignalSpy spy(&thread, &WareCountThread::classificationCountSignal);
    RunPass(thread);
    QCOMPARE(KeysOf(spy), QList<Report>({Report(1, -1, -1)}));
}

void tst_WareCountThread::passAfterAStoppedOneRunsToTheEnd()
{
    WareCountThread thread(WareClassStatuses(), nullptr, false);
    // A stop set before the start holds: starting the thread does not clear it, so the pass
    // reports nothing until SetStop(false). The spy is still empty then, and the last comparison
    // covers the second pass alone.
    thread.SetStop(true);
    QSignalSpy spy(&thread, &WareCountThread::classificationCountSignal);
    RunPass(thread);
    QCOMPARE(spy.count(), 0);
    thread.SetStop(false);
    RunPass(thread);
    QCOMPARE(KeysOf(spy), FullPass(true));
}

void tst_WareCountThread::skippedSearchClassIsNotReported()
{
    WareCountThread thread(WareClassStatuses(), nullptr, true);
    QSignalSpy spy(&thread, &WareCountThread::classificationCountSignal);
    RunPass(thread);
    QList<Report> expected = FullPass(true);
    // Only the class 6 report drops out; the rest keep their order.
    expected.removeAll(Report(6, -1, -1));
    QCOMPARE(KeysOf(spy), expected);
}

QTEST_GUILESS_MAIN(tst_WareCountThread)
#include "tst_WareCountThread.moc"
