/*
 * Drives the goods list window against a test environment with its own database and an imitation
 * marketplace. A case usually stores goods or sets the user first and then builds the widget,
 * because the widget reads both when it is made. It then clicks buttons or edits cells and
 * compares the table with the database, the category loader or the calls the marketplace received.
 * Modal dialogs block the click that opens them, so their answers are queued beforehand. The
 * environment is shared, so cases clear the tables they count on or compare with the row count
 * they found.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/SyncRedCommentThread.h"
#include "WarePlugin/TableInfo.h"
#include "WarePlugin/UserInfo.h"
#include "WarePlugin/WareCellText.h"
#include "WarePlugin/WareMainWidget.h"
#include "WareRequestEnv.h"
#include "support/FakeMarketplaceSeed.h"
#include "support/ModalAnswers.h"

#include <QElapsedTimer>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace Zentrova::ware;
using namespace Zentrova::ware::entity;
using Zentrova::test::ModalAnswers;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::WareRequestEnv;
using Broken = Zentrova::test::FakeMarketplace::BrokenCategoryReply;

// Lets the enum be a column of the test data. The macro has to stand outside any namespace and
// before the first use of the type as a column.
Q_DECLARE_METATYPE(Zentrova::test::FakeMarketplace::BrokenCategoryReply)

namespace {

// The caller gets a plain pointer and must see to its end: some cases hold it in a scoped pointer,
// the download case hands it to the widget. The price is in hundredths, so 1234 is shown as 12.34.
WareDataEntity *Ware(const QString &clientId, const QString &title)
{
    auto *ware = new WareDataEntity(clientId);
    ware->SetTitle(title);
    ware->SetQxPrice(1234);
    ware->SetWareStatus(WareDataEntity::WARE_LOCAL);
    return ware;
}

QStringList RowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    // Expects an item in every cell of the row, since item() gives null for a cell that was not
    // filled.
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->item(row, column)->text();
    return texts;
}

} // namespace

class tst_WareMainWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsTheLocalGoods();
    void downloadedItemAddsOrRefreshesItsRow();
    void flashSaleMerchantRunsCommentSync_data();
    void flashSaleMerchantRunsCommentSync();
    void categoryButtonsOpenThePickers();
    void titleAndPriceAreEditedInPlace_data();
    void titleAndPriceAreEditedInPlace();
    void uploadSendsTheSelectedGoods_data();
    void uploadSendsTheSelectedGoods();
    void catsDownloadFillsThePicker_data();
    void catsDownloadFillsThePicker();

private:
    WareRequestEnv m_env;
};

void tst_WareMainWidget::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    // The category counts in catsDownloadFillsThePicker come from this sample shop.
    Zentrova::test::SeedSampleShop(m_env.Market());
}

void tst_WareMainWidget::listsTheLocalGoods()
{
    QScopedPointer<WareDataEntity> ware(Ware("c1", "绿茶"));
    // 1 means uploaded, shown as 已上传 in the last column; 0 marks a change still to be sent.
    ware->SetUploadStatus(1);
    int status = 0;
    QString cats;
    QVERIFY(database::WareDBMgr::Instance()->GetWareDb()->SaveWare(ware.data(), false, status, cats));
    WARE_LIST_STRUCT row;
    ware->ToWareListStruct(row);
    // The expected text comes from the class that words the cells. The check that it is not empty
    // keeps two empty texts from passing as equal.
    const QString statusText = WareCellText().Text(row, kColumnStatus);
    QVERIFY(!statusText.isEmpty());

    // Built after the save, as the list is filled during construction.
    WareMainWidget widget;
    QCOMPARE(widget.Table()->rowCount(), 1);
    QCOMPARE(RowTexts(widget.Table(), 0), QStringList({"绿茶", "12.34", statusText, "已上传"}));
    QCOMPARE(widget.Table()->horizontalHeaderItem(1)->text(), QString("岚港价"));
    QCOMPARE(widget.Table()->horizontalHeaderItem(3)->text(), QString("上传状态"));
}

void tst_WareMainWidget::downloadedItemAddsOrRefreshesItsRow()
{
    WareMainWidget widget;
    // Goods of an earlier case may be listed already, so the counts below are relative to this
    // one.
    const int before = widget.Table()->rowCount();
    // A download without goods must leave the list as it is.
    widget.OnOneWareDownloadFinished(nullptr, WareDataEntity::WARE_LOCAL, QString());
    QCOMPARE(widget.Table()->rowCount(), before);

    // The QPointer turns null when the entity is deleted, which shows at the end that the widget
    // disposed of it.
    QPointer<WareDataEntity> fresh(Ware("new", "红茶"));
    widget.OnOneWareDownloadFinished(fresh, WareDataEntity::ENUM_WARE_STATUS(-1), QString());
    QCOMPARE(widget.Table()->rowCount(), before + 1);
    QCOMPARE(widget.Table()->item(before, 0)->text(), QString("红茶"));

    // The same client id with another title: the existing row is refreshed and the count stays.
    QPointer<WareDataEntity> again(Ware("new", "红茶 新"));
    widget.OnOneWareDownloadFinished(again, WareDataEntity::WARE_LOCAL, QString());
    QCOMPARE(widget.Table()->rowCount(), before + 1);
    QCOMPARE(widget.Table()->item(before, 0)->text(), QString("红茶 新"));

    // Objects given to deleteLater are not removed until deferred deletes are handled, and no
    // event loop runs here to do so. Without this line both pointers would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fresh);
    QVERIFY(!again);
}

void tst_WareMainWidget::flashSaleMerchantRunsCommentSync_data()
{
    QTest::addColumn<int>("merchantType");
    QTest::addColumn<bool>("syncs");
    // Only type 8 gets the thread; 0 and -1 must both leave it out.
    QTest::newRow("flash-sale shop") << 8 << true;
    QTest::newRow("other shop") << 0 << false;
    QTest::newRow("no record") << -1 << false;
}

// The list owns the thread: it runs while the list is there, and the list
// ends it when it goes.
void tst_WareMainWidget::flashSaleMerchantRunsCommentSync()
{
    QFETCH(int, merchantType);
    QFETCH(bool, syncs);
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.flash_sale = merchantType;
    // Set before the widget is built, because the thread is expected right after construction.
    UserInfo::Instance()->SetUserInfo(info);
    // The pointer and the clock live outside the inner block so that they can be read after the
    // widget has gone.
    QPointer<SyncRedCommentThread> sync;
    QElapsedTimer clock;
    {
        WareMainWidget widget;
        sync = widget.CommentSync();
        QCOMPARE(!sync.isNull(), syncs);
        if (!syncs)
            return;
        QCOMPARE(sync->parent(), &widget);
        QTRY_VERIFY(sync->isRunning());
        // Started once the thread runs, as the last step of the block, so it measures little more
        // than the widget's destruction. Ending the thread must take less than a second.
        clock.start();
    }
    QVERIFY(!sync);
    QVERIFY(clock.elapsed() < 1000);
}

// No category has been downloaded yet: the marketplace picker says so.
void tst_WareMainWidget::categoryButtonsOpenThePickers()
{
    // The loader is one shared instance, so it is made to read the categories again before the
    // picker asks it.
    CatsLoader::Instance()->ReloadVenderCats();
    WareMainWidget widget;
    ModalAnswers answers;
    // Returning true counts the dialog as answered; false would have the answer called again.
    const ModalAnswers::Answer close = [](QDialog *dialog) {
        dialog->reject();
        return true;
    };
    // One answer for each click, used in the order in which the dialogs open.
    answers.Then(close).Then(close);
    widget.findChild<QPushButton *>("m_VenderCatsBtn")->click();
    widget.findChild<QPushButton *>("m_SellerCatsBtn")->click();
    // Both answers used means both dialogs opened, so the two entries read below exist.
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().at(0).contains("岚港分类"));
    QVERIFY(answers.Seen().at(0).contains("类目数据为空，请更新类目！"));
    QVERIFY(answers.Seen().at(1).contains("店内分类"));
}

void tst_WareMainWidget::catsDownloadFillsThePicker_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Broken>("broken");
    QTest::addColumn<QString>("error");
    // First, while the database is still empty.
    QTest::newRow("by category") << "m_VksCatsBtn" << Broken::None << QString();
    QTest::newRow("incremental") << "m_UpdateCatsBtn" << Broken::None << QString();
    QTest::newRow("full") << "m_FullCatsBtn" << Broken::None << QString();
    // Comes last on purpose: the earlier rows have filled the database, so the same counts of 4
    // and 3 show that a failed run kept them.
    QTest::newRow("broken reply") << "m_UpdateCatsBtn" << Broken::JsonObject << "类目数据请求失败";
}

// The sample shop's three-level tree and shop categories reach the loader the
// pickers read; a failed run says why and keeps what was there.
void tst_WareMainWidget::catsDownloadFillsThePicker()
{
    QFETCH(QString, button);
    QFETCH(Broken, broken);
    QFETCH(QString, error);
    WareRequestEnv::SetUser(0);
    m_env.Market().BreakCategoryReply(broken);
    WareMainWidget widget;
    QPushButton *start = widget.findChild<QPushButton *>(button);
    QPushButton *stop = widget.findChild<QPushButton *>("m_StopCatsBtn");
    QVERIFY(start && stop);
    ModalAnswers answers;
    // Only the failing run opens a message. In the other rows nothing is queued, and the pending
    // count is 0 from the start.
    if (!error.isEmpty())
        answers.Then([](QDialog *dialog) {
            dialog->accept();
            return true;
        });
    start->click();
    // The click returns while the download is still running, and the disabled button marks that
    // time.
    QVERIFY(!start->isEnabled());
    // isHidden() is used because the window itself is never shown, which makes isVisible() false
    // for its buttons whatever their state.
    QVERIFY(!stop->isHidden());
    // The start button coming back is the sign that the run has ended, well or badly.
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 30000);
    QVERIFY(stop->isHidden());
    QCOMPARE(answers.Pending(), 0);
    if (!error.isEmpty())
        QVERIFY(answers.Seen().at(0).contains(error));
    // Put back so that later requests get whole replies again.
    m_env.Market().BreakCategoryReply(Broken::None);
    bool ok = false;
    QCOMPARE(CatsLoader::Instance()->GetVenderCats(ok).size(), 4);
    QVERIFY(ok);
    QCOMPARE(CatsLoader::Instance()->GetSellerCats(ok).size(), 3);
    QVERIFY(ok);
    QList<CATEGORY_ATT_ITEM> attributes;
    QMap<qint64, ATT_GROUP_INFO> groups;
    // The T-shirt leaf's ordinary attribute; its colours are sale attributes.
    QVERIFY(CatsLoader::Instance()->GetCatAttributes(1349, attributes, groups));
    QCOMPARE(attributes.size(), 1);
}

void tst_WareMainWidget::titleAndPriceAreEditedInPlace_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("uploadStatus");
    // The spaces at both ends go and the one inside stays. The stored title is the trimmed one,
    // and the upload status drops from 1 to 0.
    QTest::newRow("title") << 0 << "  乌龙茶 特级 " << "乌龙茶 特级" << "乌龙茶 特级" << 0;
    // Typed 12.5 is shown with two decimals and stored as 1250 hundredths.
    QTest::newRow("price") << 1 << "12.5" << "12.50" << "1250" << 0;
    // Not a number, so the cell returns to 12.34 and the status stays at 1, as nothing was
    // changed.
    QTest::newRow("no price") << 1 << "abc" << "12.34" << "1234" << 1;
    // A lone space is empty once trimmed and is treated like the bad price above.
    QTest::newRow("empty title") << 0 << " " << "绿茶" << "绿茶" << 1;
}

// A change is stored at once as one still to be uploaded; a text that is
// no title or price brings the cell back.
void tst_WareMainWidget::titleAndPriceAreEditedInPlace()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(int, uploadStatus);
    // Leaves the goods saved below as the only ones, so that row 0 is surely theirs.
    QVERIFY(m_env.Db().Exec("Ware", "DELETE FROM ware_data"));
    QScopedPointer<WareDataEntity> ware(Ware("e1", "绿茶"));
    // Starts as uploaded, so that a change, which sets 0, can be told from a refused text.
    ware->SetUploadStatus(1);
    int status = 0;
    QString cats;
    QVERIFY(database::WareDBMgr::Instance()->GetWareDb()->SaveWare(ware.data(), false, status, cats));
    WareMainWidget widget;
    QTableWidget *table = widget.Table();
    QVERIFY(table->item(0, 0)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(table->item(0, 2)->flags() & Qt::ItemIsEditable));
    // Setting the text emits the same change signal as typing into the cell, and the widget
    // answers before the call returns.
    table->item(0, column)->setText(typed);
    QCOMPARE(table->item(0, column)->text(), shown);
    const QString columnName = column == 0 ? "title" : "qx_price";
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT " + columnName + " FROM ware_data WHERE client_id='e1'").toString(),
             stored);
    QCOMPARE(m_env.Db().Scalar("Ware", "SELECT upload_status FROM ware_data WHERE client_id='e1'").toInt(),
             uploadStatus);
}

void tst_WareMainWidget::uploadSendsTheSelectedGoods_data()
{
    QTest::addColumn<int>("merchantType");
    QTest::addColumn<int>("pairs");
    QTest::newRow("flash-sale shop") << 8 << 1;
    QTest::newRow("other shop") << 0 << 0;
}

// The dialog uploads the selection; the rows show the result and a
// flash-sale shop's new SKUs reach the comment synchronisation.
void tst_WareMainWidget::uploadSendsTheSelectedGoods()
{
    QFETCH(int, merchantType);
    QFETCH(int, pairs);
    // The upload sends real requests to the imitation services, so the user needs the token and
    // keys along with the merchant type.
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.access_token = WareRequestEnv::Token;
    info.app_key = WareRequestEnv::AppKey;
    info.app_secret_key = WareRequestEnv::PluginSecret;
    info.flash_sale = merchantType;
    UserInfo::Instance()->SetUserInfo(info);
    // Goods, SKUs and waiting comment pairs of earlier cases would disturb row 0 and the counts at
    // the end.
    QVERIFY(m_env.Db().Exec("Ware", "DELETE FROM ware_data; DELETE FROM ware_sku; DELETE FROM synccomment"));
    // Calls recorded earlier would be taken for those of this upload.
    m_env.Network().ServiceServer().ClearCalls();
    // The SKU whose comments the new one takes is on the marketplace.
    FakeMarketplace::Ware old;
    FakeMarketplace::Sku oldSku;
    oldSku.skuId = 501;
    oldSku.attributes = "1:1";
    old.skus << oldSku;
    m_env.Market().AddWare(old);
    QScopedPointer<WareDataEntity> ware(Ware("up1", "上传的茶"));
    // The local SKU has the id and attributes of the marketplace one, 501 and 1:1. The upload
    // creates a new SKU, and the pair sent later links 501 to it.
    WareSkuEntityPtr sku(new WareSkuEntity);
    sku->SetClientId("up1");
    sku->SetAttributes("1:1");
    sku->SetSkuId(501);
    sku->SetQxPrice(1234);
    ware->SkuList() << sku;
    QVERIFY(database::WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(ware.data()));
    // Written straight into the table, and before the widget reads the goods from it.
    QVERIFY(m_env.Db().Exec("Ware", "UPDATE ware_data SET is_wareinfo_complete=1"));
    WareMainWidget widget;
    widget.Table()->selectRow(0);
    ModalAnswers answers;
    bool started = false;
    // Called again as long as it returns false. The first call presses the start button, and
    // started keeps later calls from pressing it twice. They wait until the other button reads 关闭,
    // which marks the end of the upload, and then close the dialog.
    answers.Then([&started](QDialog *dialog) {
        auto *start = dialog->findChild<QPushButton *>("Upload");
        auto *close = dialog->findChild<QPushButton *>("Cancel");
        if (!start || !close)
            return false;
        if (!started)
            start->click();
        started = true;
        if (close->text() != QString("关闭"))
            return false;
        close->click();
        return true;
    });
    // Returns once the dialog has closed, so the row and the database can be checked directly.
    widget.findChild<QPushButton *>("m_uploadButton")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(RowTexts(widget.Table(), 0).last(), QString("已上传"));
    // The number under which the upload stored the goods, used to find them on the marketplace.
    const qint64 wareId = m_env.Db().Scalar("Ware", "SELECT ware_id FROM ware_data WHERE client_id='up1'").toLongLong();
    QCOMPARE(m_env.Market().FindWare(wareId)->title, QString("上传的茶"));
    const QList<Zentrova::test::FakeApiCall> sent =
        m_env.Network().ServiceServer().CallsOf(Zentrova::test::FakeMarketplace::SynchroMethod);
    // For the other shop one look is enough: its list has no synchronisation thread that could
    // send a pair later.
    if (pairs == 0) {
        QVERIFY(sent.isEmpty());
        return;
    }
    // The list waits for the synchronisation as it goes, so the answer must be in first.
    QTRY_VERIFY(!m_env.Network().ServiceServer().CallsOf(Zentrova::test::FakeMarketplace::SynchroMethod).isEmpty());
    const QVariantMap pair = m_env.Network()
                                 .ServiceServer()
                                 .CallsOf(Zentrova::test::FakeMarketplace::SynchroMethod)
                                 .first()
                                 .ParamJsonObject();
    QCOMPARE(pair.value("original_skuid").toString(), QString("501"));
    // The new id is taken from the marketplace's own goods, as it is not known beforehand.
    QCOMPARE(pair.value("red_skuid").toLongLong(), m_env.Market().FindWare(wareId)->skus.first().skuId);
    // The waiting pair is removed after the answer has been handled, a little later than the call
    // is recorded, so this is retried.
    QTRY_COMPARE(m_env.Db().Scalar("Ware", "SELECT count(*) FROM synccomment").toInt(), 0);
}

// Widgets need the full application object, not just an event loop.
QTEST_MAIN(tst_WareMainWidget)
#include "tst_WareMainWidget.moc"
