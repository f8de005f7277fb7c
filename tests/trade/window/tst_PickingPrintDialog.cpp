/*
 * Drives the picking list's dialog through its child widgets, found by object name, and checks
 * what it shows, stores and prints. init resets the test environment, writes ten orders and
 * removes the user's ini and the PDF folder, so each test starts without settings or output. Open
 * then stores a printer if one is given, builds the dialog and shows it; cleanup destroys it.
 * Modal boxes get their answers from steps queued in ModalAnswers before the click that raises
 * them, because such a click returns after the box has closed.
 */
#include "TradePlugin/window/PickingPrintDialog.h"
#include "TradePlugin/printing/PickingPrintRun.h"
#include "TradePlugin/printing/PickingPrinter.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/FakeApiReply.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/OrdersFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;
using Zentrova::core::ui::BaseDialog;
using Zentrova::utils::IniSetting;

namespace {

// The service call that init answers with an empty JSON object.
const QByteArray kStatistics = "zentrova.log.statistics";
// The blanks at both ends belong to the message: it is searched for as a substring, so each of
// them has to match.
const QString kNoPrinter = QStringLiteral("     提示：请您先选择打印机！   ");
// In the order of the combo box, so a position here is also a combo index. The first three entries
// have two blanks before the size and the last has one.
const QStringList kEntries = {
    QStringLiteral("A4配货单  210.0*297.0毫米"), QStringLiteral("A5配货单  210.0*148.0毫米(横向)"),
    QStringLiteral("A5配货单  148.0*210.0毫米(纵向)"), QStringLiteral("三联单配货单 240.0*140.0毫米")};

} // namespace

// The picking list's dialog offscreen, printing the fixture's orders into
// PDF files.
class tst_PickingPrintDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutSettingsTheFieldIsEmptyAndA4Chosen();
    void storedPaperNameChoosesOnlyAnExactEntry_data();
    void storedPaperNameChoosesOnlyAnExactEntry();
    void withoutPrinterNothingStarts();
    void printerChosenInItsDialogIsReusedForTheSamePaper();
    void anotherPaperMakesANewPrinter();
    void secondPreviewReplacesTheFirst();
    void previewIsModalAndGoesWithItsPrinter();
    void cancelAfterTheThirdOrder();
    void completeRunShowsItsCounts();
    void closingDuringARun_data();
    void closingDuringARun();
    void signalOfAnotherOrderIsIgnored();

private:
    // A shown dialog for orders 0 to count - 1.
    void Open(int count, const QString &printer = PrintTarget::PdfName());
    // Gives null when no child has this type and name. Open must have run first, since the lookup
    // starts at m_dialog.
    template <typename T>
    T *Child(const char *name) const
    {
        return m_dialog->findChild<T *>(QLatin1String(name));
    }
    // Opens the ini anew at each call, so the value is what has been stored and not what a widget
    // shows.
    QString Stored(const QString &key) const;

    TradeRequestEnv m_env;
    // Filled by Open and emptied by cleanup. A closed dialog stays alive until then, so its
    // children can still be read after it has been hidden.
    QScopedPointer<BaseDialog<PickingPrintDialog>> m_dialog;
};

// The uid has to be the "picker" that init, Open and Stored pass to GetTradeIniPath, or the tests
// would look into another user's ini than the dialog.
void tst_PickingPrintDialog::initTestCase()
{
    QVERIFY(m_env.Start());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("picker"));
}

void tst_PickingPrintDialog::init()
{
    QVERIFY(m_env.Reset());
    m_env.ServiceServer().On(kStatistics, FakeApiReply::Json("{}"));
    QVERIFY(OrdersFixture::Write(10));
    // A leftover ini would bring the printer and paper of the test before. The result is ignored
    // because the file may not exist yet.
    QFile::remove(Zentrova::network::config::GetTradeIniPath("picker"));
    // Also true when there is no such folder. The tests count the files in it, so old ones would
    // spoil the counts.
    QVERIFY(QDir(PrintTarget::PdfFolder()).removeRecursively());
}

void tst_PickingPrintDialog::cleanup()
{
    m_dialog.reset();
}

// An empty printer writes no key at all, which gives the dialog of a user who has not chosen one
// yet.
void tst_PickingPrintDialog::Open(int count, const QString &printer)
{
    if (!printer.isEmpty()) {
        IniSetting ini(Zentrova::network::config::GetTradeIniPath("picker"));
        ini.SetValue("Picking", "printer", printer);
        // Written out before the dialog is built, so that the printer is there when the settings
        // are read.
        QVERIFY(ini.Sync());
    }
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids << OrdersFixture::OrderId(i);
    m_dialog.reset(new BaseDialog<PickingPrintDialog>);
    m_dialog->Content()->SetOrders(ids);
    // SetOrders leaves the caller's list empty, so the ids cannot be used again after the call.
    QVERIFY(ids.isEmpty());
    m_dialog->show();
}

