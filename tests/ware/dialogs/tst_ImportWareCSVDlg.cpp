/*
 * Drives the CSV import page through its buttons, links and progress bar, with a fake marketplace
 * behind it and scripted answers for modal dialogs. A test puts a page in a BaseDialog, gives it a
 * kind and often chooses a generated file through ChooseCsv. Answers are queued before the click
 * or signal that opens a dialog, because that call returns only after the dialog is closed.
 * Imports run on a thread found under the page, so their effects are waited for. The environment
 * and file folder are shared by the tests, while the marketplace is refilled before each.
 */
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "WarePlugin/csvimport/CSVImporterFactory.h"
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"
#include "WarePlugin/dialogs/ImportWareCSVDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "support/FakeHttpResponse.h"
#include "support/ModalAnswers.h"
#include "support/Gb18030Text.h"
#include "ware/WareRequestEnv.h"
#include "ware/csvimport/TestKindImport.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TestKindImport;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::CSVImporterFactory;
using Zentrova::ware::ImportWareCSVDlg;
using Zentrova::ware::WareImportBookCSVThread;

namespace {

// The SKU that init() puts on the fake marketplace. The stock files name the same number, so their
// rows refer to something that exists there.
const qint64 kSku = 3000001;
const QString kNoticeA = QStringLiteral("<font color=\"red\">注意：该功能直接更新线上数据，不修改本地< /font>");

// What a file dialog was opened with.
struct Asked
{
    QString caption;
    // The file name alone, without its folder; empty if the dialog had nothing preselected.
    QString proposed;
    // The filter that was selected when the dialog was answered, not the whole list of filters.
    QString filter;
};

// Chooses path in the next file dialog (an empty path cancels it).
ModalAnswers::Answer ChooseFile(const QString &path, Asked *asked = nullptr)
{
    // The pointer is captured as it is, so the Asked object must still exist when the dialog is
    // answered. A dialog of another type is left alone and reported with false.
    return [path, asked](QDialog *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        if (!chooser)
            return false;
        // Read before the dialog is answered, since setting the path below would replace the
        // proposed name. value(0) gives an empty string for an empty list, where first() would not
        // be allowed.
        if (asked)
            *asked = {chooser->windowTitle(), QFileInfo(chooser->selectedFiles().value(0)).fileName(),
                      chooser->selectedNameFilter()};
        if (path.isEmpty()) {
            chooser->reject();
            return true;
        }
        // The whole path typed, past the dialog's own checks, which look at a
        // folder listing read in the background and may not know a file
        // written just before.
        chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        // The qualified name calls QDialog's version directly and skips the override in
        // QFileDialog, which is also protected and could not be called from here. The typed path
        // is then what the page reads as the selected file.
        chooser->QDialog::done(QDialog::Accepted);
        return true;
    };
}

template <typename T>
T *Child(QWidget &page, const char *name)
{
    // The name must match the child's object name exactly. A child that is not found gives null,
    // and the callers use the result at once, so renaming a widget in the page means renaming it
    // here.
    return page.findChild<T *>(QLatin1String(name));
}

} // namespace

// The CSV import page of kinds 4 to 10, offscreen: its looks per kind, the
// file choice, an import against the fake marketplace, cancelling, closing,
// the template and log links.
class tst_ImportWareCSVDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void looksPerKind_data();
    void looksPerKind();
    void cancelledFileChoiceEmptiesThePath();
    void listingChoiceGoesToTheImporter_data();
    void listingChoiceGoesToTheImporter();
    void duringAnImportOnlyCancelIsEnabled();
    void cancelAnsweredYesEndsWithTheSummary();
    void closingAnsweredNoKeepsTheDialog();
    void newFileBringsTheTemplateLinkBack();
    void logLinkOfARemovedLog();
    void savedLogIsACopy();
    void templateLink_data();
    void templateLink();
    void dotLogReachesTheService();

private:
    QString WriteCsv(const QString &text);
    // The page of kind with its word, a file of text chosen and accepted.
    void ChooseCsv(ImportWareCSVDlg &page, const QString &text);
    // Needs a file already chosen, because the import button is disabled without one. A failed
    // check inside this helper leaves only the helper; the calling test goes on with its next
    // line.
    void StartAndWaitForTheEnd(ImportWareCSVDlg &page);

    WareRequestEnv m_env;
    QTemporaryDir m_files;
    // Counts through all tests of the run, so a later file never overwrites an earlier one that a
    // page may still refer to.
    int m_fileCount = 0;
};

