/*
 * Drives the goods export dialog through its own buttons and checks the column lists, the files
 * and the texts the merchant sees. Answers to modal windows are queued before a click, because the
 * file choice and the questions open inside that click. The export then goes on in a worker thread
 * after the click returns, so the tests wait until a QPointer to the dialog turns null, which its
 * delete-on-close attribute brings about. Tests that must act in mid-run hook the exporter's
 * per-item signal and slow or block the worker there. Each test starts with its own user and
 * output folder.
 */
#include "../csvexport/ExportFixture.h"
#include "WarePlugin/csvexport/WareCSVSkuExport.h"
#include "WarePlugin/csvexport/WareExportItemCSVThread.h"
#include "WarePlugin/dialogs/WareExcelExportDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/VaProgressFrame.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "support/ModalAnswers.h"
#include "support/ProgressWindow.h"
#include "ware/WareRequestEnv.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTabWidget>
#include <QtTest>

#include <atomic>

using Zentrova::core::ui::BaseDialog;
using Zentrova::core::ui::VaProgressFrame;
using Zentrova::test::FrameButton;
using Zentrova::test::ModalAnswers;
using Zentrova::test::ProgressFrame;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::WareRequestEnv;
using namespace Zentrova::ware;

namespace {

using Dialog = BaseDialog<WareExcelExportDlg>;

// Gives null when no box has that object name; callers use the result unchecked, so the names must
// match the form's.
QCheckBox *Box(const Dialog &dialog, const QString &name)
{
    return dialog.findChild<QCheckBox *>(name);
}

// Collects the goods tab's boxes that a merchant can switch and that stand for a column. The
// select-all box is not among them: one test expects it unticked while all but one of these are
// ticked.
QList<QCheckBox *> OptionalGoodsBoxes(const Dialog &dialog)
{
    QList<QCheckBox *> boxes;
    for (QCheckBox *box : dialog.findChild<QWidget *>("tabSPU")->findChildren<QCheckBox *>()) {
        if (box->isEnabled() && box->property("purpose").isValid())
            boxes << box;
    }
    return boxes;
}

// Reads the result the progress window shows, and the bar's text when asked,
// then closes it; the bar's format tells the end from a run, whose window is
// modal too.
ModalAnswers::Answer ReadResult(QString &text, bool &offersFile, QString *barText = nullptr)
{
    // The first two variables are captured by reference and barText as a pointer, so they must
    // outlive the queued answer. Returning false declines the dialog on offer without touching
    // them.
    return [&text, &offersFile, barText](QDialog *dialog) {
        auto *frame = dialog->findChild<VaProgressFrame *>();
        QPushButton *ok = frame ? FrameButton(frame, QStringLiteral("确定")) : nullptr;
        // ok is null whenever frame is null, so the format is only read when there is a frame.
        if (!ok || frame->findChild<QProgressBar *>()->format().startsWith(QStringLiteral("已导出")))
            return false;
        text = frame->findChild<QLabel *>("label")->text();
        if (barText)
            *barText = frame->findChild<QProgressBar *>()->text();
        offersFile = frame->findChild<QPushButton *>("openFileButton")->isVisible();
        // Comes last because it closes the window whose widgets were just read.
        ok->click();
        return true;
    };
}

} // namespace

// The goods export dialog over real goods databases and files, offscreen.
class tst_WareExcelExportDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void columnLists_data();
    void columnLists();
    void qsfMerchantHasNoGoodsStockBox();
    void selectAllFollowsTheBoxesAndInverseRestores();
    void cancelledSaveChangesNothing();
    void unwritableTargetThenSkuTabExport();
    void retryOnTheSameTabAfterALockedTargetSucceeds();
    void fullDiskShowsItsReasonBesideAFullBar();
    void cancelAfterThreeOfTen();
    void exportOfNoItemOffersNoFile();
    void closingDuringRunAsksFirst();
    void destroyedDuringRunStopsTheWorker();