QString tst_PickingPrintDialog::Stored(const QString &key) const
{
    return IniSetting(Zentrova::network::config::GetTradeIniPath("picker")).GetValue("Picking", key).toString();
}


void tst_PickingPrintDialog::withoutSettingsTheFieldIsEmptyAndA4Chosen()
{
    Open(2, QString());
    QCOMPARE(m_dialog->Content()->size(), QSize(513, 216));
    QCOMPARE(m_dialog->Content()->windowTitle(), QString("打印配货单"));
    QCOMPARE(Child<QLineEdit>("m_PrinterEdit")->text(), QString());
    // The name can also be typed, so the field may hold text that names no printer, such as the
    // blanks in withoutPrinterNothingStarts.
    QVERIFY(!Child<QLineEdit>("m_PrinterEdit")->isReadOnly());
    auto *combo = Child<QComboBox>("m_PaperTypeCombo");
    QStringList texts;
    QList<int> types;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
        types << combo->itemData(i).toInt();
    }
    QCOMPARE(texts, kEntries);
    // The paper type is the entry's data and differs from its index: index 2 carries type 5, while
    // index 3 carries type 3.
    QCOMPARE(types, QList<int>({1, 2, 5, 3}));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(Child<QLabel>("m_Infolabel")->text(), QString("您选择了2个订单"));
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->maximum(), 2);
}

// Index 0 is the A4 entry, which is taken when the stored name equals none of the entries.
void tst_PickingPrintDialog::storedPaperNameChoosesOnlyAnExactEntry_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("exact") << kEntries.at(3) << 3;
    // One blank before the size where the entry has two, so a comparison that ignores blanks would
    // wrongly give index 1.
    QTest::newRow("one blank less") << QString("A5配货单 210.0*148.0毫米(横向)") << 0;
    // The start of entry 3, which a prefix search would find.
    QTest::newRow("prefix") << QString("三联单配货单") << 0;
}

void tst_PickingPrintDialog::storedPaperNameChoosesOnlyAnExactEntry()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    // The paper name has to be stored before Open builds the dialog. Open then adds the printer to
    // the same ini, and the paper name must survive that.
    IniSetting ini(Zentrova::network::config::GetTradeIniPath("picker"));
    ini.SetValue("Picking", "paper_name", stored);
    QVERIFY(ini.Sync());
    Open(1);
    QCOMPARE(Child<QComboBox>("m_PaperTypeCombo")->currentIndex(), index);
}

void tst_PickingPrintDialog::withoutPrinterNothingStarts()
{
    Open(2, QString());
    // Blanks alone count as no printer.
    Child<QLineEdit>("m_PrinterEdit")->setText("   ");
    ModalAnswers answers;
    // One answer for the preview button and one for the print button: each must raise its own
    // message.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then(ModalAnswers::Click(QMessageBox::Ok));
    Child<QPushButton>("m_PreviewBtn")->click();
    Child<QPushButton>("m_PrintBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(answers.Seen().filter(kNoPrinter).size(), 2);
    QVERIFY(!m_dialog->findChild<QPrintPreviewDialog *>());
    QVERIFY(!m_dialog->findChild<PickingPrinter *>());
    QVERIFY(Child<QPushButton>("m_PrintBtn")->isEnabled());
    QVERIFY(QDir(PrintTarget::PdfFolder()).entryList(QDir::Files).isEmpty());
}

void tst_PickingPrintDialog::printerChosenInItsDialogIsReusedForTheSamePaper()
{
    Open(3, QString());
    ModalAnswers answers;
    // The step gives false for any dialog but the print dialog, so another box cannot pass for it.
    answers.Then([](QDialog *dialog) {
        if (!qobject_cast<QPrintDialog *>(dialog))
            return false;
        dialog->accept();
        return true;
    });
    Child<QPushButton>("m_SelectPrintBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(Child<QLineEdit>("m_PrinterEdit")->text(), PrintTarget::PdfName());
    QCOMPARE(Stored("printer"), PrintTarget::PdfName());
    // A QPointer turns null when its object is deleted, so the comparison after printing shows
    // that this very printer lived on and was not replaced.
    const QPointer<PickingPrinter> chosen = m_dialog->findChild<PickingPrinter *>();
    QVERIFY(chosen);
    Child<QPushButton>("m_PrintBtn")->click();
    QCOMPARE(m_dialog->findChild<PickingPrinter *>(), chosen.data());
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->value(), 3);
    // The three orders of a run share one PDF file.
    QCOMPARE(QDir(PrintTarget::PdfFolder()).entryList(QDir::Files).size(), 1);
}

void tst_PickingPrintDialog::anotherPaperMakesANewPrinter()
{
    Open(3);
    ModalAnswers answers;
    // Rejecting the print dialog still leaves a PickingPrinter, made for the A4 entry that is
    // chosen at this point.
    answers.Then([](QDialog *dialog) {
        dialog->reject();
        return true;
    });
    Child<QPushButton>("m_SelectPrintBtn")->click();
    const QPointer<PickingPrinter> chosen = m_dialog->findChild<PickingPrinter *>();
    QVERIFY(chosen);
    Child<QComboBox>("m_PaperTypeCombo")->setCurrentIndex(3);
    Child<QPushButton>("m_PrintBtn")->click();
    // The printer made for A4 is deleted, not kept beside the new one, by the time the click
    // returns.
    QVERIFY(!chosen);
    PickingPrinter *printer = m_dialog->findChild<PickingPrinter *>();
    QVERIFY(printer);
    // The type comes from the data of entry 3, which happens to equal its index.
    QCOMPARE(printer->PaperType(), 3);
    // The new printer's orders reached the bar.
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->value(), 3);
    QCOMPARE(Stored("paper_name"), kEntries.at(3));
}

