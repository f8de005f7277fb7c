/*
 * Runs WareDeleteFlow against a goods database and a fake marketplace and checks what is left on
 * both sides. A test picks fixture rows of one class, registers them with the marketplace if the
 * delete goes online, builds a DeleteConfirmation, and passes both to DeleteWares, which returns a
 * tally. The outcome is then read from the status column, the recorded delete calls, the signals
 * and the log. The environment is started once and shared; init gives each test a new user with
 * fresh goods and clears the failures and calls left behind.
 */
#include "WarePlugin/commands/DeleteConfirmation.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "WarePlugin/commands/WareDeleteFlow.h"
#include "ware/WareRequestEnv.h"
#include "common/utils/HubnestHelp.h"
#include "support/GoodsFixture.h"
#include "support/LogCapture.h"

#include <QtTest>

#include <numeric>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::GoodsFixture;
using Zentrova::test::LogCapture;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::DeleteConfirmation;
using Zentrova::ware::WareClassStatuses;
using Zentrova::ware::WareDeleteFlow;

namespace {

// The number of goods written by init and also the range RowsOf searches, so a picked row is one
// that exists in the database.
const int kGoods = 39;

// Returns the first goods whose status belongs to the class, possibly fewer than asked for. The
// rows come from the fixture and not from the database, so they still hold the old status after a
// delete and serve as the expected value.
QList<WARE_LIST_STRUCT> RowsOf(WARE_CLASS classType, int count)
{
    QList<WARE_LIST_STRUCT> rows;
    const WareClassStatuses statuses;
    for (int i = 0; i < kGoods && rows.size() < count; ++i) {
        if (statuses.Contains(classType, GoodsFixture::Ware(i).ware_status))
            rows << GoodsFixture::Ware(i);
    }
    return rows;
}

QString Quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The statuses of the class, joined by commas for an SQL IN list.
QString StatusList(WARE_CLASS classType)
{
    QStringList texts;
    for (int status : WareClassStatuses().Statuses(classType))
        texts << QString::number(status);
    return texts.join(QLatin1Char(','));
}

} // namespace

class tst_WareDeleteFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void confirmationPerClass_data();
    void confirmationPerClass();
    void templateQuestionEmptiesTemplateList_data();
    void templateQuestionEmptiesTemplateList();
    void localDelete_data();
    void localDelete();
    void onlineDeleteSkipsRowWithoutWareId();
    void onlineFailureKeepsRow_data();
    void onlineFailureKeepsRow();
    void cancelAfterFirstRowLeavesTheRest_data();
    void cancelAfterFirstRowLeavesTheRest();
    void cancelCutsAHeldDeleteShort();
    void refusedLocalRemovalCountsAsFailure();

private:
    // Gives each row a main picture file and a picture row.
    void AddPictures(const QList<WARE_LIST_STRUCT> &rows);
    int Count(const QString &sql);
    int ClassCount(WARE_CLASS classType);
    int StatusOf(const QString &clientId);
    QList<FakeApiCall> DeleteCalls();
    void PutOnline(const QList<WARE_LIST_STRUCT> &rows);
    // A line of that level and logger holding the text.
    bool Logged(const char *levelAndLogger, const char *text) const;

    // Declared before the environment, so it is constructed first and destroyed last and covers
    // the environment's whole lifetime.
    LogCapture m_log;
    WareRequestEnv m_env;
};

void tst_WareDeleteFlow::initTestCase()
{
    // A failure here makes QtTest skip the tests, which could not work without the log or the
    // environment.
    QVERIFY(m_log.IsValid());
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
}

void tst_WareDeleteFlow::init()
{
    // The user is switched first, so that the goods and the picture folder belong to the new one.
    m_env.Db().UseNewUser();
    QVERIFY(GoodsFixture::Write(kGoods));
    QVERIFY(QDir().mkpath(m_env.Db().ImagesDir()));
    // A stalled or failing delete set by one test would otherwise hit the next one, and its calls
    // would be counted there.
    m_env.Market().ClearFailures();
    m_env.Gateway().ClearCalls();
}