private:
    QString RememberedFolder();
    QStringList SaveGoods(int count);
    Dialog *StartSlowExport(QWidget *window, std::atomic<int> &reached);
    static Dialog *ShownDialog(QWidget *window, const QStringList &clientIds, int kind, bool showSkuTab);

    WareRequestEnv m_env;
    QScopedPointer<QTemporaryDir> m_out;
};

void tst_WareExcelExportDlg::initTestCase()
{
    QVERIFY(m_env.Start());
}

// Runs before every test and every data row. The new user starts without a remembered folder, and
// replacing the temporary directory removes the previous one with its files. The user type is set
// again because one test changes it to 1.
void tst_WareExcelExportDlg::init()
{
    m_env.Db().UseNewUser();
    m_out.reset(new QTemporaryDir);
    Zentrova::test::SetExportUserType(2);
}

// The ini file belongs to the current user, so the path is worked out on each call and follows the
// user that init() switched to.
QString tst_WareExcelExportDlg::RememberedFolder()
{
    Zentrova::utils::IniSetting ini(Zentrova::network::config::GetWareIniPath(m_env.Db().Uid()));
    return ini.GetText("WareExport", "WareExportPath");
}

// Saves goods c1, c2 and so on with ware_id 101, 102 and so on. An id is returned only if its save
// succeeded, so a failed save shows up later as a lower count in the result text.
QStringList tst_WareExcelExportDlg::SaveGoods(int count)
{
    QStringList ids;
    for (int i = 1; i <= count; ++i) {
        const QString id = QStringLiteral("c%1").arg(i);
        if (Zentrova::test::SaveExportWare(id, {{"ware_id", 100 + i}, {"cid", 1342}, {"outer_id", "G"}}))
            ids << id;
    }
    return ids;
}

// Shown over window, gone when it closes.
Dialog *tst_WareExcelExportDlg::ShownDialog(QWidget *window, const QStringList &clientIds, int kind, bool showSkuTab)
{
    // Must be on the heap, since closing deletes it. If a test ends early, the parent window
    // deletes it instead.
    auto *dialog = new Dialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Content()->SetExportWares(clientIds, kind, showSkuTab);
    dialog->show();
    return dialog;
}

// Each row gives the boxes to tick and the exact columns, in order, that must follow. "start" is
// no box name but a marker for leaving the boxes as the dialog sets them.
void tst_WareExcelExportDlg::columnLists_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("goods none") << 1 << QStringList() << QStringList{"ware_id", "title", "cid"};
    // One box can add more than one column: this one brings both sku_id and skus after the three
    // fixed ones.
    QTest::newRow("goods sku only") << 1 << QStringList{"m_pSKU_INFORMATION_check"}
                                    << QStringList{"ware_id", "title", "cid", "sku_id", "skus"};
    QTest::newRow("goods as they start")
        << 1 << QStringList{"start"}
        << QStringList{"ware_id",  "title",          "cid",          "sku_id",   "skus",      "item_num",
                       "cost_price", "qx_price", "shop_categorys", "market_price", "outer_id", "stock_num"};
    QTest::newRow("sku none") << 2 << QStringList() << QStringList{"sku_id", "ware_id", "title"};
    QTest::newRow("sku all four") << 2
                                  << QStringList{"m_pSKUVenderSKUId_check", "m_pSKUSKUAttribute_check",
                                                 "m_pSKUStockNum_check", "m_pSKUQXPrice_check"}
                                  << QStringList{"sku_id",    "ware_id",   "title",   "outer_id",
                                                 "attributes", "stock_num", "qx_price"};
}

