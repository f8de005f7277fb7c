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
using Zentrova::test::WareRequestEnv;
using Broken = Zentrova::test::FakeMarketplace::BrokenCategoryReply;

Q_DECLARE_METATYPE(Zentrova::test::FakeMarketplace::BrokenCategoryReply)

namespace {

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
    void catsDownloadFillsThePicker_data();
    void catsDownloadFillsThePicker();

private:
    WareRequestEnv m_env;
};

void tst_WareMainWidget::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    Zentrova::test::SeedSampleShop(m_env.Market());
}

void tst_WareMainWidget::listsTheLocalGoods()
{
    QScopedPointer<WareDataEntity> ware(Ware("c1", "绿茶"));
    ware->SetUploadStatus(1);
    int status = 0;
    QString cats;
    QVERIFY(database::WareDBMgr::Instance()->GetWareDb()->SaveWare(ware.data(), false, status, cats));
    WARE_LIST_STRUCT row;
    ware->ToWareListStruct(row);
    const QString statusText = WareCellText().Text(row, kColumnStatus);
    QVERIFY(!statusText.isEmpty());

    WareMainWidget widget;
    QCOMPARE(widget.Table()->rowCount(), 1);
    QCOMPARE(RowTexts(widget.Table(), 0), QStringList({"绿茶", "12.34", statusText, "已上传"}));
    QCOMPARE(widget.Table()->horizontalHeaderItem(1)->text(), QString("岚港价"));
    QCOMPARE(widget.Table()->horizontalHeaderItem(3)->text(), QString("上传状态"));
}

void tst_WareMainWidget::downloadedItemAddsOrRefreshesItsRow()
{
    WareMainWidget widget;
    const int before = widget.Table()->rowCount();
    widget.OnOneWareDownloadFinished(nullptr, WareDataEntity::WARE_LOCAL, QString());
    QCOMPARE(widget.Table()->rowCount(), before);

    QPointer<WareDataEntity> fresh(Ware("new", "红茶"));
    widget.OnOneWareDownloadFinished(fresh, WareDataEntity::ENUM_WARE_STATUS(-1), QString());
    QCOMPARE(widget.Table()->rowCount(), before + 1);
    QCOMPARE(widget.Table()->item(before, 0)->text(), QString("红茶"));

    QPointer<WareDataEntity> again(Ware("new", "红茶 新"));
    widget.OnOneWareDownloadFinished(again, WareDataEntity::WARE_LOCAL, QString());
    QCOMPARE(widget.Table()->rowCount(), before + 1);
    QCOMPARE(widget.Table()->item(before, 0)->text(), QString("红茶 新"));

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fresh);
    QVERIFY(!again);
}

void tst_WareMainWidget::flashSaleMerchantRunsCommentSync_data()
{
    QTest::addColumn<int>("merchantType");
    QTest::addColumn<bool>("syncs");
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
    UserInfo::Instance()->SetUserInfo(info);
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
        clock.start();
    }
    QVERIFY(!sync);
    QVERIFY(clock.elapsed() < 1000);
}

// No category has been downloaded yet: the marketplace picker says so.
void tst_WareMainWidget::categoryButtonsOpenThePickers()
{
    CatsLoader::Instance()->ReloadVenderCats();
    WareMainWidget widget;
    ModalAnswers answers;
    const ModalAnswers::Answer close = [](QDialog *dialog) {
        dialog->reject();
        return true;
    };
    answers.Then(close).Then(close);
    widget.findChild<QPushButton *>("m_VenderCatsBtn")->click();
    widget.findChild<QPushButton *>("m_SellerCatsBtn")->click();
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
    if (!error.isEmpty())
        answers.Then([](QDialog *dialog) {
            dialog->accept();
            return true;
        });
    start->click();
    QVERIFY(!start->isEnabled());
    QVERIFY(!stop->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), 30000);
    QVERIFY(stop->isHidden());
    QCOMPARE(answers.Pending(), 0);
    if (!error.isEmpty())
        QVERIFY(answers.Seen().at(0).contains(error));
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

QTEST_MAIN(tst_WareMainWidget)
#include "tst_WareMainWidget.moc"