void tst_PickingPrintDialog::secondPreviewReplacesTheFirst()
{
    Open(2);
    Child<QComboBox>("m_PaperTypeCombo")->setCurrentIndex(1);
    Child<QPushButton>("m_PreviewBtn")->click();
    const QPointer<QPrintPreviewDialog> first = m_dialog->findChild<QPrintPreviewDialog *>();
    const QPointer<PickingPrinter> firstPrinter = m_dialog->findChild<PickingPrinter *>();
    // The click has returned while the preview is still visible, so opening it does not block the
    // caller as a modal exec would.
    QVERIFY(first && first->isVisible() && firstPrinter);
    QCOMPARE(first->windowTitle(), QString("打印预览"));
    QCOMPARE(Stored("paper_name"), kEntries.at(1));
    // click() works on the button directly, so the open preview's modality does not hold it back
    // as it would a mouse click.
    Child<QPushButton>("m_PreviewBtn")->click();
    // Null means deleted: a first preview that was merely hidden would fail here.
    QVERIFY(!first);
    QVERIFY(!firstPrinter);
    QVERIFY(m_dialog->findChild<QPrintPreviewDialog *>());
    QVERIFY(m_dialog->findChild<PickingPrinter *>());
    // A preview draws on the screen and must leave no file behind.
    QVERIFY(QDir(PrintTarget::PdfFolder()).entryList(QDir::Files).isEmpty());
}

// Printing replaces the QPrinter a preview drew on: a preview left over
// would draw on a deleted one once it is zoomed.
void tst_PickingPrintDialog::previewIsModalAndGoesWithItsPrinter()
{
    Open(3);
    Child<QPushButton>("m_PreviewBtn")->click();
    const QPointer<QPrintPreviewDialog> preview = m_dialog->findChild<QPrintPreviewDialog *>();
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), preview.data());
    preview->close();
    Child<QPushButton>("m_PrintBtn")->click();
    // Gone by the end of the print, whether closing or printing deleted it.
    QVERIFY(!preview);
    QCOMPARE(Child<QProgressBar>("m_ProgressBar")->value(), 3);
    QCOMPARE(QDir(PrintTarget::PdfFolder()).entryList(QDir::Files).size(), 1);
}

void tst_PickingPrintDialog::cancelAfterTheThirdOrder()
{
    Open(10);
    auto *bar = Child<QProgressBar>("m_ProgressBar");
    auto *cancel = Child<QPushButton>("m_CancelBtn");
    // The bar starts at 1 and moves on once an order is printed.
    connect(bar, &QProgressBar::valueChanged, cancel, [cancel](int value) {
        // Three printed orders move the bar from 1 over 2 and 3 to 4, so the click comes between
        // the third and the fourth order. It is made from inside the run, while the print button's
        // click is still on the stack.
        if (value == 4)
            cancel->click();
    });
    LogCapture log;
    Child<QPushButton>("m_PrintBtn")->click();
    QCOMPARE(bar->format(), QString("打印取消"));
    QCOMPARE(Child<QLabel>("m_Infolabel")->text(),
             QString("打印被取消，共<font color = red>10</font>个订单，成功打印<font color = red>3</font>个订单，失败"
                     "<font color = red>0</font>个订单"));
    QVERIFY(cancel->isEnabled());
    // The cancel button becomes the close button once the run has ended, so the second click below
    // hides the dialog instead of cancelling.
    QCOMPARE(cancel->text(), QString("关闭"));
    QVERIFY(log.Has("INFO", "trade", "打印任务被取消，共10个订单，成功打印3个订单，失败0个订单"));
    QVERIFY(!Child<QPushButton>("m_PrintBtn")->isEnabled());
    cancel->click();
    QVERIFY(!m_dialog->isVisible());
}