// A target of -1 means that there is no class to move the goods to: they are either deleted for
// good or, for the search result, not deleted at all. A target of 5 is the recycle bin.
void tst_WareDeleteFlow::confirmationPerClass_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("localOnly");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("forGood");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("deletes");

    const QString recycleLocal = QStringLiteral("注意：选中的商品橙岭工作台将其放入本地回收站！");
    QTest::newRow("templates") << 1 << true << QStringLiteral("注意：选中的模板将彻底删除！") << QStringLiteral("模板")
                               << true << -1 << true;
    QTest::newRow("on sale") << 2 << true
                             << QStringLiteral("注意：选中的商品橙岭工作台仅将其放入本地回收站，后台商品不受影响！")
                             << QStringLiteral("商品") << false << 5 << true;
    // The waiting class appears twice because its warning depends on whether the delete is local
    // or also reaches the marketplace.
    QTest::newRow("waiting, local") << 3 << true << recycleLocal << QStringLiteral("商品") << false << 5 << true;
    QTest::newRow("waiting, online") << 3 << false
                                     << QStringLiteral(
                                            "注意：选中的待售商品将从商家后台删除，同时橙岭工作台将其放入本地回收站！")
                                     << QStringLiteral("商品") << false << 5 << true;
    QTest::newRow("local store") << 4 << true << recycleLocal << QStringLiteral("商品") << false << 5 << true;
    QTest::newRow("recycle bin") << 5 << true << QStringLiteral("注意：选中的商品将彻底删除！")
                                 << QStringLiteral("商品") << true << -1 << true;
    QTest::newRow("search result") << 6 << true << QString() << QStringLiteral("商品") << false << -1 << false;
}

void tst_WareDeleteFlow::confirmationPerClass()
{
    QFETCH(int, current);
    QFETCH(bool, localOnly);
    QFETCH(QString, warning);
    QFETCH(QString, word);
    QFETCH(bool, forGood);
    QFETCH(int, target);
    QFETCH(bool, deletes);
    const DeleteConfirmation confirmation = DeleteConfirmation::Build(current, localOnly);
    const QString question = QStringLiteral("您确认要删除选中的%1吗？").arg(word);
    // The warning follows on a second line, and without one the question stands alone.
    QCOMPARE(confirmation.question, warning.isEmpty() ? question : question + "\n" + warning);
    QCOMPARE(confirmation.word, word);
    QCOMPARE(confirmation.forGood, forGood);
    QCOMPARE(int(confirmation.targetClass), target);
    QCOMPARE(confirmation.deletes, deletes);
    // arg replaces numbered markers only, so %v and %m stay in the text for the progress bar,
    // while both places of %1 receive the word.
    QCOMPARE(confirmation.progressFormat, QStringLiteral("完成删除第%v个%1，共%m个%1").arg(word));
    QCOMPARE(confirmation.ProgressLabel(), QStringLiteral("正在删除%1……").arg(word));
    QCOMPARE(confirmation.FinishedFormat(), QStringLiteral("已完成删除%1%p%").arg(word));
}

void tst_WareDeleteFlow::templateQuestionEmptiesTemplateList_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("left");
    QTest::newRow("templates") << 1 << 0;
    QTest::newRow("goods") << 4 << 1;
}

void tst_WareDeleteFlow::templateQuestionEmptiesTemplateList()
{
    QFETCH(int, current);
    QFETCH(int, left);
    // This must be a reference: the assignment has to change the shared list, which Build then
    // empties for templates and leaves alone for goods.
    auto &templates = Zentrova::utils::HubnestHelp::Instance()->GetTemplateInfo();
    templates = {{QStringLiteral("fixture-000010"), QStringLiteral("模板0")}};
    // The result is dropped because the effect on the shared list is what counts.
    DeleteConfirmation::Build(current, true);
    QCOMPARE(Zentrova::utils::HubnestHelp::Instance()->GetTemplateInfo().size(), left);
}

