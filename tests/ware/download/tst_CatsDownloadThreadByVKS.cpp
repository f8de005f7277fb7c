/*
 * Runs a category download thread against a fake marketplace and checks what reaches the Category
 * and Ware databases. Before each test, init() switches to a new database user and sets up the
 * same tree of four categories; a test may then spoil one thing, such as a request, an insert or
 * the run itself, before it starts the thread. Results are read from the thread's success flag and
 * error text, from the stored rows and from the calls the gateway has noted. The gateway answers
 * in the test's own thread, so a test has to keep its event loop turning while a walk waits for a
 * reply.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/download/CatsDownloadThreadByVKS.h"
#include "ware/WareRequestEnv.h"

#include <QtTest>

#include <atomic>
#include <thread>

using Zentrova::test::FakeMarketplace;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::CatsDownloadThreadByVKS;
using Zentrova::ware::database::WareDBMgr;

namespace {

const QByteArray kCatsMethod("zeltro.warecats.get");
const QByteArray kAttributeMethod("zeltro.ware.get.attribute");
const QByteArray kValueMethod("zeltro.ware.get.attvalue");
const QByteArray kGroupsMethod("zeltro.ware.groups.get");
const QByteArray kSellerCatsMethod("zeltro.sellercats.get");

} // namespace

class tst_CatsDownloadThreadByVKS : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void walkStoresTheTree();
    void emptyCategoryListSucceeds();
    void failingRequestEndsTheRun_data();
    void failingRequestEndsTheRun();
    void refusedStoreEndsTheRun_data();
    void refusedStoreEndsTheRun();
    void stopLetsTheValueRequestFinish();
    void reuseAfterStopAndWaitStartsClean();
    void abortedBeforeItsFirstRequestAsksNothing();

private:
    // Runs one walk; the progress values in order.
    QList<int> Run(CatsDownloadThreadByVKS &thread);
    // db names the database to read, "Category" or "Ware"; the overload below counts the rows of a
    // whole table and reads Category only.
    qint64 Count(const QString &db, const QString &statement);
    qint64 Count(const char *table);

    WareRequestEnv m_env;
};

void tst_CatsDownloadThreadByVKS::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
}

// Two inner categories over two leaves: one with an ordinary and a sale
// attribute, one without attributes but with a group.
void tst_CatsDownloadThreadByVKS::init()
{
    // Has to come before CreateTables, so that the tables are made for the new user.
    // refusedStoreEndsTheRun relies on this as well: each of its rows creates a trigger of the
    // same name, which SQLite refuses a second time in one database.
    m_env.Db().UseNewUser();
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    // The gateway is shared by all tests, so the call counts checked later hold only if they start
    // from zero here.
    m_env.Gateway().ClearCalls();
    FakeMarketplace &market = m_env.Market();
    market.ClearFailures();
    market.ClearCategories();
    market.AddCategory(10, 0, QStringLiteral("服饰"));
    market.AddCategory(11, 10, QStringLiteral("女装"));
    market.AddCategory(12, 11, QStringLiteral("连衣裙"));
    market.AddCategory(13, 11, QStringLiteral("半身裙"));
    market.AddGroup(5, 12, QStringLiteral("基本"));
    market.AddGroup(6, 13, QStringLiteral("其他"));
    // Attribute 1201 names group 5, which was added to category 12 above. With the one value of
    // 1202 there are three values in all, the three rows expected in ware_category_attribute.
    market.AddAttribute({1201, 12, QStringLiteral("材质"), false, 5,
                         {{1, QStringLiteral("棉")}, {2, QStringLiteral("麻")}}, QString()});
    market.AddAttribute({1202, 12, QStringLiteral("颜色"), true, 0, {{3, QStringLiteral("红")}}, QString()});
    market.RemoveSellerCategories();
    market.AddSellerCategory(50, 0, QStringLiteral("店内新品"));
}

QList<int> tst_CatsDownloadThreadByVKS::Run(CatsDownloadThreadByVKS &thread)
{
    QList<int> values;
    QMutex mutex;
    // The direct connection runs the lambda in the walking thread at the moment of the signal, so
    // no value is still queued when the walk ends. That is why the list needs the mutex.
    connect(
        &thread, &CatsDownloadThreadByVKS::SetValue, &thread,
        [&](const int &value) {
            QMutexLocker lock(&mutex);
            values << value;
        },
        Qt::DirectConnection);
    QSignalSpy finished(&thread, &QThread::finished);
    thread.start();
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns a list.
    if (!finished.wait(30000))
        qWarning("walk did not finish");
    // The lambda refers to locals of this call. A test may run the same thread again, so the
    // connection must be gone before they are.
    disconnect(&thread, &CatsDownloadThreadByVKS::SetValue, &thread, nullptr);
    QMutexLocker lock(&mutex);
    return values;
}

qint64 tst_CatsDownloadThreadByVKS::Count(const QString &db, const QString &statement)
{
    return m_env.Db().Scalar(db, statement).toLongLong();
}

qint64 tst_CatsDownloadThreadByVKS::Count(const char *table)
{
    return Count(QStringLiteral("Category"), QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
}

void tst_CatsDownloadThreadByVKS::walkStoresTheTree()
{
    CatsDownloadThreadByVKS thread;
    const QList<int> values = Run(thread);
    QVERIFY2(thread.IsSuccess(), qPrintable(thread.GetErrorText()));
    // Four categories share the range up to 98: 24.5, 49, 73.5 and 98, cut to whole numbers. 100
    // follows only when the shop categories are done too.
    QCOMPARE(values, (QList<int>{24, 49, 73, 98, 100}));
    QCOMPARE(Count("vender_shop_category"), qint64(4));
    // 10 is the parent of 11 and 11 the parent of 12, so the leaf is on the third level.
    QCOMPARE(Count(QStringLiteral("Category"), QStringLiteral("select lev from vender_shop_category where id=12")), 3);
    QCOMPARE(Count("ware_category"), qint64(2));
    QCOMPARE(Count("ware_category_attribute"), qint64(3));
    QCOMPARE(Count(QStringLiteral("Category"),
                   QStringLiteral("select count(*) from ware_attribute_groups where cid=13 and group_id=6")),
             1);
    QCOMPARE(Count(QStringLiteral("Ware"), QStringLiteral("select count(*) from seller_category")), 1);
    // Inner categories ask for nothing; a leaf for its attributes, each
    // attribute's values and its groups.
    QCOMPARE(m_env.Gateway().CallsOf(kAttributeMethod).size(), 2);
    // One request for each of 1201 and 1202, both under leaf 12; leaf 13 has no attribute to ask
    // values for.
    QCOMPARE(m_env.Gateway().CallsOf(kValueMethod).size(), 2);
    QCOMPARE(m_env.Gateway().CallsOf(kGroupsMethod).size(), 2);
}

void tst_CatsDownloadThreadByVKS::emptyCategoryListSucceeds()
{
    m_env.Market().ClearCategories();
    CatsDownloadThreadByVKS thread;
    const QList<int> values = Run(thread);
    QVERIFY(thread.IsSuccess());
    // Without categories there are no steps in between, so 100 is the sole value. The shop
    // categories are still fetched, as the last check shows.
    QCOMPARE(values, QList<int>{100});
    QCOMPARE(Count("vender_shop_category"), qint64(0));
    QCOMPARE(Count(QStringLiteral("Ware"), QStringLiteral("select count(*) from seller_category")), 1);
}

void tst_CatsDownloadThreadByVKS::failingRequestEndsTheRun_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("attributes");
    QTest::newRow("category list") << kCatsMethod << qint64(0) << qint64(0);
    // The inner categories 10 and 11 are stored by then; leaf 12 fails and leaves no row.
    QTest::newRow("attributes") << kAttributeMethod << qint64(2) << qint64(0);
    QTest::newRow("values") << kValueMethod << qint64(2) << qint64(0);
    // The attributes and values of leaf 12 have already arrived here, yet none may be stored: a
    // leaf is written only when its groups are in as well.
    QTest::newRow("groups") << kGroupsMethod << qint64(2) << qint64(0);
    // The whole tree is stored before this request, so all four categories and both attributes
    // stay.
    QTest::newRow("seller categories") << kSellerCatsMethod << qint64(4) << qint64(2);
}

// The categories stored before the failure stay; the shop categories are
// refreshed only after a good walk.
void tst_CatsDownloadThreadByVKS::failingRequestEndsTheRun()
{
    QFETCH(QByteArray, method);
    QFETCH(qint64, stored);
    QFETCH(qint64, attributes);
    m_env.Market().Fail(method, "500", QStringLiteral("服务繁忙"));
    CatsDownloadThreadByVKS thread;
    const QList<int> values = Run(thread);
    QVERIFY(!thread.IsSuccess());
    QCOMPARE(thread.GetErrorText(), QStringLiteral("服务繁忙"));
    QVERIFY(!values.contains(100));
    QCOMPARE(Count("vender_shop_category"), stored);
    QCOMPARE(Count("ware_category"), attributes);
    QCOMPARE(Count(QStringLiteral("Ware"), QStringLiteral("select count(*) from seller_category")), 0);
    // When the shop category request itself fails, exactly one call also shows that it is not
    // tried again.
    QCOMPARE(m_env.Gateway().CallsOf(kSellerCatsMethod).size(), method == kSellerCatsMethod ? 1 : 0);
}

void tst_CatsDownloadThreadByVKS::refusedStoreEndsTheRun_data()
{
    QTest::addColumn<int>("refused");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("attributes");
    QTest::newRow("inner category") << 11 << qint64(1) << qint64(0);
    // 10, 11 and 12 come before 13, and the two attributes are those of leaf 12.
    QTest::newRow("leaf") << 13 << qint64(3) << qint64(2);
}

void tst_CatsDownloadThreadByVKS::refusedStoreEndsTheRun()
{
    QFETCH(int, refused);
    QFETCH(qint64, stored);
    QFETCH(qint64, attributes);
    // The trigger makes SQLite refuse the insert of just one category, so a storing error can be
    // placed at a chosen point of the walk.
    QVERIFY(m_env.Db().ExecStatement(
        QStringLiteral("Category"),
        QStringLiteral("create trigger refuse_one before insert on vender_shop_category when new.id = %1 "
                       "begin select raise(abort, 'refused'); end")
            .arg(refused)));
    CatsDownloadThreadByVKS thread;
    const QList<int> values = Run(thread);
    QVERIFY(!thread.IsSuccess());
    QCOMPARE(thread.GetErrorText(), QStringLiteral("类目保存失败"));
    QVERIFY(!values.contains(100));
    QCOMPARE(Count("vender_shop_category"), stored);
    QCOMPARE(Count("ware_category"), attributes);
    // Only group 5 of leaf 12 may be there; group 6 must not remain without its refused leaf 13.
    QCOMPARE(Count("ware_attribute_groups"), qint64(attributes > 0 ? 1 : 0));
}

// Stopped while the first leaf's first value request is on the wire: that
// request ends normally, the next attribute is never asked for.
void tst_CatsDownloadThreadByVKS::stopLetsTheValueRequestFinish()
{
    m_env.Market().Delay(kValueMethod, 500);
    CatsDownloadThreadByVKS thread;
    QList<int> values;
    // Unlike in Run(), the signal crosses threads through the queue and the lambda runs in this
    // thread, so the list needs no mutex.
    connect(&thread, &CatsDownloadThreadByVKS::SetValue, &thread, [&](const int &value) { values << value; });
    QSignalSpy finished(&thread, &QThread::finished);
    thread.start();
    QVERIFY(QTest::qWaitFor([this] { return !m_env.Gateway().CallsOf(kValueMethod).isEmpty(); }, 10000));
    thread.Stop(true);
    // The delayed reply needs this thread's event loop, which turns again in this wait.
    QVERIFY(finished.wait(10000));
    // Delivers progress values that are still queued when the thread has finished.
    QCoreApplication::processEvents();
    QVERIFY(!thread.IsSuccess());
    QVERIFY(thread.GetErrorText().isEmpty());
    // Only 10 and 11 were completed: 24 and 49 are their steps, and leaf 12 leaves neither a step
    // nor a row.
    QCOMPARE(values, (QList<int>{24, 49}));
    QCOMPARE(m_env.Gateway().CallsOf(kValueMethod).size(), 1);
    QCOMPARE(m_env.Gateway().CallsOf(kGroupsMethod).size(), 0);
    QCOMPARE(Count("vender_shop_category"), qint64(2));
    QCOMPARE(Count("ware_category"), qint64(0));
}

void tst_CatsDownloadThreadByVKS::reuseAfterStopAndWaitStartsClean()
{
    CatsDownloadThreadByVKS thread;
    m_env.Market().Fail(kGroupsMethod, "500", QStringLiteral("服务繁忙"));
    Run(thread);
    QVERIFY(!thread.GetErrorText().isEmpty());
    m_env.Market().ClearFailures();
    // Waits for a run it ends in the middle of a leaf. The fake gateway
    // answers in this thread, so the wait happens in another one.
    m_env.Market().Delay(kValueMethod, 300);
    // Called while nothing runs: it must return at once and must not make the next start count as
    // stopped.
    thread.StopAndWait();
    thread.start();
    QVERIFY(QTest::qWaitFor([this] { return !m_env.Gateway().CallsOf(kValueMethod).isEmpty(); }, 10000));
    std::atomic<bool> waited(false);
    std::thread owner([&] {
        thread.StopAndWait();
        waited = true;
    });
    const bool ended = QTest::qWaitFor([&] { return waited.load(); }, 10000);
    // Joined before the result is checked, because a failing QVERIFY leaves the function and
    // destroying a joinable std::thread ends the program.
    owner.join();
    QVERIFY(ended);
    QVERIFY(thread.isFinished());
    // StopAndWait leaves the object as good as new, with success set and no error text, whereas
    // after Stop(true) IsSuccess is false.
    QVERIFY(thread.IsSuccess());
    QVERIFY(thread.GetErrorText().isEmpty());
    m_env.Market().ClearFailures();
    const QList<int> values = Run(thread);
    QVERIFY2(thread.IsSuccess(), qPrintable(thread.GetErrorText()));
    QCOMPARE(values.last(), 100);
    // Rows 10 and 11 are left from the failed first run; the counts must still be those of a
    // single walk.
    QCOMPARE(Count("ware_category"), qint64(2));
    QCOMPARE(Count("ware_category_attribute"), qint64(3));
}

// A window closed as the walk starts aborts it before its exchange exists:
// the walk must not then send its first request and wait out its time-out.
void tst_CatsDownloadThreadByVKS::abortedBeforeItsFirstRequestAsksNothing()
{
    CatsDownloadThreadByVKS thread;
    // An abort given before the start has to hold through it, unlike the StopAndWait before a
    // start in the test above.
    thread.Abort();
    Run(thread);
    QVERIFY(!thread.IsSuccess());
    QVERIFY(m_env.Gateway().CallsOf(kCatsMethod).isEmpty());
}

// Supplies a QCoreApplication, whose event loop the queued signals and the waits need, without a
// display.
QTEST_GUILESS_MAIN(tst_CatsDownloadThreadByVKS)
#include "tst_CatsDownloadThreadByVKS.moc"
