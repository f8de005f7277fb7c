/*
 * Runs whole order exports, from the chosen orders to the password-protected archive, and checks
 * how a run ends when it completes, is cancelled, fails to pack or meets an order it cannot write.
 * The calls follow one path: Begin(), WriteNext() until it returns false, then Finish(), whose
 * result picks the final text. The database is set up once and not reset between tests, so tests
 * that spoil orders add their own. Archives are opened again with 7z to compare their content with
 * what the run reports.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeInterface.h"
#include "TradePlugin/export/OrderExportRun.h"
#include "support/OrdersFixture.h"
#include "support/SevenZipProgram.h"
#include "support/XlsFixture.h"
#include "trade/TradeDbEnv.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::database::TradeDatabaseMgr;
using Zentrova::database::TradeInterface;
using Zentrova::test::OrdersFixture;
using Zentrova::test::Run7z;
using Zentrova::trade::OrderExportRun;

namespace {

// Among the first ten orders but not among the first three, so only the tests that ask for ten
// meet it.
const qint64 kWithoutGoods = OrdersFixture::OrderId(4);

} // namespace

class tst_OrderExportRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void baseName_data();
    void baseName();
    void sequencePassesOverExistingArchives();
    void wholeRunPacksAProtectedWorkbook();
    void cancelAfterThreeOfTen();
    void failedPackLeavesNothing();
    void failingOrderEndsTheRunAndSaysWhy_data();
    void failingOrderEndsTheRunAndSaysWhy();

private:
    // The order ids in the first column of the archive's workbook.
    QStringList ExportedIds(const QString &archive, const QString &password);
    static QList<qint64> Ids(int count);
    // How many of the first count orders have goods: 9 for 10, but 2 for 2.
    static int WithItems(int count);

    // Declared before m_db, so it is destroyed after the test has let go of its database pointer.
    QScopedPointer<Zentrova::test::TradeDbEnv> m_env;
    QSharedPointer<TradeInterface> m_db;
    QTemporaryDir m_dir;
};

void tst_OrderExportRun::initTestCase()
{
    m_env.reset(new Zentrova::test::TradeDbEnv);
    m_env->UseNewUser();
    // Fetched after UseNewUser(), so that the tests work on the database of the new user.
    m_db = TradeDatabaseMgr::Instance()->GetTradeDb();
    QVERIFY(m_db);
    QVERIFY(OrdersFixture::Write(20));
    // An order without goods, which the export passes over.
    QVERIFY(m_env->Exec(QStringLiteral("DELETE FROM order_item WHERE order_id=%1").arg(kWithoutGoods)));
    QVERIFY(m_env->Exec(QStringLiteral("UPDATE order_data SET items_count=0 WHERE order_id=%1").arg(kWithoutGoods)));
}

QStringList tst_OrderExportRun::ExportedIds(const QString &archive, const QString &password)
{
    // The output folder is named after the archive, which keeps the workbooks of different
    // archives apart.
    return Zentrova::test::PackedWorkbookFirstColumn(
        archive, password, m_dir.filePath(QFileInfo(archive).fileName() + QStringLiteral(".out")));
}

QList<qint64> tst_OrderExportRun::Ids(int count)
{
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids << OrdersFixture::OrderId(i);
    return ids;
}

int tst_OrderExportRun::WithItems(int count)
{
    return Ids(count).contains(kWithoutGoods) ? count - 1 : count;
}

void tst_OrderExportRun::baseName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("base");
    QTest::newRow("zip") << "/d/orders.zip"
                         << "/d/orders";
    // The name need not carry the extension: ".zip" is cut off when it ends the name and is not
    // required.
    QTest::newRow("typed without extension") << "/d/orders"
                                             << "/d/orders";
    // A name shorter than the extension itself must come through unharmed.
    QTest::newRow("short name") << "/d/ab"
                                << "/d/ab";
    QTest::newRow("zip inside") << "/d/a.zip.txt"
                                << "/d/a.zip.txt";
}

void tst_OrderExportRun::baseName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, base);
    QCOMPARE(OrderExportRun::BaseName(chosen), base);
    // The sequence number is padded to four digits and stands between the base name and the
    // extension.
    QCOMPARE(OrderExportRun::ArchivePath(base, 1), base + QStringLiteral(".0001.zip"));
}

void tst_OrderExportRun::sequencePassesOverExistingArchives()
{
    const QString base = m_dir.filePath(QStringLiteral("seq"));
    const int first = OrderExportRun::NextSequence(base);
    // An empty file is enough to occupy a number, since only the name counts.
    QFile existing(OrderExportRun::ArchivePath(base, first));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QCOMPARE(OrderExportRun::NextSequence(base), first + 1);
}

void tst_OrderExportRun::wholeRunPacksAProtectedWorkbook()
{
    const QString chosen = m_dir.filePath(QStringLiteral("orders.zip"));
    OrderExportRun first(m_db.data());
    QVERIFY(first.Begin({0, 2}, Ids(10), chosen));
    while (first.WriteNext()) {
    }
    QCOMPARE(first.Finish(), OrderExportRun::Done);
    QCOMPARE(first.Written(), WithItems(10));
    // Guards the test itself: if the order without goods were not among the ten, nothing would be
    // passed over.
    QVERIFY(WithItems(10) < 10);
    // The order without goods is passed over, yet the text names every order handed in.
    QCOMPARE(first.FinalText(OrderExportRun::Done), QStringLiteral("完成导出10个订单"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{6}$")).match(first.Password()).hasMatch());
    const QString archive = first.ArchivePath();
    QVERIFY(archive.startsWith(m_dir.filePath(QStringLiteral("orders."))));
    QString listing;
    // The password has to follow -p without a space, as 7z takes both as one argument.
    QCOMPARE(Run7z({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p") + first.Password(), archive},
                   &listing),
             0);
    // The technical listing also has a Path line for the archive, but that one ends in .zip, so
    // the single match is the workbook.
    QCOMPARE(listing.count(QRegularExpression(QStringLiteral("\nPath = .*\\.xls"))), 1);
    QVERIFY(listing.contains(QStringLiteral("7zAES")));
    QCOMPARE(ExportedIds(archive, first.Password()).size(), WithItems(10));
    // 7z returns a code other than 0 when the content cannot be decrypted with the given password.
    QVERIFY(Run7z({QStringLiteral("t"), QStringLiteral("-pwrong1"), archive}) != 0);

    OrderExportRun second(m_db.data());
    QVERIFY(second.Begin({0}, Ids(2), chosen));
    while (second.WriteNext()) {
    }
    QCOMPARE(second.Finish(), OrderExportRun::Done);
    // Choosing the same name again gives the next number, so the second run writes beside the
    // first archive and does not replace it.
    QCOMPARE(second.IdentityNumber().toInt(), first.IdentityNumber().toInt() + 1);
    QCOMPARE(second.ArchivePath(),
             OrderExportRun::ArchivePath(m_dir.filePath(QStringLiteral("orders")), second.IdentityNumber().toInt()));
    QVERIFY(QFileInfo::exists(archive));
}

void tst_OrderExportRun::cancelAfterThreeOfTen()
{
    OrderExportRun run(m_db.data());
    QVERIFY(run.Begin({0, 3}, Ids(10), m_dir.filePath(QStringLiteral("cancel.zip"))));
    // The first three orders all have goods, so each call raises Written() by one and the loop
    // stops at exactly three.
    while (run.Written() < 3)
        QVERIFY(run.WriteNext());
    run.Cancel();
    QVERIFY(!run.WriteNext());
    // Cancelling does not discard the work: Finish() still packs the three orders, under a
    // password as usual.
    QCOMPARE(run.Finish(), OrderExportRun::Cancelled);
    // The unfinished count is taken from the ten orders handed in, so 10 - 3 = 7 includes the
    // order without goods.
    QCOMPARE(run.FinalText(OrderExportRun::Cancelled),
             QStringLiteral("导出订单被取消，完成导出了3个订单,未完成7个订单"));
    const QStringList exported = ExportedIds(run.ArchivePath(), run.Password());
    QCOMPARE(exported.size(), 3);
    QCOMPARE(run.UsageText(), QStringLiteral("导出了3个订单，订单号：") + exported.join(QLatin1Char(';')));
}

void tst_OrderExportRun::failedPackLeavesNothing()
{
    QFile file(m_dir.filePath(QStringLiteral("plain")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Begin() and the writing succeed even though the target cannot exist; the error appears only
    // when Finish() packs.
    OrderExportRun run(m_db.data());
    // A folder that cannot be made: its parent is a file.
    QVERIFY(run.Begin({0}, Ids(3), file.fileName() + QStringLiteral("/orders.zip")));
    while (run.WriteNext()) {
    }
    // Taken just before Finish() and compared afterwards: a failed pack must not use up a number.
    const int sequence = OrderExportRun::NextSequence(m_dir.filePath(QStringLiteral("never")));
    QCOMPARE(run.Finish(), OrderExportRun::Failed);
    // Without an archive there is no password to pass on.
    QVERIFY(run.Password().isEmpty());
    QVERIFY(!QFileInfo::exists(run.ArchivePath()));
    QCOMPARE(run.FinalText(OrderExportRun::Failed), QStringLiteral("导出订单失败，未能生成加密压缩文件"));
    QCOMPARE(OrderExportRun::NextSequence(m_dir.filePath(QStringLiteral("never"))), sequence);
}

// Each row has its own range of orders, 30 to 35 and 100 to 169, away from the twenty of
// initTestCase(). The column "failing" is the position within that range, and the braces in the
// statements are filled in by the test.
void tst_OrderExportRun::failingOrderEndsTheRunAndSaysWhy_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("failing");
    QTest::addColumn<QStringList>("spoil");
    QTest::addColumn<QString>("reason");
    // The order at position 2 is removed after its id was collected, so two orders are written and
    // four are left.
    QTest::newRow("deleted after ticking")
        << 30 << 6 << 2 << QStringList{"DELETE FROM order_data WHERE order_id={failing}"} << "已不在本地订单库中";
    // A thousand lines each: 65 orders fill rows 1 to 65 000, the next passes the last.
    QTest::newRow("past the sheet's last row")
        << 100 << 70 << 65
        << QStringList{"DELETE FROM order_item WHERE order_id BETWEEN {first} AND {last}",
                       "INSERT INTO order_item(order_id,sku_id,sku_name,qx_price,item_total) "
                       "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k+1 FROM n WHERE k<1000) "
                       "SELECT o.order_id,k,'行',100,1 FROM order_data o,n WHERE o.order_id BETWEEN {first} AND {last}"}
        << "超出表格的最大行数65536";
}

// An order read or written in vain ends the run, which says which, why and
// how many were written; those before it are packed and protected as a
// cancelled run's are.
void tst_OrderExportRun::failingOrderEndsTheRunAndSaysWhy()
{
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(int, failing);
    QFETCH(QStringList, spoil);
    QFETCH(QString, reason);
    QList<QSharedPointer<Zentrova::utils::entity::OrderDataEntity>> orders;
    QList<qint64> ids;
    for (int i = first; i < first + count; ++i) {
        orders << OrdersFixture::Order(i);
        ids << OrdersFixture::OrderId(i);
    }
    QVERIFY(OrdersFixture::Write(orders));
    // A copy, because replace() changes the string in place. Placeholders that a statement does
    // not contain are simply not found.
    for (QString statement : spoil) {
        statement.replace(QStringLiteral("{failing}"), QString::number(ids.at(failing)))
            .replace(QStringLiteral("{first}"), QString::number(ids.first()))
            .replace(QStringLiteral("{last}"), QString::number(ids.last()));
        QVERIFY(m_env->Exec(statement));
    }
    const QString base = m_dir.filePath(QStringLiteral("early%1").arg(first));
    OrderExportRun run(m_db.data());
    QVERIFY(run.Begin({0}, ids, base + QStringLiteral(".zip")));
    while (run.WriteNext()) {
    }
    QCOMPARE(run.Finish(), OrderExportRun::Stopped);
    // The position of the failing order is also the number written before it. The second row gives
    // 65 written and 70 - 65 = 5 unfinished, the failing order included.
    QCOMPARE(run.FinalText(OrderExportRun::Stopped),
             QStringLiteral("导出订单中断：订单%1%2，完成导出了%3个订单,未完成%4个订单")
                 .arg(QString::number(ids.at(failing)), reason, QString::number(failing),
                      QString::number(count - failing)));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{6}$")).match(run.Password()).hasMatch());
    QStringList written;
    // Only the orders ahead of the failing one are expected, in the order in which they were
    // handed in.
    for (qint64 id : ids.mid(0, failing))
        written << QString::number(id);
    QCOMPARE(ExportedIds(run.ArchivePath(), run.Password()), written);
    // A stopped run leaves an archive and so uses up its number, unlike a run whose packing
    // failed.
    QCOMPARE(OrderExportRun::NextSequence(base), run.IdentityNumber().toInt() + 1);
}

QTEST_GUILESS_MAIN(tst_OrderExportRun)
#include "tst_OrderExportRun.moc"