void tst_WareDeleteFlow::localDelete_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("summary");
    const QString goods = QStringLiteral("已完成删除商品，共完成3个，其中成功3个，失败0个");
    QTest::newRow("templates") << 1 << QStringLiteral("已完成删除模板，共完成3个，其中成功3个，失败0个");
    QTest::newRow("on sale") << 2 << goods;
    QTest::newRow("waiting") << 3 << goods;
    QTest::newRow("local store") << 4 << goods;
    QTest::newRow("recycle bin") << 5 << goods;
}

void tst_WareDeleteFlow::localDelete()
{
    QFETCH(int, current);
    QFETCH(QString, summary);
    const QList<WARE_LIST_STRUCT> rows = RowsOf(current, 3);
    // Guards the checks below, which assume three rows.
    QCOMPARE(rows.size(), 3);
    AddPictures(rows);
    const int before = ClassCount(current);
    const int recycled = ClassCount(WARE_CLASS_RECYCLE);
    // Goods can differ in their number of SKU rows, so the counts are taken before the delete and
    // compared per row afterwards.
    QHash<QString, int> skus;
    for (const WARE_LIST_STRUCT &row : rows)
        skus.insert(row.client_id,
                    Count(QStringLiteral("SELECT count(*) FROM ware_sku WHERE client_id=") + Quoted(row.client_id)));
    // Without any SKU rows the later comparison would be 0 with 0 and prove nothing.
    QVERIFY(std::accumulate(skus.cbegin(), skus.cend(), 0) > 0);
    const DeleteConfirmation confirmation = DeleteConfirmation::Build(current, true);
    WareDeleteFlow flow;
    QSignalSpy progress(&flow, &WareDeleteFlow::Progress);
    QSignalSpy removed(&flow, &WareDeleteFlow::WareRemoved);
    const WareDeleteFlow::Tally tally = flow.DeleteWares(rows, confirmation, true);

    QCOMPARE(confirmation.SummaryText(tally.cancelled, tally.processed, tally.successes, tally.failures), summary);
    QCOMPARE(progress.size(), 3);
    QCOMPARE(progress.last().first().toInt(), 3);
    QCOMPARE(removed.size(), 3);
    // The signal comes once per row, in the order of the rows, with the client id and the shop
    // categories.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(removed.at(i), QVariantList({rows.at(i).client_id, rows.at(i).shop_categorys}));
    QCOMPARE(ClassCount(current), before - 3);
    // For the recycle bin itself the line above has already checked the count. Elsewhere it grows
    // by 3, or stays as it was when templates are deleted for good.
    if (current != WARE_CLASS_RECYCLE)
        QCOMPARE(ClassCount(WARE_CLASS_RECYCLE), confirmation.forGood ? recycled : recycled + 3);
    // A local delete sends nothing to the marketplace, even for goods that are on sale.
    QVERIFY(DeleteCalls().isEmpty());
    for (const WARE_LIST_STRUCT &row : rows) {
        const QString where = QStringLiteral(" WHERE client_id=") + Quoted(row.client_id);
        // Goods moved to the recycle bin keep their rows in all four tables; goods deleted for
        // good lose them. With two SKU rows the expected count is 2 * 1 = 2 or 2 * 0 = 0.
        const int kept = confirmation.forGood ? 0 : 1;
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM ware_data") + where), kept);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM ware_ext") + where), kept);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM ware_image") + where), kept);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM ware_sku") + where), skus.value(row.client_id) * kept);
        QCOMPARE(QFile::exists(m_env.Db().ImagesDir() + row.client_id + ".jpg"), !confirmation.forGood);
    }
}