void tst_WareExcelExportDlg::columnLists()
{
    QFETCH(int, kind);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, columns);
    Dialog dialog;
    // For goods each optional box is set either way, because some start ticked. For "goods sku
    // only" this leaves a single box on, whatever the initial state was.
    if (ticked != QStringList{"start"} && kind == 1) {
        for (QCheckBox *box : OptionalGoodsBoxes(dialog))
            box->setChecked(ticked.contains(box->objectName()));
    }
    // SKU boxes are only ever ticked here, never cleared; the "sku none" row therefore also checks
    // that they start off.
    for (const QString &name : ticked) {
        if (kind == 2)
            Box(dialog, name)->setChecked(true);
    }
    QCOMPARE(dialog.Content()->BuildColumnList(kind), columns);
}

void tst_WareExcelExportDlg::qsfMerchantHasNoGoodsStockBox()
{
    Zentrova::test::SetExportUserType(1);
    Dialog dialog;
    // isVisibleTo() is asked because the dialog is never shown, which would make isVisible() false
    // for any box.
    QVERIFY(!Box(dialog, "m_pSTOCK_NUM_check")->isVisibleTo(&dialog));
    Box(dialog, "m_pSELECT_ALL_check")->setChecked(true);
    // Select-all has just been ticked, so this also shows that it does not bring in the column of
    // the hidden box. The SKU tab's own stock box is separate and still works for kind 2.
    for (int kind : {1, 3, 4})
        QVERIFY(!dialog.Content()->BuildColumnList(kind).contains("stock_num"));
    Box(dialog, "m_pSKUStockNum_check")->setChecked(true);
    QVERIFY(dialog.Content()->BuildColumnList(2).contains("stock_num"));
}

void tst_WareExcelExportDlg::selectAllFollowsTheBoxesAndInverseRestores()
{
    Dialog dialog;
    const QList<QCheckBox *> boxes = OptionalGoodsBoxes(dialog);
    QList<bool> first;
    for (QCheckBox *box : boxes)
        first << box->isChecked();
    QCheckBox *inverse = Box(dialog, "m_pINVERSE_check");
    // Two inversions must cancel out box by box, including the mixed state the dialog starts with.
    inverse->click();
    inverse->click();
    QList<bool> after;
    for (QCheckBox *box : boxes)
        after << box->isChecked();
    QCOMPARE(after, first);

    QCheckBox *all = Box(dialog, "m_pSELECT_ALL_check");
    all->click();
    QCOMPARE(all->checkState(), Qt::Checked);
    // All boxes are ticked at this point, so the click clears this one. Select-all must drop to
    // unticked, not to a partial state, and must do so without clearing the other boxes, which the
    // loop below checks.
    Box(dialog, "m_pDESC_check")->click();
    QCOMPARE(all->checkState(), Qt::Unchecked);
    for (QCheckBox *box : boxes)
        QCOMPARE(box->isChecked(), box->objectName() != "m_pDESC_check");
    Box(dialog, "m_pDESC_check")->click();
    QCOMPARE(all->checkState(), Qt::Checked);
}

