/*
 * Tests the upload dialog from the filled table to a finished or interrupted upload. SaveGoods
 * stores goods u0, u1 and so on and returns the rows for SetUploadWares, which has to come before
 * the click that starts a WareUploadThread. The goods are then sent one after another. The outcome
 * is read from the dialog's controls, from the ware_data table and from the add calls the gateway
 * has recorded. Delayed replies keep an item in flight while a test cancels, closes or deletes the
 * dialog. m_dialog turns null by itself when the dialog is deleted, which cleanup waits for.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/dialogs/UploadWareWidget.h"
#include "WarePlugin/upload/WareUploadThread.h"
#include "ware/WareRequestEnv.h"
#include "common/core/ui/BaseDialog.h"
#include "markpane/IMAGE_STYLE.h"
#include "markpane/MarkupText.h"
#include "support/ModalAnswers.h"

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::UploadWareWidget;
using Zentrova::ware::WareUploadThread;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;

namespace {

const char kAdd[] = "zeltro.ware.add";
// Long enough for a question to be answered while one item is in flight.
const int kItemInFlightMs = 1000;

QString StatusOf(QTableWidget *table, int row)
{
    // Column 2 is the status column. The item must exist, so SetUploadWares has to have filled the
    // row before.
    return table->item(row, 2)->text();
}

} // namespace

class tst_UploadWareWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chosenGoodsAreReadyRows();
    void duplicateSkuTextShowsFixedAndRed();
    void uploadConvertsTheDescriptionAndReportsEachItem();
    void cancelAsksAndEndsAfterTheCurrentItem();
    void closeWhenIdleClosesTheDialog();
    void closingMidUploadAsksAndTheDialogOutlivesTheThread();
    void destroyingMidUploadLeavesTheRowConsistent();

private:
    QList<WARE_LIST_STRUCT> SaveGoods(int count, const QString &desc = QString());
    template <typename T>
    T *Child(const char *name) const
    {
        return m_dialog->findChild<T *>(QLatin1String(name));
    }
    void Click(const char *name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
    QVariant Column(const QString &clientId, const QString &column);

    WareRequestEnv m_env;
    QPointer<BaseDialog<UploadWareWidget>> m_dialog;
};

void tst_UploadWareWidget::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_UploadWareWidget::init()
{
    WareRequestEnv::SetUser(0);
    m_env.ResetMarket();
    // SaveGoods uses the same client ids in each test, so the goods of the test before have to go
    // first.
    QVERIFY(m_env.Db().Exec("Ware", "DELETE FROM ware_data; DELETE FROM ware_ext; DELETE FROM ware_sku"));
    m_dialog = new BaseDialog<UploadWareWidget>;
}

// A dialog left running goes once its thread has ended.
void tst_UploadWareWidget::cleanup()
{
    // Already null after the tests that delete the dialog or have it deleted. An idle dialog takes
    // this way too, or the wait below would run into its timeout.
    if (m_dialog)
        m_dialog->Content()->DeleteDialogWhenDone(m_dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, 20000);
}

QList<WARE_LIST_STRUCT> tst_UploadWareWidget::SaveGoods(int count, const QString &desc)
{
    QList<WARE_LIST_STRUCT> rows;
    const auto db = WareDBMgr::Instance()->GetWareDb();
    for (int i = 0; i < count; ++i) {
        // Ids count from 0 and titles from 1: u0 is 上传商品1.
        WareDataEntity ware(QStringLiteral("u%1").arg(i));
        ware.SetTitle(QStringLiteral("上传商品%1").arg(i + 1));
        ware.SetCid(9);
        ware.SetQxPrice(990);
        ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
        ware.SetDesc(desc);
        // QVERIFY cannot stand here, since it leaves with a plain return and this function returns
        // a value. A failed save is therefore logged and shows up in the checks of the test.
        if (!db->SaveWareWithImages(&ware))
            qWarning("goods not saved");
        WARE_LIST_STRUCT row;
        ware.ToWareListStruct(row);
        rows << row;
    }
    db->ExecSql(QStringLiteral("UPDATE ware_data SET is_wareinfo_complete=1"), {});
    return rows;
}

QVariant tst_UploadWareWidget::Column(const QString &clientId, const QString &column)
{
    // A column name cannot be a bound value, so both strings are put into the SQL text as they
    // are. Pass plain literals without quotes.
    return m_env.Db().Scalar("Ware", QString("SELECT %1 FROM ware_data WHERE client_id='%2'").arg(column, clientId));
}

void tst_UploadWareWidget::chosenGoodsAreReadyRows()
{
    m_dialog->Content()->SetUploadWares(SaveGoods(3));
    QCOMPARE(m_dialog->Content()->windowTitle(), QString("上传商品"));
    QCOMPARE(m_dialog->Content()->size(), QSize(600, 375));
    auto *table = Child<QTableWidget>("tableWidget");
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("上传状态"));
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(table->item(row, 0)->text(), QString::number(row + 1));
        QCOMPARE(table->item(row, 1)->text(), QString("上传商品%1").arg(row + 1));
        QCOMPARE(StatusOf(table, row), QString("准备上传"));
        QCOMPARE(table->item(row, 2)->textAlignment(), int(Qt::AlignCenter));
    }
    QCOMPARE(Child<QLabel>("label")->text(), QString("您选择了3个商品准备上传"));
    // One step for each of the three goods.
    QCOMPARE(Child<QProgressBar>("ProgressBar")->maximum(), 3);
    QVERIFY(!Child<QProgressBar>("ProgressBar")->isTextVisible());
    // This button reads 关闭 while the dialog is idle and 取消 during an upload; the tests below tell
    // the two states apart by it.
    QCOMPARE(Child<QPushButton>("Cancel")->text(), QString("关闭"));
}

// The row's client id goes out with the classes in the list's order.
void tst_UploadWareWidget::duplicateSkuTextShowsFixedAndRed()
{
    m_dialog->Content()->SetUploadWares(SaveGoods(2));
    QSignalSpy states(m_dialog->Content(), &UploadWareWidget::UploadSucceedSignal);
    // Called by hand, with no thread involved. The last two numbers leave in the opposite order:
    // -1 and 4 go in, and the signal has 4 as argument 2 and -1 as argument 3.
    m_dialog->Content()->OnUpdateInfo(1, WareUploadThread::StateFailed, -1, 4, "错误码11200033，SKU重复", QString());
    // With two rows, index 5 lies outside the table. It sends no signal, and the label stays at
    // the second item.
    m_dialog->Content()->OnUpdateInfo(5, WareUploadThread::StateFailed, -1, -1, "越界", QString());
    auto *table = Child<QTableWidget>("tableWidget");
    const QString fixed("11200033:该商品“商家SKUID”与其他商品重复，请修改后再次上传");
    // The reported text is not shown as it came: the cell and its tool tip get a fixed wording
    // under the same number 11200033.
    QCOMPARE(StatusOf(table, 1), fixed);
    QCOMPARE(table->item(1, 2)->toolTip(), fixed);
    QCOMPARE(table->item(1, 2)->foreground().color(), QColor(Qt::red));
    QCOMPARE(StatusOf(table, 0), QString("准备上传"));
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.first().at(0).toString(), QString("u1"));
    QCOMPARE(states.first().at(2).toInt(), 4);
    QCOMPARE(states.first().at(3).toInt(), -1);
    QCOMPARE(Child<QLabel>("label")->text(), QString("正在上传第2个商品..."));
}

// The description's local picture, linked as the editor links it (its
// Chinese path percent-encoded), goes to the picture space before the goods.
void tst_UploadWareWidget::uploadConvertsTheDescriptionAndReportsEachItem()
{
    // Written empty to get a path in the environment's image folder; the save below puts a real
    // PNG in its place.
    const QString picture = m_env.WriteImage("描述 图.png", QByteArray());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(30, 60, 90));
    QVERIFY(image.save(picture, "PNG"));
    IMAGE_STYLE style;
    style.src = picture;
    const QString desc = QStringLiteral("<p>%1</p>").arg(Zentrova::markpane::ImageMarkup(style));
    // %E5%95%86 is the character 商 as percent-encoded UTF-8. Finding it shows that the markup
    // holds an encoded path before the upload starts.
    QVERIFY2(desc.contains("%E5%95%86"), qPrintable(desc));
    m_dialog->Content()->SetUploadWares(SaveGoods(2, desc));
    QSignalSpy states(m_dialog->Content(), &UploadWareWidget::UploadSucceedSignal);
    Click("UploadAndListing");
    // The click switches the controls before it returns, so these three checks need no waiting.
    QVERIFY(Child<QProgressBar>("ProgressBar")->isTextVisible());
    QVERIFY(!Child<QPushButton>("Upload")->isEnabled());
    QCOMPARE(Child<QPushButton>("Cancel")->text(), QString("取消"));
    // The button going back to 关闭 marks the end of the upload. The results below are final from
    // here on.
    QTRY_COMPARE_WITH_TIMEOUT(Child<QPushButton>("Cancel")->text(), QString("关闭"), 20000);
    QCOMPARE(Child<QProgressBar>("ProgressBar")->format(), QString("上传完成"));
    QCOMPARE(Child<QLabel>("label")->text(), QString("上传成功2个商品，失败0个商品"));
    auto *table = Child<QTableWidget>("tableWidget");
    QCOMPARE(StatusOf(table, 0), QString("上传成功"));
    // Four signals for two goods, so their number is not a count of finished items.
    QCOMPARE(states.size(), 4);
    QCOMPARE(states.last().at(1).toInt(), 1);
    QCOMPARE(Column("u0", "ware_status").toInt(), int(WareDataEntity::ON_SALE));
    QFile sent(picture);
    QVERIFY(sent.open(QIODevice::ReadOnly));
    // key() searches by value: it gives the path under which exactly these bytes arrived, or an
    // empty string if they never did.
    const QString path = m_env.Market().Pictures().key(sent.readAll());
    QVERIFY(!path.isEmpty());
    const QString stored = Column("u0", "desc").toString();
    QVERIFY2(!stored.contains("file:") && stored.contains(m_env.Gateway().Http().Url("/imgzone/") + path),
             qPrintable(stored));
    const auto *online = m_env.Market().FindWare(Column("u0", "ware_id").toLongLong());
    QVERIFY(online);
    // The marketplace got the same text as the database keeps, so the local link was replaced in
    // both.
    QCOMPARE(online->fields.value("notes").toString(), stored);
}

void tst_UploadWareWidget::cancelAsksAndEndsAfterTheCurrentItem()
{
    m_dialog->Content()->SetUploadWares(SaveGoods(3));
    m_env.Market().Delay(kAdd, kItemInFlightMs);
    Click("Upload");
    // Once the first request has arrived its reply is held back for a second, so the click on
    // Cancel finds u0 in flight.
    QTRY_VERIFY(m_env.Gateway().CallsOf(kAdd).size() == 1);
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Click(QMessageBox::No));
        Click("Cancel");
        QCOMPARE(answers.Pending(), 0);
        QVERIFY(answers.Seen().first().contains("正在上传商品，您确认要取消！"));
    }
    QCOMPARE(Child<QPushButton>("Cancel")->text(), QString("取消"));
    // A second add call shows that the upload went on after No. It also puts u1 in flight for the
    // next question.
    QTRY_VERIFY(m_env.Gateway().CallsOf(kAdd).size() == 2);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    Click("Cancel");
    // The button changes at once, while u1 is still being finished; the bar's text follows when
    // that is done.
    QCOMPARE(Child<QPushButton>("Cancel")->text(), QString("关闭"));
    QTRY_COMPARE_WITH_TIMEOUT(Child<QProgressBar>("ProgressBar")->format(), QString("上传被取消"), 20000);
    // Yes was clicked while u1 was in flight, and u1 still counts as a success: two done, none
    // failed. u2 was not started and keeps its first status.
    QCOMPARE(Child<QLabel>("label")->text(), QString("上传成功2个商品，失败0个商品"));
    QCOMPARE(StatusOf(Child<QTableWidget>("tableWidget"), 2), QString("准备上传"));
    QCOMPARE(Column("u2", "upload_status").toInt(), 0);
}

void tst_UploadWareWidget::closeWhenIdleClosesTheDialog()
{
    m_dialog->Content()->SetUploadWares(SaveGoods(1));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.data()));
    // With no upload running nothing is asked, so no answer is queued. The closed dialog still
    // exists and is left to cleanup.
    Click("Cancel");
    QVERIFY(!m_dialog->isVisible());
}

// The title bar's close asks as "取消" does; a closed dialog stays until the
// item in flight has finished, and then goes.
void tst_UploadWareWidget::closingMidUploadAsksAndTheDialogOutlivesTheThread()
{
    m_dialog->Content()->SetUploadWares(SaveGoods(3));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.data()));
    m_env.Market().Delay(kAdd, kItemInFlightMs);
    Click("Upload");
    QTRY_VERIFY(m_env.Gateway().CallsOf(kAdd).size() == 1);
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Click(QMessageBox::No));
        m_dialog->close();
        QCOMPARE(answers.Pending(), 0);
    }
    QVERIFY(m_dialog->isVisible());
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    m_dialog->close();
    QVERIFY(!m_dialog->isVisible());
    // The window is closed, but the thread is still in its delayed call and the dialog object has
    // to stay for it.
    QVERIFY(m_dialog->Content()->IsThreadRunning());
    m_dialog->Content()->DeleteDialogWhenDone(m_dialog);
    // Still there right after the call: the deletion is put off until the thread has ended.
    QVERIFY(m_dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, 20000);
    // u0 was in flight and is carried to its end, with an id from the marketplace. u2 was not
    // touched.
    QCOMPARE(Column("u0", "upload_status").toInt(), 1);
    QVERIFY(Column("u0", "ware_id").toLongLong() > 0);
    QCOMPARE(Column("u2", "upload_status").toInt(), 0);
}

// Deleted outright, the dialog lets its thread end on its own: the item in
// flight ends with a stored state, nothing reaches the gone widget.
void tst_UploadWareWidget::destroyingMidUploadLeavesTheRowConsistent()
{
    m_dialog->Content()->SetUploadWares(SaveGoods(3));
    m_env.Market().Delay(kAdd, 300);
    Click("Upload");
    // The thread is a child of the dialog at this point. A QObject deletes its children, and
    // destroying a running QThread aborts the program, so the thread has to leave the dialog
    // before the dialog is gone.
    QPointer<WareUploadThread> thread = m_dialog->findChild<WareUploadThread *>();
    QVERIFY(thread);
    QTRY_VERIFY(m_env.Gateway().CallsOf(kAdd).size() == 1);
    delete m_dialog;
    // The QPointer turns null when the thread object is deleted, after its work on u0.
    QTRY_VERIFY_WITH_TIMEOUT(!thread, 20000);
    QCOMPARE(Column("u0", "upload_status").toInt(), 1);
    // Still one add call: after the deletion the thread finishes u0 and does not begin u1.
    QCOMPARE(m_env.Gateway().CallsOf(kAdd).size(), 1);
    QCOMPARE(Column("u1", "upload_status").toInt(), 0);
}

QTEST_MAIN(tst_UploadWareWidget)
#include "tst_UploadWareWidget.moc"