void tst_WareDeleteFlow::onlineDeleteSkipsRowWithoutWareId()
{
    QList<WARE_LIST_STRUCT> rows = RowsOf(WARE_CLASS_FORSALE, 3);
    PutOnline(rows);
    // The id is cleared after PutOnline, so the marketplace knows the goods but the flow has
    // nothing to send. The row must count as a failure without a call, and the third row must
    // still be handled.
    rows[1].ware_id = 0;
    WareDeleteFlow flow;
    const WareDeleteFlow::Tally tally =
        flow.DeleteWares(rows, DeleteConfirmation::Build(WARE_CLASS_FORSALE, false), false);

    QCOMPARE(DeleteConfirmation::Build(WARE_CLASS_FORSALE, false)
                 .SummaryText(tally.cancelled, tally.processed, tally.successes, tally.failures),
             QStringLiteral("已完成删除商品，共完成3个，其中成功2个，失败1个"));
    const QList<FakeApiCall> calls = DeleteCalls();
    QCOMPARE(calls.size(), 2);
    for (int i : {0, 1}) {
        // Calls 0 and 1 belong to rows 0 and 2, since row 1 was skipped.
        const WARE_LIST_STRUCT &row = rows.at(i * 2);
        // The id travels as a JSON string, in quotes; the bytes are compared exactly.
        QCOMPARE(calls.at(i).paramJson, "{\"ware_id\":\"" + QByteArray::number(row.ware_id) + "\"}");
        QCOMPARE(m_env.Market().FindWare(row.ware_id)->status, QStringLiteral("DELETE"));
        QCOMPARE(StatusOf(row.client_id), 2015);
    }
    QCOMPARE(StatusOf(rows.at(1).client_id), int(rows.at(1).ware_status));
    QVERIFY(Logged("WARN ware", "待删除商品包含错误信息！"));
}

void tst_WareDeleteFlow::onlineFailureKeepsRow_data()
{
    QTest::addColumn<bool>("stalled");
    QTest::newRow("error response") << false;
    QTest::newRow("stalled reply") << true;
}

// Whether the marketplace answers with an error or never completes its answer, the row stays where
// it was and counts as a failure.
void tst_WareDeleteFlow::onlineFailureKeepsRow()
{
    QFETCH(bool, stalled);
    const QList<WARE_LIST_STRUCT> rows = RowsOf(WARE_CLASS_FORSALE, 1);
    PutOnline(rows);
    if (stalled)
        m_env.Market().Stall("zeltro.ware.delete");
    else
        m_env.Market().Fail("zeltro.ware.delete", "12000002", QStringLiteral("系统繁忙"));
    WareDeleteFlow flow;
    // Ends the stalled request early; the limit of 5000 ms below shows that the timeout took
    // effect.
    flow.SetRequestTimeout(500);
    QSignalSpy removed(&flow, &WareDeleteFlow::WareRemoved);
    QElapsedTimer timer;
    timer.start();
    const WareDeleteFlow::Tally tally =
        flow.DeleteWares(rows, DeleteConfirmation::Build(WARE_CLASS_FORSALE, false), false);

    QVERIFY(timer.elapsed() < 5000);
    // A failed row counts as processed too.
    QCOMPARE(tally.processed, 1);
    QCOMPARE(tally.successes, 0);
    QCOMPARE(tally.failures, 1);
    QVERIFY(removed.isEmpty());
    QCOMPARE(StatusOf(rows.first().client_id), int(rows.first().ware_status));
    // One call means that the flow does not repeat a failed delete.
    QCOMPARE(DeleteCalls().size(), 1);
    QVERIFY(Logged("WARN ware", "删除在线待售商品失败！"));
}

void tst_WareDeleteFlow::cancelAfterFirstRowLeavesTheRest_data()
{
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("cancel button") << true;
    QTest::newRow("window closed") << false;
}