void tst_WareExcelExportDlg::cancelledSaveChangesNothing()
{
    Dialog dialog;
    dialog.Content()->SetExportWares(SaveGoods(1), 1, true);
    dialog.show();
    ModalAnswers answers;
    // The file window is answered with no path, as when the merchant dismisses it. The click must
    // then leave the dialog open, create no exporter and remember no folder.
    answers.Then(ModalAnswers::ChooseFile(QString()));
    dialog.findChild<QPushButton *>("m_pExportWareBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Content()->ExportThread()->Exporter());
    QVERIFY(RememberedFolder().isEmpty());
}

void tst_WareExcelExportDlg::unwritableTargetThenSkuTabExport()
{
    // A folder under the file's name can't be written even by root, as these tests may run.
    const QString locked = m_out->filePath("locked.csv");
    QVERIFY(QDir().mkpath(locked));
    QWidget window;
    Dialog *dialog = ShownDialog(&window, SaveGoods(2), 1, true);
    QString result;
    bool offersFile = false;
    ModalAnswers answers;
    // Two windows open during the one click, in this order: the file choice, then the message
    // about the file that can't be opened.
    answers.Then(ModalAnswers::ChooseFile(locked)).Then(ModalAnswers::Click(QMessageBox::Ok));
    dialog->findChild<QPushButton *>("m_pExportWareBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join(' ').contains("商品CSV导出：文件可能被占用！"), qPrintable(answers.Seen().join(' ')));
    QVERIFY(dialog->isVisible());
    // The folder is remembered although the export was refused. It is the parent of locked.csv,
    // that is the test's output folder, not the directory named locked.csv.
    QCOMPARE(RememberedFolder(), QFileInfo(locked).absolutePath());

    QPointer<Dialog> host(dialog);
    dialog->findChild<QTabWidget *>("tabWidget")->setCurrentIndex(1);
    answers.Then(ModalAnswers::ChooseFile(m_out->filePath("skus.csv"))).Then(ReadResult(result, offersFile));
    dialog->findChild<QPushButton *>("m_pExportWareBtn")->click();
    // Switching the tab has replaced the goods exporter by the SKU one. This has to be checked
    // before the wait below, after which dialog points to a deleted object.
    QVERIFY(qobject_cast<WareCSVSkuExport *>(dialog->Content()->ExportThread()->Exporter()));
    QTRY_VERIFY(!host);
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(result, QStringLiteral("完成导出2个商品"));
    QVERIFY(offersFile);
    QVERIFY(QFileInfo(m_out->filePath("skus.csv")).size() > 0);
}

// The same exporter runs again: the reason of the refused try is not this run's.
void tst_WareExcelExportDlg::retryOnTheSameTabAfterALockedTargetSucceeds()
{
    const QString locked = m_out->filePath("locked.csv");
    QVERIFY(QDir().mkpath(locked));
    QWidget window;
    Dialog *dialog = ShownDialog(&window, SaveGoods(2), 1, true);
    QPointer<Dialog> host(dialog);
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(locked)).Then(ModalAnswers::Click(QMessageBox::Ok));
    dialog->findChild<QPushButton *>("m_pExportWareBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(dialog->isVisible());

    QString result;
    bool offersFile = false;
    // The goods given to ShownDialog are not set again; the refused try must have left them in
    // place for this run to count 2.
    answers.Then(ModalAnswers::ChooseFile(m_out->filePath("goods.csv"))).Then(ReadResult(result, offersFile));
    dialog->findChild<QPushButton *>("m_pExportWareBtn")->click();
    QTRY_VERIFY(!host);
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(result, QStringLiteral("完成导出2个商品"));
    QVERIFY(offersFile);
    QVERIFY(QFileInfo(m_out->filePath("goods.csv")).size() > 0);
}

// The file is the system's always-full device: the header's write fails; the
// label names the reason and the bar reads 100 %, the end of the run.
void tst_WareExcelExportDlg::fullDiskShowsItsReasonBesideAFullBar()
{
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        QSKIP("no writable /dev/full");
    const QString full = m_out->filePath("full.csv");
    // The link gives the device an ordinary .csv name in the output folder. Unlike the directory
    // in the locked tests, it can be opened and fails only on writing, so the reason appears in
    // the progress window and not in a message box.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), full));
    QWidget window;
    Dialog *dialog = ShownDialog(&window, SaveGoods(2), 1, true);
    QPointer<Dialog> host(dialog);
    QString result;
    QString bar;
    // Starts as the opposite of what is expected, so the last check can't pass unless the result
    // window was really read.
    bool offersFile = true;
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(full)).Then(ReadResult(result, offersFile, &bar));
    dialog->findChild<QPushButton *>("m_pExportWareBtn")->click();
    QTRY_VERIFY(!host);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(result.contains(QStringLiteral("No space left on device")), qPrintable(result));
    QCOMPARE(bar, QStringLiteral("导出完成100%"));
    QVERIFY(!offersFile);
}

// The worker waits at the third item until the merchant has cancelled.
void tst_WareExcelExportDlg::cancelAfterThreeOfTen()
{
    QWidget window;
    auto *dialog = new Dialog(&window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Dialog> host(dialog);
    dialog->Content()->SetExportWares(SaveGoods(10), 1, false);
    WareExportItemCSVThread *thread = dialog->Content()->ExportThread();
    // The exporter is created ahead of the click so that there is an object to connect to. The
    // wait at the third item relies on the click running this same exporter, hence the same kind
    // as in SetExportWares.
    thread->SetKind(1);
    QVERIFY(thread->CreateExporter());
    QSemaphore third;
    QSemaphore cancelled;
    // A direct connection runs the lambda in the thread that emits the signal, so acquire() holds
    // up the worker while the test's thread stays free to find and press the button.
    connect(thread->Exporter(), &WareCSVExportImpl::OneWareExportFinishedSignal, thread->Exporter(),
            [&](int value) {
                if (value != 3)
                    return;
                third.release();
                cancelled.acquire();
            },
            Qt::DirectConnection);
    dialog->show();
    QString result;
    bool offersFile = false;
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(m_out->filePath("goods.csv")));
    dialog->findChild<QPushButton *>("m_pExportWareBtn")->click();
    QVERIFY(!dialog->isVisible());
    // Nothing takes this permit back, so the count stays at 1 once the worker has arrived, and the
    // polling can't miss it.
    QTRY_VERIFY(third.available() == 1);
    VaProgressFrame *frame = ProgressFrame();
    QVERIFY(frame);
    answers.Then(ReadResult(result, offersFile));
    FrameButton(frame, QStringLiteral("取消"))->click();
    // Released only after the button was pressed. The other way round, the worker could go on to a
    // fourth item before it noticed the cancel, and the 3 done and 7 left of 10 would no longer be
    // certain.
    cancelled.release();
    QTRY_VERIFY(!host);
    QCOMPARE(result, QStringLiteral("导出商品被取消，完成导出了3个商品,未完成7个商品"));
    QVERIFY(offersFile);
    auto &service = m_env.Network().ServiceServer().Http();
    // The usage count is sent in the background: an earlier test's may arrive
    // after it, so this run's is told by its count of three.
    const auto goodsExportCount = [&service]() -> QUrlQuery {
        for (const auto &request : service.RequestsTo(FakeNetworkEnvironment::DotLogPath()))
            if (request.query.queryItemValue("level2") == QLatin1String("WareCSVCommodityExport")
                && request.query.queryItemValue("catId") == QLatin1String("3"))
                return request.query;
        return QUrlQuery();
    };
    // An empty query means that the request has not arrived yet, so the list is searched again
    // until it has. The count sent is the 3 goods exported, not the 10 asked for.
    QTRY_VERIFY(!goodsExportCount().isEmpty());
    QCOMPARE(goodsExportCount().queryItemValue("level1"), QStringLiteral("Ware"));
}

void tst_WareExcelExportDlg::exportOfNoItemOffersNoFile()
{
    QWidget window;
    // No goods were saved under this id for the new user, so the run ends without an item. It must
    // still show a result text and close, but offer no file to open.
    Dialog *dialog = ShownDialog(&window, {"missing"}, 3, false);
    QPointer<Dialog> host(dialog);
    QString result;
    bool offersFile = true;
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(m_out->filePath("books.csv"))).Then(ReadResult(result, offersFile));
    dialog->findChild<QPushButton *>("m_pExportWareBtn")->click();
    QTRY_VERIFY(!host);
    QVERIFY(!result.isEmpty());
    QVERIFY(!offersFile);
}