void tst_ImportWareCSVDlg::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
    QVERIFY(m_files.isValid());
    // Kind 4 gets an importer that records its parameter, which listingChoiceGoesToTheImporter
    // later finds among the page's children. The maker has to be set before a page is given kind
    // 4.
    CSVImporterFactory::SetMaker(4, [] { return new TestKindImport; });
}

void tst_ImportWareCSVDlg::cleanupTestCase()
{
    // The maker was set on the factory and not on this object, so it is taken out here by passing
    // an empty function.
    CSVImporterFactory::SetMaker(4, {});
}

void tst_ImportWareCSVDlg::init()
{
    // Qt Test calls init() before each test function and again before each data row, so every row
    // starts with one ware holding the one SKU. The ware is added after the reset so that the
    // reset cannot take it away.
    m_env.ResetMarket();
    Zentrova::test::FakeMarketplace::Ware ware;
    Zentrova::test::FakeMarketplace::Sku sku;
    sku.skuId = kSku;
    ware.skus << sku;
    m_env.Market().AddWare(ware);
}

QString tst_ImportWareCSVDlg::WriteCsv(const QString &text)
{
    // The counter is raised before it is used, so the first file is file1.csv and the second
    // file2.csv.
    const QString path = m_files.filePath(QStringLiteral("file%1.csv").arg(++m_fileCount));
    // A failed write gives an empty path. ChooseFile then cancels the dialog, so the failure shows
    // up as a page without a file rather than as an import of a broken one.
    return Zentrova::test::WriteGb18030(path, text) ? path : QString();
}

void tst_ImportWareCSVDlg::ChooseCsv(ImportWareCSVDlg &page, const QString &text)
{
    ModalAnswers answers;
    answers.Then(ChooseFile(WriteCsv(text)));
    Child<QPushButton>(page, "m_pFileSelectBtn")->click();
    // Nothing pending means that the file dialog really opened and took the answer. A page that
    // opened no dialog would fail here.
    QCOMPARE(answers.Pending(), 0);
}

void tst_ImportWareCSVDlg::StartAndWaitForTheEnd(ImportWareCSVDlg &page)
{
    Child<QPushButton>(page, "m_pImportBtn")->click();
    // The wait keeps the event loop turning, which the page needs to receive what the thread
    // reports.
    QTRY_VERIFY(page.findChild<WareImportBookCSVThread *>()->IsImportFinished());
    // The thread may be finished before the page has taken that in. The bar has the range 0 to 0
    // while an import runs, so a maximum of 100 tells that the page has left that state too.
    QTRY_COMPARE(Child<QProgressBar>(page, "m_progressBar")->maximum(), 100);
}

void tst_ImportWareCSVDlg::looksPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("listing");
    QTest::addColumn<bool>("help");
    // An empty link also means that the link label is hidden. The last two columns differ only for
    // kind 5, which has the listing choice but no field help; kind 4 has both, and kinds 6 to 10
    // have neither.
    QTest::newRow("books") << 4 << "导入商品 " << "" << "" << true << true;
    QTest::newRow("audio-video") << 5 << "导入商品 " << "" << "" << true << false;
    QTest::newRow("item number") << 6 << kNoticeA << "<a href =\" \">下载货号导入模板</a> "
                                 << "点击将保存货号导入模板！" << false << false;
    QTest::newRow("stock") << 7 << kNoticeA << "<a href =\" \">下载库存导入模板</a> " << "点击将保存库存导入模板！"
                           << false << false;
    QTest::newRow("price") << 8 << kNoticeA << "<a href =\" \">下载SKU岚港价导入模板(市场价为非必填项)</a> "
                           << "点击将保存SKU岚港价导入模板！" << false << false;
    QTest::newRow("book attributes")
        << 9 << "<font color=\"red\">注意：该功能只支持图书类目，直接更新线上数据，不修改本地< /font>"
        << "<a href =\" \">下载图书规格参数导入模板</a> " << "点击将保存图书规格参数导入模板！" << false << false;
    QTest::newRow("audio-video attributes")
        << 10 << "<font color=\"red\">注意：该功能只支持音像影视类目，直接更新线上数据，不修改本地< /font>"
        << "<a href =\" \">下载音像规格参数导入模板</a> " << "点击将保存音像规格参数导入模板！" << false << false;
}