void tst_WareDeleteFlow::cancelAfterFirstRowLeavesTheRest()
{
    QFETCH(bool, bySignal);
    const QList<WARE_LIST_STRUCT> rows = RowsOf(WARE_CLASS_FORSALE, 3);
    PutOnline(rows);
    WareDeleteFlow flow;
    bool closed = false;
    // The queued connection runs Cancel from the event loop and not inside the signal, so the flow
    // has to process events before it starts the next row.
    if (bySignal)
        connect(&flow, &WareDeleteFlow::WareRemoved, &flow, &WareDeleteFlow::Cancel, Qt::QueuedConnection);
    else
        connect(&flow, &WareDeleteFlow::WareRemoved, &flow, [&closed] { closed = true; });
    // The other way to stop: the flow asks this function, which turns true once the first row has
    // been removed.
    flow.SetStopCheck([&closed] { return closed; });
    const DeleteConfirmation confirmation = DeleteConfirmation::Build(WARE_CLASS_FORSALE, false);
    const WareDeleteFlow::Tally tally = flow.DeleteWares(rows, confirmation, false);

    QVERIFY(tally.cancelled);
    QCOMPARE(confirmation.SummaryText(tally.cancelled, tally.processed, tally.successes, tally.failures),
             QStringLiteral("删除商品已取消，共完成1个，其中成功1个，失败0个"));
    // The first row was finished before the stop, so it counts as a success, and no second request
    // may go out.
    QCOMPARE(DeleteCalls().size(), 1);
    QCOMPARE(StatusOf(rows.at(0).client_id), 2015);
    // The remaining rows are untouched on both sides, in the database and at the marketplace.
    for (int i : {1, 2}) {
        QCOMPARE(StatusOf(rows.at(i).client_id), int(rows.at(i).ware_status));
        QCOMPARE(m_env.Market().FindWare(rows.at(i).ware_id)->status, QStringLiteral("VALID"));
    }
}

// The marketplace never finishes its answer to the first delete.
void tst_WareDeleteFlow::cancelCutsAHeldDeleteShort()
{
    const QList<WARE_LIST_STRUCT> rows = RowsOf(WARE_CLASS_FORSALE, 2);
    PutOnline(rows);
    m_env.Market().Stall("zeltro.ware.delete");
    WareDeleteFlow flow;
    QElapsedTimer sinceCancel;
    QTimer poll;
    // DeleteWares does not return while the answer is held, so the cancel has to come from a timer
    // that fires while the flow waits. It is sent once a delete call has been recorded, and the
    // validity of sinceCancel keeps it from being sent twice.
    connect(&poll, &QTimer::timeout, &flow, [&] {
        if (!sinceCancel.isValid() && !DeleteCalls().isEmpty()) {
            sinceCancel.start();
            flow.Cancel();
        }
    });
    poll.start(10);
    const WareDeleteFlow::Tally tally =
        flow.DeleteWares(rows, DeleteConfirmation::Build(WARE_CLASS_FORSALE, false), false);

    // If the cancel had never been sent, the elapsed time below would mean nothing.
    QVERIFY(sinceCancel.isValid());
    QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
    QVERIFY(tally.cancelled);
    // The row that was cut off counts neither as a success nor as a failure, and the second one is
    // not sent.
    QCOMPARE(tally.successes, 0);
    QCOMPARE(tally.failures, 0);
    QCOMPARE(DeleteCalls().size(), 1);
    for (const WARE_LIST_STRUCT &row : rows)
        QCOMPARE(StatusOf(row.client_id), int(row.ware_status));
}

