/*
 * Checks the batch edit menu's entries for each merchant model and the usage record sent when a
 * batch edit is counted. Each entry is flattened to one line of text, so a whole menu is compared
 * as a list, order and separators included. The counting test runs against a fake service server
 * that the setup slot starts and gives an answer for the statistics call.
 */
#include "WarePlugin/BatchEditer/BatchEditMenu.h"
#include "ware/WareRequestEnv.h"

#include <QtTest>

using Zentrova::test::WareRequestEnv;
using Zentrova::ware::BatchEditMenu;

namespace {

// "text:type:kind" per entry, "-" for a separator.
QStringList Described(const QList<BatchEditMenu::Entry> &entries)
{
    QStringList lines;
    for (const BatchEditMenu::Entry &entry : entries) {
        // For example, an entry with text 库存, type 8 and kind 0 becomes "库存:8:0".
        lines << (entry.IsSeparator()
                      ? QStringLiteral("-")
                      : QStringLiteral("%1:%2:%3").arg(entry.text).arg(entry.batchEditType).arg(entry.importKind));
    }
    return lines;
}

// Import entries carry type -1 and a kind of their own; the edit entries here have kind 0.
const QStringList kHead{
    "商品名称:0:0", "广告语:1:0",      "包装清单:2:0", "售后服务:3:0", "商品描述:9:0",   "店内分类:7:0", "-",
    "岚港价:4:0",   "导入岚港价:-1:8", "市场价:6:0",   "成本价:5:0",   "尺寸及重量:10:0"};
// Left out as a block for model 1, its leading separator included.
const QStringList kStock{"-", "库存:8:0", "导入库存:-1:7"};
const QStringList kTail{"导入图书规格参数:-1:9", "导入音像规格参数:-1:10", "导入商品货号:-1:6"};

} // namespace

class tst_BatchEditMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entriesPerMerchantModel_data();
    void entriesPerMerchantModel();
    void batchEditIsCounted();

private:
    WareRequestEnv m_env;
};

void tst_BatchEditMenu::initTestCase()
{
    QVERIFY(m_env.Start());
    m_env.Network().ServiceServer().On("zentrova.log.statistics", Zentrova::test::FakeApiReply::Json("{}"));
}

void tst_BatchEditMenu::entriesPerMerchantModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("model 1 keeps no stock") << 1 << kHead + kTail;
    QTest::newRow("model 0") << 0 << kHead + kStock + kTail;
    QTest::newRow("model 2") << 2 << kHead + kStock + kTail;
    // With -1 as the model the menu still offers the stock entries; only model 1 goes without
    // them.
    QTest::newRow("no record handed over") << -1 << kHead + kStock + kTail;
}

void tst_BatchEditMenu::entriesPerMerchantModel()
{
    QFETCH(int, model);
    QFETCH(QStringList, entries);
    QCOMPARE(Described(BatchEditMenu::Entries(model)), entries);
}

void tst_BatchEditMenu::batchEditIsCounted()
{
    auto &server = m_env.Network().ServiceServer();
    // Clears earlier calls, so the first one read below is the one this test causes.
    server.ClearCalls();
    BatchEditMenu::CountBatchEdit();
    // The request arrives asynchronously, so the test waits for it before reading the calls.
    QVERIFY(server.WaitForCalls(1));
    const QVariantList items = server.Calls().first().ParamJsonObject().value(QStringLiteral("logStatistics")).toList();
    QCOMPARE(items.size(), 1);
    const QVariantMap item = items.first().toMap();
    QCOMPARE(item.value(QStringLiteral("categoryId")).toInt(), 1);
    QCOMPARE(item.value(QStringLiteral("operationId")).toInt(), 208003);
    QCOMPARE(item.value(QStringLiteral("times")).toInt(), 1);
    QCOMPARE(BatchEditMenu::NothingCheckedText(), QStringLiteral("提示：请勾选要修改的商品！"));
}

QTEST_GUILESS_MAIN(tst_BatchEditMenu)
#include "tst_BatchEditMenu.moc"