void tst_ImportWareCSVDlg::looksPerKind()
{
    QFETCH(int, kind);
    QFETCH(QString, prompt);
    QFETCH(QString, link);
    QFETCH(QString, tip);
    QFETCH(bool, listing);
    QFETCH(bool, help);
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    // The word stays empty throughout this test, so the prompt, link and tip compared below must
    // come from the kind number alone.
    QVERIFY(page.KindName().isEmpty());
    page.SetImportType(kind);
    QCOMPARE(page.ImportType(), kind);
    QCOMPARE(Child<QLabel>(page, "m_propmtLabel")->text(), prompt);
    auto *logLabel = Child<QLabel>(page, "m_LogFile");
    QCOMPARE(logLabel->text(), link);
    QCOMPARE(logLabel->toolTip(), tip);
    // isHidden() and isVisibleTo() are used because the dialog is never shown, and isVisible()
    // would be false for every widget whatever the kind.
    QCOMPARE(!logLabel->isHidden(), !link.isEmpty());
    QCOMPARE(Child<QGroupBox>(page, "m_pListingGroup")->isVisibleTo(&page), listing);
    QCOMPARE(Child<QLabel>(page, "m_NotifyLabel")->isVisibleTo(&page), help);
    QVERIFY(Child<QLabel>(page, "m_NotifyLabel")->text().contains("字段填写要求说明"));
    QVERIFY(Child<QRadioButton>(page, "m_pLocalStorage")->isHidden());
    QVERIFY(Child<QRadioButton>(page, "m_pUploadListing")->isChecked());
    QVERIFY(!Child<QPushButton>(page, "m_pImportBtn")->isEnabled());
    QVERIFY(Child<QLineEdit>(page, "m_pFileSelectEdit")->isReadOnly());
}

void tst_ImportWareCSVDlg::cancelledFileChoiceEmptiesThePath()
{
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    page.SetKindName(QStringLiteral("库存"));
    page.SetImportType(7);
    // A file is chosen first so that the cancelled choice has a path to clear and an enabled
    // button to disable. With kSku filled in, the data row reads 3000001,5.
    ChooseCsv(page, QStringLiteral("SKU编号,库存\r\n%1,5\r\n").arg(kSku));
    QCOMPARE(Child<QLabel>(page, "m_propmtLabel")->text(),
             QStringLiteral("库存CSV导入：准备导入库存(单次最多导入30000条数据)！"));
    QVERIFY(!Child<QLineEdit>(page, "m_pFileSelectEdit")->text().isEmpty());
    QVERIFY(Child<QPushButton>(page, "m_pImportBtn")->isEnabled());

    Asked asked;
    ModalAnswers answers;
    // The empty path makes ChooseFile reject the dialog, but only after it has noted the caption,
    // name and filter in asked.
    answers.Then(ChooseFile(QString(), &asked));
    Child<QPushButton>(page, "m_pFileSelectBtn")->click();

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(asked.caption, QStringLiteral("橙岭工作台"));
    QCOMPARE(asked.proposed, QStringLiteral("请选择待导入文件"));
    QCOMPARE(asked.filter, QStringLiteral("CSV文件(*.csv)"));
    // A cancelled choice does not fall back to the earlier file: the path is emptied and the
    // import cannot be started until a file is chosen again.
    QVERIFY(Child<QLineEdit>(page, "m_pFileSelectEdit")->text().isEmpty());
    QCOMPARE(Child<QLabel>(page, "m_propmtLabel")->text(), QStringLiteral("库存CSV导入：未选择文件！"));
    QVERIFY(!Child<QPushButton>(page, "m_pImportBtn")->isEnabled());
}

void tst_ImportWareCSVDlg::listingChoiceGoesToTheImporter_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("param");
    // The first column is the object name of the radio button to click, the second the number the
    // importer must receive for it.
    QTest::newRow("上架") << "m_pUploadListing" << 1;
    QTest::newRow("下架") << "m_pUploadDelisting" << 2;
}

void tst_ImportWareCSVDlg::listingChoiceGoesToTheImporter()
{
    QFETCH(QString, choice);
    QFETCH(int, param);
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    page.SetKindName(QStringLiteral("图书"));
    page.SetImportType(4);
    ChooseCsv(page, QStringLiteral("商品编号,标题\r\nA-1,书\r\n"));
    // Clicked after the file is chosen and before the start, so the importer must get the choice
    // as it stands when the import begins.
    page.findChild<QRadioButton *>(choice)->click();
    StartAndWaitForTheEnd(page);
    auto *importer = page.findChild<TestKindImport *>();
    QVERIFY(importer);
    // toInt() would also turn the string "1" into 1, so the stored type is checked before the
    // value.
    QCOMPARE(importer->importParam.type(), QVariant::Int);
    QCOMPARE(importer->importParam.toInt(), param);
}