// The goods database refuses the move into the recycle bin.
void tst_WareDeleteFlow::refusedLocalRemovalCountsAsFailure()
{
    // Moving goods into the recycle bin updates their status in ware_data, so a trigger that
    // aborts updates makes the local step fail. Nothing here drops the trigger; a test added after
    // this one relies on init for a database without it.
    QVERIFY(m_env.Db().ExecStatement(QStringLiteral("Ware"),
                                     QStringLiteral("CREATE TRIGGER refuse_recycle BEFORE UPDATE ON ware_data "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const QList<WARE_LIST_STRUCT> rows = RowsOf(WARE_CLASS_LOCAL, 1);
    WareDeleteFlow flow;
    QSignalSpy removed(&flow, &WareDeleteFlow::WareRemoved);
    const WareDeleteFlow::Tally tally = flow.DeleteWares(rows, DeleteConfirmation::Build(WARE_CLASS_LOCAL, true), true);

    QCOMPARE(tally.processed, 1);
    QCOMPARE(tally.successes, 0);
    QCOMPARE(tally.failures, 1);
    QVERIFY(removed.isEmpty());
    // 2014 is the status the local row had before, so the refused update has left no trace.
    QCOMPARE(StatusOf(rows.first().client_id), 2014);
    QVERIFY(Logged("INFO ware", "删除本地数据库商品失败！"));
}

// A failing QVERIFY returns from this helper only; the calling test is marked as failed but goes
// on.
void tst_WareDeleteFlow::AddPictures(const QList<WARE_LIST_STRUCT> &rows)
{
    for (const WARE_LIST_STRUCT &row : rows) {
        const QString name = row.client_id + ".jpg";
        QFile file(m_env.Db().ImagesDir() + name);
        // The content does not matter, as the tests ask only whether the file exists. The file is
        // closed when it goes out of scope at the end of the loop turn.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("jpeg") == 4);
        // Both texts go into a single arg call, which replaces the markers in one pass, so nothing
        // inside the first text can be taken for a marker.
        QVERIFY(m_env.Db().Exec(
            QStringLiteral("Ware"),
            QStringLiteral("UPDATE ware_data SET logo=%1 WHERE client_id=%2;"
                           "INSERT INTO ware_image (client_id,name,img_url,is_main) VALUES (%2,%1,'',1)")
                .arg(Quoted(name), Quoted(row.client_id))));
    }
}

int tst_WareDeleteFlow::Count(const QString &sql)
{
    // Returns the single value of the query as a number, so StatusOf can read a status through it
    // as well.
    return m_env.Db().Scalar(QStringLiteral("Ware"), sql).toInt();
}

int tst_WareDeleteFlow::ClassCount(WARE_CLASS classType)
{
    // A class is a set of statuses, so its goods are counted by matching the status column.
    return Count(QStringLiteral("SELECT count(*) FROM ware_data WHERE ware_status IN (%1)").arg(StatusList(classType)));
}

// The status as stored now: 2015 once the goods are in the recycle bin.
int tst_WareDeleteFlow::StatusOf(const QString &clientId)
{
    return Count(QStringLiteral("SELECT ware_status FROM ware_data WHERE client_id=") + Quoted(clientId));
}

QList<FakeApiCall> tst_WareDeleteFlow::DeleteCalls()
{
    QList<FakeApiCall> calls;
    for (const FakeApiCall &call : m_env.Gateway().Calls()) {
        // Other methods are left out, so the counts in the tests speak of deletes alone.
        if (call.Method() == "zeltro.ware.delete")
            calls << call;
    }
    return calls;
}

// Makes the rows known to the marketplace under their own ids, so that a delete request finds its
// goods there.
void tst_WareDeleteFlow::PutOnline(const QList<WARE_LIST_STRUCT> &rows)
{
    for (const WARE_LIST_STRUCT &row : rows) {
        FakeMarketplace::Ware ware;
        ware.wareId = row.ware_id;
        ware.cid = row.cid;
        ware.title = row.title;
        m_env.Market().AddWare(ware);
    }
}

bool tst_WareDeleteFlow::Logged(const char *levelAndLogger, const char *text) const
{
    for (const QByteArray &line : m_log.Text().split('\n')) {
        // simplified turns runs of blanks into one, so padding between level and logger does not
        // matter. The text is searched as UTF-8 bytes in the line as written.
        if (line.simplified().startsWith(levelAndLogger) && line.contains(text))
            return true;
    }
    return false;
}

// Timers and requests need an event loop but no display, so a core application is enough.
QTEST_GUILESS_MAIN(tst_WareDeleteFlow)
#include "tst_WareDeleteFlow.moc"