// Ten goods whose export slows down after the third, so that a stop arrives
// well before the last; reached counts the goods written.
Dialog *tst_WareExcelExportDlg::StartSlowExport(QWidget *window, std::atomic<int> &reached)
{
    auto *dialog = new Dialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Content()->SetExportWares(SaveGoods(10), 1, false);
    WareExportItemCSVThread *thread = dialog->Content()->ExportThread();
    thread->SetKind(1);
    if (!thread->CreateExporter())
        return nullptr;
    connect(thread->Exporter(), &WareCSVExportImpl::OneWareExportFinishedSignal, thread->Exporter(),
            [&reached](int value) {
                // Stored before the pause, so a test sees 3 while the worker sleeps. The pauses
                // after items 3 to 9 add up to 7 x 200 ms, which leaves about 1.4 seconds before
                // the tenth is counted.
                reached = value;
                if (value >= 3)
                    QThread::msleep(200);
            },
            Qt::DirectConnection);
    dialog->show();
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(m_out->filePath("goods.csv")));
    dialog->findChild<QPushButton *>("m_pExportWareBtn")->click();
    return dialog;
}

// 关闭 and the window's close ask first; No keeps the export running. Yes on
// closing stops it and waits, and the window goes with its progress, no result.
void tst_WareExcelExportDlg::closingDuringRunAsksFirst()
{
    QWidget window;
    std::atomic<int> reached(0);
    QPointer<Dialog> host(StartSlowExport(&window, reached));
    QVERIFY(host);
    QTRY_VERIFY(reached >= 3);
    QStringList questions;
    // Gathers the text of every label, as the question need not be in the first one found, then
    // declines. The same answer is queued twice, once for each way of closing.
    const ModalAnswers::Answer readAndRefuse = [&questions](QDialog *box) {
        QString text;
        for (const QLabel *label : box->findChildren<QLabel *>())
            text += label->text();
        questions << text;
        return ModalAnswers::Click(QMessageBox::No)(box);
    };
    ModalAnswers answers;
    answers.Then(readAndRefuse).Then(readAndRefuse);
    host->findChild<QPushButton *>("m_pCloseBtn")->click();
    // close() sends its close event even to a hidden window, so the question is asked although the
    // dialog is not on screen during a run.
    host->close();
    QCOMPARE(questions.size(), 2);
    QVERIFY2(questions.at(0).contains(QStringLiteral("正在导出商品，您确定要取消吗？")), qPrintable(questions.at(0)));
    QVERIFY2(questions.at(1).contains(QStringLiteral("正在导出商品，您确定要关闭吗？")), qPrintable(questions.at(1)));
    QVERIFY(host);
    // Both refusals must leave the worker going; otherwise the Yes below would have nothing left
    // to stop.
    QVERIFY(!host->Content()->ExportThread()->IsFinished());
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    host->close();
    QTRY_VERIFY(!host);
    QVERIFY(!ProgressFrame() || !ProgressFrame()->isVisible());
    // Fewer than ten shows that the run was stopped and did not simply reach its end during the
    // wait.
    QVERIFY2(reached < 10, qPrintable(QString::number(reached)));
}

// The goods window going away mid-export takes the dialog with it: the worker
// stops after its current item instead of writing on into a deleted dialog.
void tst_WareExcelExportDlg::destroyedDuringRunStopsTheWorker()
{
    // On the heap so that the test can delete it in mid-run, taking the dialog, its child, along.
    auto *window = new QWidget;
    std::atomic<int> reached(0);
    Dialog *dialog = StartSlowExport(window, reached);
    QVERIFY(dialog);
    QPointer<WareExportItemCSVThread> thread(dialog->Content()->ExportThread());
    QTRY_VERIFY(reached >= 3);
    delete window;
    // Checked with no event loop in between: the thread object must be destroyed within the delete
    // itself, not later. From here dialog is dangling, so only this pointer, the counter and the
    // file are looked at.
    QVERIFY(!thread);
    QVERIFY2(reached < 10, qPrintable(QString::number(reached)));
    // What was written before the stop stays on disk.
    QVERIFY(QFileInfo(m_out->filePath("goods.csv")).size() > 0);
}

QTEST_MAIN(tst_WareExcelExportDlg)
#include "tst_WareExcelExportDlg.moc"