void tst_ImportWareCSVDlg::duringAnImportOnlyCancelIsEnabled()
{
    // The stock update gets no answer, so the import is still running while the widgets are looked
    // at. Without the hold it could end before the first check.
    m_env.Gateway().On("zeltro.sku.stock.update", FakeApiReply::Transport(FakeHttpResponse::Hold()));
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    page.SetKindName(QStringLiteral("库存"));
    page.SetImportType(7);
    ChooseCsv(page, QStringLiteral("SKU编号,库存\r\n%1,5\r\n").arg(kSku));
    Child<QPushButton>(page, "m_pImportBtn")->click();
    // The click returns before the worker has sent anything. Once the gateway has seen a call, the
    // import is known to be under way.
    QVERIFY(m_env.Gateway().WaitForCalls(1));

    auto *close = Child<QPushButton>(page, "m_pCloseBtn");
    QCOMPARE(close->text(), QStringLiteral("取消"));
    QVERIFY(close->isEnabled());
    // The name is passed as the message, so a failure tells which button of the loop was still
    // enabled.
    for (const char *name : {"m_pImportBtn", "m_pFileSelectBtn"})
        QVERIFY2(!Child<QPushButton>(page, name)->isEnabled(), name);
    for (const char *name : {"m_pUploadListing", "m_pUploadDelisting"})
        QVERIFY2(!Child<QRadioButton>(page, name)->isEnabled(), name);
    QVERIFY(!Child<QLineEdit>(page, "m_pFileSelectEdit")->isEnabled());
    auto *bar = Child<QProgressBar>(page, "m_progressBar");
    // With minimum and maximum both 0 a QProgressBar shows a busy indicator instead of a
    // percentage.
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 0);
    // Stops the thread directly, without the question that the page's cancel button asks. The wait
    // after it keeps the dialog alive until the page has seen the end.
    page.findChild<WareImportBookCSVThread *>()->StopImport();
    QTRY_COMPARE(close->text(), QStringLiteral("关闭"));
}

void tst_ImportWareCSVDlg::cancelAnsweredYesEndsWithTheSummary()
{
    m_env.Gateway().On("zeltro.sku.stock.update", FakeApiReply::Transport(FakeHttpResponse::Hold()));
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    page.SetKindName(QStringLiteral("库存"));
    page.SetImportType(7);
    // arg() replaces both %1 marks, so the rows are 3000001,5 and 3000001,6. The first call is
    // held, and the count below must still be 1 after the cancel: nothing further is sent once it
    // has been confirmed.
    ChooseCsv(page, QStringLiteral("SKU编号,库存\r\n%1,5\r\n%1,6\r\n").arg(kSku));
    Child<QPushButton>(page, "m_pImportBtn")->click();
    QVERIFY(m_env.Gateway().WaitForCalls(1));

    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    auto *close = Child<QPushButton>(page, "m_pCloseBtn");
    close->click();

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains(QStringLiteral("正在导入库存，您确定要取消吗？")));
    // The question is answered within click(), but the thread stops later, so the button's return
    // to its idle text has to be waited for. The checks that follow rely on that end having been
    // reached.
    QTRY_COMPARE(close->text(), QStringLiteral("关闭"));
    QVERIFY2(Child<QLabel>(page, "m_propmtLabel")->text().startsWith(QStringLiteral("已取消导入")),
             qPrintable(Child<QLabel>(page, "m_propmtLabel")->text()));
    QCOMPARE(m_env.Gateway().Calls().size(), 1);
    QVERIFY(Child<QPushButton>(page, "m_pFileSelectBtn")->isEnabled());
    // The end of an import does not enable the start again; only choosing a file does that.
    QVERIFY(!Child<QPushButton>(page, "m_pImportBtn")->isEnabled());
    QCOMPARE(Child<QProgressBar>(page, "m_progressBar")->value(), 100);
}

