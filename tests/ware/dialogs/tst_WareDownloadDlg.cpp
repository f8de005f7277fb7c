/*
 * Tests the goods download page from its filters to the goods it hands over, against a marketplace
 * filled by the tests. init empties the marketplace, opens a new page and collects the ids of
 * finished goods in m_stored. A typical test adds goods, sets a filter, clicks the download
 * button, waits with WaitForEnd, and compares the page's texts and progress bar with the calls the
 * gateway has recorded. The same button starts a fresh download or a retry, and its text tells
 * which. The last test starts from the goods window instead.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "WarePlugin/dialogs/WareDownloadDlg.h"
#include "ware/WareRequestEnv.h"
#include "ware/WareWindowProbe.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/QueryDateTimeEdit.h"
#include "support/CategoryFixture.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::core::ui::QueryDateTimeEdit;
using Zentrova::test::FakeMarketplace;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareRequestEnv;
using Zentrova::test::WareWindowProbe;
using Zentrova::ware::WareDownloadDlg;
using Zentrova::ware::entity::WareDataEntity;

namespace {

const char kSearch[] = "zeltro.wares.search";

FakeMarketplace::Ware MarketWare(const QString &title)
{
    // Goods on sale with a logo and one main picture, which the tests change where they need to.
    // The id is left unset; AddWare returns the one the goods get.
    FakeMarketplace::Ware ware;
    ware.title = title;
    ware.cid = 66;
    ware.fields.insert(QStringLiteral("ware_status"), QStringLiteral("ON_SALE"));
    ware.fields.insert(QStringLiteral("logo"), QStringLiteral("jfs/t1/logo.jpg"));
    FakeMarketplace::PropImage image;
    image.url = QStringLiteral("jfs/n5/main.jpg");
    image.isMain = true;
    ware.images << image;
    return ware;
}

} // namespace

class tst_WareDownloadDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageStartsWithItsFilters();
    void wrongWareIdStartsNothing_data();
    void wrongWareIdStartsNothing();
    void singleWareIdDownloadsWithoutSearch();
    void endBeforeStartIsRefused();
    void nothingToDownload();
    void oneFailureOffersRetryOfThatOne();
    void keywordChangeTurnsRetryIntoFreshDownload();
    void cancelShowsTheSummaryAndCloses();
    void searchAnnouncingMoreThanItListsEndsWithTheListed();
    void chosenCategoryFiltersTheSearch();
    void goodsListShowsTheDownloadedGoods();

private:
    template <typename T>
    T *Child(const char *name) const
    {
        return m_dialog->findChild<T *>(QLatin1String(name));
    }
    QString Text(const char *name) const;
    void Click(const char *name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
    bool WaitForEnd() const;
    QList<qint64> ThreeWithOneFailing();

    WareRequestEnv m_env;
    // Declared after m_env, so a page that is left over is destroyed while the environment still
    // exists.
    QScopedPointer<BaseDialog<WareDownloadDlg>> m_dialog;
    QList<qint64> m_stored;
};

void tst_WareDownloadDlg::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
}

void tst_WareDownloadDlg::init()
{
    m_env.ResetMarket();
    m_stored.clear();
    m_dialog.reset(new BaseDialog<WareDownloadDlg>);
    // The page gives the entity away with this signal and the receiver owns it, so it is deleted
    // here once its id is read. A slot connected later must not use the pointer.
    connect(m_dialog->Content(), &WareDownloadDlg::OnOneWareHandleFinishedSignal, this, [this](WareDataEntity *ware) {
        m_stored << ware->GetWareId();
        delete ware;
    });
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.data()));
}

void tst_WareDownloadDlg::cleanup()
{
    // The page goes before the next init resets the marketplace, after a failed test as well.
    m_dialog.reset();
}

QString tst_WareDownloadDlg::Text(const char *name) const
{
    // The lookup goes by type and name, so a button's name finds no QLabel and falls through to
    // the second lookup. The name must belong to a label or a button, as the second result is used
    // unchecked.
    if (auto *label = Child<QLabel>(name))
        return label->text();
    return Child<QPushButton>(name)->text();
}

// The end of a download gives the cancel button its "关闭" back.
bool tst_WareDownloadDlg::WaitForEnd() const
{
    // Call this after the click. An idle page reads 关闭 as well, so a wait begun before the start
    // would succeed at once. False means that 20 seconds were not enough.
    QPushButton *cancel = Child<QPushButton>("m_CancelDownloadBtn");
    return QTest::qWaitFor([cancel] { return cancel->text() == QStringLiteral("关闭"); }, 20000);
}

QList<qint64> tst_WareDownloadDlg::ThreeWithOneFailing()
{
    QList<qint64> ids;
    // The three titles share the beginning that is typed as the keyword below, so one search finds
    // them together. The second, ids.at(1), then fails when it is read.
    for (int i = 0; i < 3; ++i)
        ids << m_env.Market().AddWare(MarketWare(QStringLiteral("三件失一%1").arg(i)));
    m_env.Market().FailWare(ids.at(1), "13", QStringLiteral("商品读取超时"));
    Child<QLineEdit>("lineEdit_WareKeyWord")->setText(QStringLiteral("三件失一"));
    return ids;
}

void tst_WareDownloadDlg::pageStartsWithItsFilters()
{
    QCOMPARE(m_dialog->Content()->windowTitle(), QStringLiteral("商品下载"));
    auto *start = Child<QueryDateTimeEdit>("dateTimeEdit_Start");
    auto *end = Child<QueryDateTimeEdit>("dateTimeEdit_End");
    QVERIFY(!start->IsBlank());
    QVERIFY(!end->IsBlank());
    // Counted from the end date, because addMonths shortens the day where the month is too short:
    // 31 August less six months is the last day of February.
    QCOMPARE(start->date(), end->date().addMonths(-6));
    QCOMPARE(Text("m_DownloadWareBtn"), QStringLiteral("下载商品"));
    QCOMPARE(Text("m_CancelDownloadBtn"), QStringLiteral("关闭"));
    QVERIFY(!Child<QLabel>("m_DownloadErrMsg")->isVisible());
    QCOMPARE(Child<QLineEdit>("lineEdit_WareKeyWord")->maxLength(), 45);
    Zentrova::test::CheckTextsFit(m_dialog.data());
    Zentrova::test::CheckNoOverlap(m_dialog.data());
}

void tst_WareDownloadDlg::wrongWareIdStartsNothing_data()
{
    QTest::addColumn<QString>("wareId");
    // Nine and nineteen digits are refused; the thirteen digits in
    // singleWareIdDownloadsWithoutSearch are accepted.
    QTest::newRow("nine digits") << "123456789";
    QTest::newRow("nineteen digits") << "1234567890123456789";
}

void tst_WareDownloadDlg::wrongWareIdStartsNothing()
{
    QFETCH(QString, wareId);
    Child<QLineEdit>("lineEdit_WareId")->setText(wareId);

    Click("m_DownloadWareBtn");

    QCOMPARE(Text("m_MsgLabel"), QStringLiteral("<font color=red>请确认商品编号是否正确！</font>"));
    QVERIFY(Child<QPushButton>("m_DownloadWareBtn")->isEnabled());
    QVERIFY(Child<QWidget>("m_filterGroup")->isEnabled());
    QCOMPARE(Text("m_CancelDownloadBtn"), QStringLiteral("关闭"));
    // A request could still go out after the click has returned, so the event loop gets 100 ms
    // before the record of calls has to be empty.
    QTest::qWait(100);
    QVERIFY(m_env.Gateway().Calls().isEmpty());
}

void tst_WareDownloadDlg::singleWareIdDownloadsWithoutSearch()
{
    FakeMarketplace::Ware ware = MarketWare(QStringLiteral("编号下载"));
    ware.wareId = 2234567890123;
    m_env.Market().AddWare(ware);
    Child<QLineEdit>("lineEdit_WareId")->setText(QString::number(ware.wareId));
    // The goods' title does not contain this keyword. They are downloaded all the same, because
    // with a ware id given no search is sent.
    Child<QLineEdit>("lineEdit_WareKeyWord")->setText(QStringLiteral("被忽略"));

    QVERIFY(!Child<QProgressBar>("m_progressBar")->isTextVisible());
    Click("m_DownloadWareBtn");
    // The text has changed by the time the click returns, which is what WaitForEnd depends on.
    QCOMPARE(Text("m_CancelDownloadBtn"), QStringLiteral("取消"));
    QVERIFY(Child<QProgressBar>("m_progressBar")->isTextVisible());
    QVERIFY(WaitForEnd());

    QVERIFY(m_env.Gateway().CallsOf(kSearch).isEmpty());
    QCOMPARE(m_stored, QList<qint64>{ware.wareId});
    QCOMPARE(Child<QProgressBar>("m_progressBar")->maximum(), 1);
    QCOMPARE(Child<QProgressBar>("m_progressBar")->value(), 1);
    QCOMPARE(Text("m_MsgLabel"),
             QStringLiteral("已完成商品下载，本次共需下载1个商品，已完成1个，其中成功1个，失败0个！"));
    QCOMPARE(Text("m_DownloadWareBtn"), QStringLiteral("下载商品"));
}

void tst_WareDownloadDlg::endBeforeStartIsRefused()
{
    auto *start = Child<QueryDateTimeEdit>("dateTimeEdit_Start");
    auto *end = Child<QueryDateTimeEdit>("dateTimeEdit_End");
    // With the end at E, the start moves to E less one day and the end to a minute before that, so
    // the range is reversed by just 60 seconds.
    start->setDateTime(end->dateTime().addDays(-1));
    end->setDateTime(start->dateTime().addSecs(-60));

    Click("m_DownloadWareBtn");

    QCOMPARE(Text("m_MsgLabel"), QStringLiteral("<font color=red>请确认时间范围是否正确！</font>"));
    QTest::qWait(100);
    QVERIFY(m_env.Gateway().Calls().isEmpty());
}

void tst_WareDownloadDlg::nothingToDownload()
{
    // The marketplace is empty after init, so the search lists nothing. That is an ordinary end: a
    // plain message, no retry and no error link.
    Child<QLineEdit>("lineEdit_WareKeyWord")->setText(QStringLiteral("店里没有的东西"));

    Click("m_DownloadWareBtn");
    QVERIFY(WaitForEnd());

    QCOMPARE(Text("m_MsgLabel"), QStringLiteral("无商品需要下载"));
    QCOMPARE(Text("m_DownloadWareBtn"), QStringLiteral("下载商品"));
    QVERIFY(Child<QPushButton>("m_DownloadWareBtn")->isEnabled());
    QVERIFY(!Child<QLabel>("m_DownloadErrMsg")->isVisible());
}

void tst_WareDownloadDlg::oneFailureOffersRetryOfThatOne()
{
    const QList<qint64> ids = ThreeWithOneFailing();

    Click("m_DownloadWareBtn");
    QVERIFY(WaitForEnd());

    // A failed item counts as completed too: 2 successes and 1 failure make 3, and the bar reaches
    // its end.
    QCOMPARE(Text("m_MsgLabel"),
             QStringLiteral("已完成商品下载，本次共需下载3个商品，已完成3个，其中成功2个，失败1个！"));
    QCOMPARE(Text("m_DownloadWareBtn"), QStringLiteral("重试"));
    QVERIFY(Child<QLabel>("m_DownloadErrMsg")->isVisible());
    QCOMPARE(Child<QProgressBar>("m_progressBar")->value(), 3);
    QVERIFY(m_dialog->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("ware-download"))));
    Zentrova::test::CheckTextsFit(m_dialog.data());

    ModalAnswers answers;
    // The list of failures opens as a modal box while the signal is being emitted, so the answer
    // is queued first. Emitting linkActivated stands in for a click on the label's link.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    emit Child<QLabel>("m_DownloadErrMsg")->linkActivated(QStringLiteral("#"));
    QCOMPARE(answers.Pending(), 0);
    const QString list = answers.Seen().join(QLatin1Char('\n'));
    QVERIFY2(list.contains(QStringLiteral("下载失败商品")), qPrintable(list));
    QVERIFY(list.contains(QString::number(ids.at(1))));
    QVERIFY(list.contains(QStringLiteral("商品读取超时")));
    // Goods that succeeded are left out of the list.
    QVERIFY(!list.contains(QString::number(ids.at(0))));

    // The failure is lifted and both records are emptied, so that what they hold afterwards comes
    // from the retry.
    m_env.Market().ClearFailures();
    m_env.Gateway().ClearCalls();
    m_stored.clear();
    Click("m_DownloadWareBtn");
    QVERIFY(WaitForEnd());

    // The retry already knows the failed id: it sends no search and reads ids.at(1) and nothing
    // else.
    QVERIFY(m_env.Gateway().CallsOf(kSearch).isEmpty());
    QCOMPARE(m_env.WareGetIds(), QList<qint64>{ids.at(1)});
    QCOMPARE(m_stored, QList<qint64>{ids.at(1)});
    QCOMPARE(Text("m_DownloadWareBtn"), QStringLiteral("下载商品"));
}

void tst_WareDownloadDlg::keywordChangeTurnsRetryIntoFreshDownload()
{
    ThreeWithOneFailing();
    Click("m_DownloadWareBtn");
    QVERIFY(WaitForEnd());
    QCOMPARE(Text("m_DownloadWareBtn"), QStringLiteral("重试"));

    // A real key press, as from a user. The cursor stands at the end after setText, so 三件失一
    // becomes 三件失, which the three titles still contain.
    QTest::keyClick(Child<QLineEdit>("lineEdit_WareKeyWord"), Qt::Key_Backspace);

    QCOMPARE(Text("m_DownloadWareBtn"), QStringLiteral("下载商品"));
    m_env.Gateway().ClearCalls();
    Click("m_DownloadWareBtn");
    QVERIFY(WaitForEnd());
    // A retry sends no search, so one search call shows that the download started afresh.
    QCOMPARE(m_env.Gateway().CallsOf(kSearch).size(), 1);
}

// Cancelled while the second item waits its turn, so no exchange is open.
void tst_WareDownloadDlg::cancelShowsTheSummaryAndCloses()
{
    for (int i = 0; i < 3; ++i)
        m_env.Market().AddWare(MarketWare(QStringLiteral("取消之%1").arg(i)));
    Child<QLineEdit>("lineEdit_WareKeyWord")->setText(QStringLiteral("取消之"));
    QString shown;
    QString button;
    // Runs after the slot connected in init, which has already deleted the entity, so this one
    // leaves the argument out.
    connect(m_dialog->Content(), &WareDownloadDlg::OnOneWareHandleFinishedSignal, this, [&] {
        // Goods that may still arrive after the first must not click Cancel again or overwrite the
        // recorded texts.
        if (!shown.isEmpty())
            return;
        Click("m_CancelDownloadBtn");
        // Read right after the click and still inside the signal, before later events can change
        // the page.
        shown = Text("m_MsgLabel");
        button = Text("m_DownloadWareBtn");
    });

    Click("m_DownloadWareBtn");
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);

    QVERIFY2(shown.startsWith(QStringLiteral("已取消商品下载，")), qPrintable(shown));
    QCOMPARE(button, QStringLiteral("下载商品"));
    // Cancelling also closes the page; no second click is needed.
    QVERIFY(!m_dialog->isVisible());
}

void tst_WareDownloadDlg::searchAnnouncingMoreThanItListsEndsWithTheListed()
{
    // The goods are added to the marketplace as usual, so their details can be read. Just the
    // reply to the search is replaced.
    QStringList entries;
    for (int i = 0; i < 3; ++i)
        entries << QStringLiteral("{\"ware_id\":\"%1\",\"status\":\"VALID\"}")
                       .arg(m_env.Market().AddWare(MarketWare(QStringLiteral("五中之三%1").arg(i))));
    // The reply announces 5 goods and lists 3. The page has to count by the list: the other two
    // ids never come, and a total of 5 would not be reached.
    m_env.Gateway().On(kSearch, Zentrova::test::FakeApiReply::Response(
                                    "ware_info_by_info_search_response",
                                    QStringLiteral("{\"total\":5,\"ware_infos\":[%1]}").arg(entries.join(',')).toUtf8()));

    Click("m_DownloadWareBtn");
    QVERIFY(WaitForEnd());

    QCOMPARE(Text("m_MsgLabel"),
             QStringLiteral("已完成商品下载，本次共需下载3个商品，已完成3个，其中成功3个，失败0个！"));
    QCOMPARE(Child<QProgressBar>("m_progressBar")->maximum(), 3);
    QCOMPARE(m_stored.size(), 3);
}

void tst_WareDownloadDlg::chosenCategoryFiltersTheSearch()
{
    using Zentrova::test::CategoryFixture;
    // A path of three levels: 服装 1, below it 上衣 10, below that 衬衫 301, which is the id the search
    // has to carry.
    QVERIFY(CategoryFixture::WriteVenderCats({{1, 0, 1, QStringLiteral("服装"), 1},
                                              {10, 1, 2, QStringLiteral("上衣"), 1},
                                              {301, 10, 3, QStringLiteral("衬衫"), 0}}));
    // Without the reload the dialog could not be sure to show the categories just written.
    QVERIFY(Zentrova::ware::CatsLoader::Instance()->ReloadVenderCats());
    FakeMarketplace::Ware shirt = MarketWare(QStringLiteral("分类里的衬衫"));
    shirt.cid = 301;
    const qint64 id = m_env.Market().AddWare(shirt);
    ModalAnswers answers;
    // Runs inside the modal dialog that Btn_QxCats opens. It looks for 衬衫 at any depth, makes it
    // the current node and clicks OK, which lets the click on Btn_QxCats return.
    answers.Then([](QDialog *dialog) {
        auto *tree = dialog->findChild<QTreeWidget *>();
        const QList<QTreeWidgetItem *> found =
            tree ? tree->findItems(QStringLiteral("衬衫"), Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem *>();
        if (found.isEmpty())
            return false;
        tree->setCurrentItem(found.first());
        dialog->findChild<QPushButton *>(QStringLiteral("m_OkBtn"))->click();
        return true;
    });

    Click("Btn_QxCats");

    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(Child<QLineEdit>("lineEdit_QxCats")->text().contains(QStringLiteral("衬衫")),
             qPrintable(Child<QLineEdit>("lineEdit_QxCats")->text()));
    Click("m_DownloadWareBtn");
    QVERIFY(WaitForEnd());
    // Looks at the request itself and not just at its result. The category id goes out as the
    // string 301, not as a number.
    const QJsonObject sent = QJsonDocument::fromJson(m_env.Gateway().CallsOf(kSearch).first().paramJson).object();
    QCOMPARE(sent.value("cid").toString(), QStringLiteral("301"));
    QCOMPARE(m_stored, QList<qint64>{id});
}

// The goods window opens the page modally; the answer starts the download,
// waits for its end and closes the page; the goods are listed in their classes.
void tst_WareDownloadDlg::goodsListShowsTheDownloadedGoods()
{
    FakeMarketplace::Ware onSale = MarketWare(QStringLiteral("列表里的在售商品"));
    FakeMarketplace::Ware waiting = MarketWare(QStringLiteral("列表里的待售商品"));
    // insert replaces the ON_SALE set by MarketWare. This status puts the goods in the other class
    // and is listed as 自主下架.
    waiting.fields.insert(QStringLiteral("ware_status"), QStringLiteral("CUSTORMER_DOWN"));
    m_env.Market().AddWare(onSale);
    m_env.Market().AddWare(waiting);
    // The goods window opens a page of its own, so the one from init is removed first. m_stored
    // receives nothing in this test.
    m_dialog.reset();
    WareWindowProbe list;
    list.widget.show();
    ModalAnswers answers;
    answers.Then(WareWindowProbe::DownloadByKeyword(QStringLiteral("列表里的")));
    // The click returns after the modal page has closed, so the answer queued above has to do the
    // whole download.
    QTest::mouseClick(list.Button(QStringLiteral("下载商品")), Qt::LeftButton);

    QCOMPARE(answers.Pending(), 0);
    // The last goods' store can end after the dialog's: each look reads both lists again.
    const QAbstractItemModel *model = list.Model();
    const auto shown = [&] {
        QStringList rows;
        // The two goods are in different classes, so one look selects both in turn and waits for
        // each list before reading its rows. A row is kept as title|status, which ties a status to
        // its own goods.
        for (const WARE_CLASS classType : {WARE_CLASS_ONSALE, WARE_CLASS_FORSALE}) {
            list.Select(classType);
            list.WaitForList();
            for (int row = 0; row < model->rowCount(); ++row)
                rows << model->index(row, Zentrova::ware::kColumnTitle).data().toString() + QLatin1Char('|')
                            + model->index(row, Zentrova::ware::kColumnStatus).data().toString();
        }
        return rows.join(QLatin1Char('\n'));
    };
    QString rows;
    // The assignment inside the condition keeps the text of the latest look, so a timeout after 30
    // seconds prints what the lists did show.
    QTRY_VERIFY2_WITH_TIMEOUT((rows = shown()).contains(QStringLiteral("列表里的在售商品|在售"))
                                  && rows.contains(QStringLiteral("列表里的待售商品|自主下架")),
                              qPrintable(rows), 30000);
}

QTEST_MAIN(tst_WareDownloadDlg)
#include "tst_WareDownloadDlg.moc"