void tst_PickingPrintDialog::completeRunShowsItsCounts()
{
    Open(4);
    auto *bar = Child<QProgressBar>("m_ProgressBar");
    Child<QPushButton>("m_PrintBtn")->click();
    // format() gives the raw text, in which QProgressBar puts the percentage in place of %p when
    // it paints.
    QCOMPARE(bar->format(), QString("打印完成%p%"));
    // Starting at 1, the bar reaches its maximum of 4 with the third order and must still stand
    // there after the fourth.
    QCOMPARE(bar->value(), 4);
    QCOMPARE(Child<QLabel>("m_Infolabel")->text(),
             QString("打印完成，共<font color = red>4</font>个订单，成功<font color = red>4</font>个订单，失败"
                     "<font color = red>0</font>个订单"));
    QCOMPARE(Child<QPushButton>("m_CancelBtn")->text(), QString("关闭"));
    // A finished dialog offers no second run: what could start or change one stays disabled.
    for (const char *name : {"m_SelectPrintBtn", "m_PreviewBtn", "m_PrintBtn"})
        QVERIFY(!Child<QPushButton>(name)->isEnabled());
    QVERIFY(!Child<QComboBox>("m_PaperTypeCombo")->isEnabled());
    QCOMPARE(Stored("paper_name"), kEntries.at(0));
    // The statistics call may arrive after the click has returned, so it is waited for.
    QTRY_VERIFY(m_env.StatisticsSent().contains(207011));
}

void tst_PickingPrintDialog::closingDuringARun_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(QMessageBox::No);
    QTest::newRow("yes") << int(QMessageBox::Yes);
}

void tst_PickingPrintDialog::closingDuringARun()
{
    QFETCH(int, answer);
    Open(10);
    QElapsedTimer sinceAnswer;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        sinceAnswer.start();
        return ModalAnswers::Click(answer)(dialog);
    });
    // Queued before the click, the close runs when the print run inside that click handles events,
    // which puts it in the middle of the run.
    QTimer::singleShot(0, m_dialog.data(), [this] { m_dialog->close(); });
    Child<QPushButton>("m_PrintBtn")->click();
    QVERIFY(answers.Seen().join(' ').contains("警告：订单正在打印，是否结束操作并退出?"));
    // The run belongs to the dialog and can be asked for its count even after the dialog has
    // closed.
    const int printed = m_dialog->findChild<PickingPrintRun *>()->Succeeded();
    if (answer == QMessageBox::No) {
        // No lets the run go on to its last order, and the dialog stays open.
        QCOMPARE(printed, 10);
        QVERIFY(m_dialog->isVisible());
        return;
    }
    // The run ends once the dialog has closed, half a second after Yes.
    const qint64 closedAfter = sinceAnswer.elapsed();
    QVERIFY(printed < 10);
    QVERIFY(!m_dialog->isVisible());
    // The bound is 50 ms below the half second, which leaves room for a timer that fires a little
    // early.
    QVERIFY2(closedAfter >= 450, qPrintable(QString::number(closedAfter)));
}

void tst_PickingPrintDialog::signalOfAnotherOrderIsIgnored()
{
    Open(3);
    auto *bar = Child<QProgressBar>("m_ProgressBar");
    const int before = bar->value();
    PickingPrintDialog *content = m_dialog->Content();
    // Calls the slot by its name, so no printer is needed. The check fails if the name or the
    // argument types no longer fit.
    QVERIFY(
        QMetaObject::invokeMethod(content, "OnOneOrderPickingPrintedSignal", Q_ARG(qint64, 424242), Q_ARG(bool, true)));
    QCOMPARE(bar->value(), before);
    const PickingPrintRun *run = m_dialog->findChild<PickingPrintRun *>();
    // An id outside the dialog's orders counts neither as a success nor as a failure.
    QCOMPARE(run->Succeeded() + run->Failed(), 0);
    QVERIFY(QMetaObject::invokeMethod(content, "OnOneOrderPickingPrintedSignal",
                                      Q_ARG(qint64, OrdersFixture::OrderId(1)), Q_ARG(bool, false)));
    // A failed order moves the bar too: it shows the orders dealt with, not those that succeeded.
    QCOMPARE(bar->value(), before + 1);
    QCOMPARE(run->Failed(), 1);
}

QTEST_MAIN(tst_PickingPrintDialog)
#include "tst_PickingPrintDialog.moc"