void tst_ImportWareCSVDlg::closingAnsweredNoKeepsTheDialog()
{
    m_env.Gateway().On("zeltro.sku.stock.update", FakeApiReply::Transport(FakeHttpResponse::Hold()));
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    page.SetKindName(QStringLiteral("库存"));
    page.SetImportType(7);
    // Shown because the test is about the dialog staying open or going away, which isVisible() can
    // tell only for a shown window.
    dialog.show();
    ChooseCsv(page, QStringLiteral("SKU编号,库存\r\n%1,5\r\n").arg(kSku));
    Child<QPushButton>(page, "m_pImportBtn")->click();
    QVERIFY(m_env.Gateway().WaitForCalls(1));

    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::No));
    // close() returns false when the dialog refuses to close, which is what the answer No must
    // lead to.
    QVERIFY(!dialog.close());

    QCOMPARE(answers.Pending(), 0);
    // Closing the window has its own wording, unlike the cancel button, whose question ends in
    // 取消吗.
    QVERIFY(answers.Seen().first().contains(QStringLiteral("正在导入库存，您确定要关闭吗？")));
    QVERIFY(dialog.isVisible());
    QVERIFY(!page.findChild<WareImportBookCSVThread *>()->IsImportFinished());

    // The first answer is used up, so the same queue takes the one for the second attempt.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
    // Closing hides the dialog at once, while the thread may need longer to stop. It is waited for
    // because destroying a QThread that still runs ends the program.
    QVERIFY(page.findChild<WareImportBookCSVThread *>()->wait(5000));
}

void tst_ImportWareCSVDlg::newFileBringsTheTemplateLinkBack()
{
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    page.SetKindName(QStringLiteral("货号"));
    page.SetImportType(6);
    ChooseCsv(page, QStringLiteral("商品编号,货号\r\n12345,A\r\n"));
    StartAndWaitForTheEnd(page);
    auto *link = Child<QLabel>(page, "m_LogFile");
    // One label serves both links: the template link before an import and the log link after it.
    // The text is waited for, as the log link need not be there the moment the bar is full.
    QTRY_VERIFY(link->text().contains(QStringLiteral("日志另存")));
    QCOMPARE(link->toolTip(), QStringLiteral("点击将保存导入日志，也可以到安装目录下面的logs文件夹中查看！"));

    // Only chosen, not started: the choice alone must replace the log link and its tip.
    ChooseCsv(page, QStringLiteral("商品编号,货号\r\n123456,B\r\n"));

    QCOMPARE(link->text(), QStringLiteral("<a href =\" \">下载货号导入模板</a> "));
    QCOMPARE(link->toolTip(), QStringLiteral("点击将保存货号导入模板！"));
}

void tst_ImportWareCSVDlg::logLinkOfARemovedLog()
{
    const QString name = QStringLiteral("removed-log.txt");
    // Makes sure that no file of this name is left in the logs folder. The result is ignored,
    // since having nothing to remove is just as good.
    QFile::remove(Zentrova::ware::GetLogsPath() + name);
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    page.SetImportType(7);
    // Called directly, so the page offers a log link without an import having run.
    page.OnShowLogFile(name);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // Emitting the label's signal does what a click on the link would do. The page's slot opens
    // the message box inside this call, so the answer must already be queued.
    emit Child<QLabel>(page, "m_LogFile")->linkActivated(name);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains(
        QStringLiteral("出错了：日志文件%1不存在！").arg(Zentrova::ware::GetLogsPath() + name)));
}

void tst_ImportWareCSVDlg::savedLogIsACopy()
{
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    page.SetKindName(QStringLiteral("库存"));
    page.SetImportType(7);
    ChooseCsv(page, QStringLiteral("SKU编号,库存\r\n%1,-1\r\n").arg(kSku));
    StartAndWaitForTheEnd(page);
    auto *link = Child<QLabel>(page, "m_LogFile");
    QTRY_VERIFY(link->text().contains(QStringLiteral("日志另存")));
    // section() splits the text at the quotes and takes part 3, which is the second quoted value:
    // x"a"y"b"z gives b. In the log link that value is the log's file name.
    const QString name = link->text().section(QLatin1Char('"'), 3, 3);
    QFile log(Zentrova::ware::GetLogsPath() + name);
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(log.fileName()));
    const QString target = m_files.filePath(QStringLiteral("saved.txt"));
    // An older file already lies at the target. The comparison at the end holds only if saving
    // replaces it, which a bare QFile::copy() would refuse to do.
    QFile stale(target);
    QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("old") == 3);
    stale.close();

    Asked asked;
    ModalAnswers answers;
    answers.Then(ChooseFile(target, &asked));
    emit link->linkActivated(name);

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(asked.proposed, name);
    // The file dialog shows its filters with single spaces.
    QCOMPARE(asked.filter, QStringLiteral("文本文件(*.txt  *.TXT)").simplified());
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), log.readAll());
}

void tst_ImportWareCSVDlg::templateLink_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("told");
    // The template server's workbook of the kind; empty for kinds that write their own.
    QTest::addColumn<QString>("workbook");
    QTest::newRow("stock") << 7 << "stock.csv" << "库存导入字段模板" << "CSV 文件(*.CSV)" << "恭喜：保存成功！"
                           << QString();
    QTest::newRow("price") << 8 << "price.csv" << "SKU岚港价导入字段模板" << "CSV 文件(*.CSV)" << "恭喜：保存成功！"
                           << QString();
    QTest::newRow("item number, folder not writable")
        << 6 << "blocker/item.csv" << "货号导入字段模板" << "CSV 文件(*.CSV)" << "文件可能被占用！" << QString();
    QTest::newRow("book attributes") << 9 << "books.xls" << "岚港商品规格参数导入字段模板" << "XLS 文件(*.XLS)"
                                     << "恭喜：保存成功！" << "BookAttributeUpdate.xls";
    QTest::newRow("audio-video attributes") << 10 << "av.xls" << "岚港商品音像规格参数导入字段模板" << "XLS 文件(*.XLS)"
                                            << "恭喜：保存成功！" << "AudioAttributeUpdate.xls";
}

void tst_ImportWareCSVDlg::templateLink()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, proposed);
    QFETCH(QString, filter);
    QFETCH(QString, told);
    QFETCH(QString, workbook);
    // A plain file named blocker stands where the item number row expects a folder, so
    // blocker/item.csv cannot be created and that row must be told of the failure. The other rows
    // are not touched by it.
    QFile blocker(m_files.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    page.SetImportType(kind);
    Asked asked;
    ModalAnswers answers;
    answers.Then(ChooseFile(m_files.filePath(name), &asked));
    // The answers must be queued in the order in which the dialogs appear: the file choice, the
    // download for the kinds with a workbook, then the message.
    if (!workbook.isEmpty())
        answers.Then(ModalAnswers::FinishDownload());
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));

    // A single space is the target written in the template link, so this is what a real click
    // would send.
    emit Child<QLabel>(page, "m_LogFile")->linkActivated(QStringLiteral(" "));

    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(asked.caption, QStringLiteral("橙岭工作台"));
    QCOMPARE(asked.proposed, proposed);
    QCOMPARE(asked.filter, filter);
    QVERIFY2(answers.Seen().last().contains(told), qPrintable(answers.Seen().last()));
    // The kinds without a workbook are checked by their message only; for the others the saved
    // file must match the served one byte for byte.
    if (workbook.isEmpty())
        return;
    QFile saved(m_files.filePath(name));
    QFile served(QStringLiteral(":/template/") + workbook);
    QVERIFY(saved.open(QIODevice::ReadOnly) && served.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), served.readAll());
}

void tst_ImportWareCSVDlg::dotLogReachesTheService()
{
    auto &http = m_env.Network().ServiceServer().Http();
    // Earlier requests are dropped so that the count of 1 below can only come from the signal
    // emitted here.
    http.ClearRequests();
    BaseDialog<ImportWareCSVDlg> dialog;
    ImportWareCSVDlg &page = *dialog.Content();
    page.SetImportType(7);
    // The thread object exists as soon as the kind is set, so its signal can be emitted without an
    // import. It carries 3 and the second level; the first level, Ware, is added on the way to the
    // service.
    emit page.findChild<WareImportBookCSVThread *>()->DotLogDataSignal(QStringLiteral("WareCSVStockImport"), 3);
    QTRY_COMPARE(http.RequestsTo(FakeNetworkEnvironment::DotLogPath()).size(), 1);
    const QUrlQuery query = http.RequestsTo(FakeNetworkEnvironment::DotLogPath()).first().query;
    QCOMPARE(query.queryItemValue("level1"), QStringLiteral("Ware"));
    QCOMPARE(query.queryItemValue("level2"), QStringLiteral("WareCSVStockImport"));
    QCOMPARE(query.queryItemValue("catId"), QStringLiteral("3"));
}

// The class with Q_OBJECT is defined in a .cpp file, so moc's code for it is included at the end,
// where the class is already complete.
QTEST_MAIN(tst_ImportWareCSVDlg)
#include "tst_ImportWareCSVDlg.moc"
