/*
 * Takes the quick import page from the choice of a file to the end of an import, both alone in a
 * BaseDialog and opened from the goods window. Button clicks drive the page, and queued answers
 * deal with the modal dialogs that those clicks open. Each test gets a new file folder, while the
 * request environment and its database are shared. The test of a hundred records runs its whole
 * course inside one click, so its later steps are written as answers and its results are carried
 * out in local variables.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/core/WARE_CLASS.h"
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "WarePlugin/dialogs/QuickImportDlg.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "common/core/ui/BaseDialog.h"
#include "support/Gb18030Text.h"
#include "support/ModalAnswers.h"
#include "ware/WareRequestEnv.h"
#include "ware/WareWindowProbe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareRequestEnv;
using Zentrova::test::WareWindowProbe;
using Zentrova::ware::QuickImportDlg;

// The quick import page on its own and in the goods window, offscreen, with
// real files, the user's goods database and the fake picture space.
class tst_QuickImportDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void kindNoticeLeftOfTheLogLabel_data();
    void kindNoticeLeftOfTheLogLabel();
    void emptyTipHidesItsLabel();
    void fileChoice_data();
    void fileChoice();
    void hundredRecordsReachTheGoodsList();
    void closingDuringAnImportAnsweredNo();
    void savingALogThatIsGone();

private:
    QString WriteCsv(const QString &name, const QString &text);

    WareRequestEnv m_env;
    // Held by pointer so that init() can replace it: each reset deletes the previous folder with
    // its files and gives the next test or data row an empty one.
    QScopedPointer<QTemporaryDir> m_files;
};

namespace {

template <typename T>
T *Child(const QWidget *page, const char *name)
{
    return page->findChild<T *>(QLatin1String(name));
}

QPushButton *Button(const QWidget *page, const char *name)
{
    return Child<QPushButton>(page, name);
}

// A title line and count data rows. Both %1 marks take the same number, so Records(2) ends with
// N1,导入的商品1 and N2,导入的商品2; a count of 0 leaves the titles alone.
QString Records(int count)
{
    QString text = QStringLiteral("货号,商品名称\r\n");
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("N%1,导入的商品%1\r\n").arg(i);
    return text;
}

// Judges by the close button, which reads 取消 while an import runs. The text must be back to 关闭 and
// the button enabled, since either alone does not prove the end.
bool ImportEnded(const QWidget *page)
{
    const QPushButton *close = Button(page, "m_pCloseBtn");
    return close->isEnabled() && close->text() == QStringLiteral("关闭");
}

} // namespace

void tst_QuickImportDlg::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(0);
}

void tst_QuickImportDlg::init()
{
    m_files.reset(new QTemporaryDir);
    QVERIFY(m_files->isValid());
    QVERIFY(!m_env.Db().ImagesDir().isEmpty());
}

QString tst_QuickImportDlg::WriteCsv(const QString &name, const QString &text)
{
    const QString path = m_files->filePath(name);
    // The empty path stands for a failed write, so no test is handed the name of a file that was
    // not written.
    return Zentrova::test::WriteGb18030(path, text) ? path : QString();
}

void tst_QuickImportDlg::kindNoticeLeftOfTheLogLabel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("notice");
    QTest::newRow("platform") << 1 << false;
    QTest::newRow("assistant") << 3 << true;
}

void tst_QuickImportDlg::kindNoticeLeftOfTheLogLabel()
{
    QFETCH(int, kind);
    QFETCH(bool, notice);
    BaseDialog<QuickImportDlg> dialog;
    QuickImportDlg *page = dialog.Content();
    page->SetImportType(kind);
    auto *logLabel = Child<QLabel>(page, "m_LogFile");
    QVERIFY(logLabel->isHidden());
    QCOMPARE(logLabel->toolTip(), QStringLiteral("点击将保存导入日志，也可以到安装目录下面的logs文件夹中查看！"));
    QVERIFY(!Button(page, "m_pImportBtn")->isEnabled());
    QVERIFY(Child<QLineEdit>(page, "m_pFileSelectEdit")->isReadOnly());
    QCOMPARE(page->width(), 408);
    auto *label = Child<QLabel>(page, "m_pKindNoticeLbl");
    // The notice label is created for kind 3 and is absent for kind 1, not just hidden, so the
    // search by name must give null there.
    QCOMPARE(label != nullptr, notice);
    if (!notice)
        return;
    QCOMPARE(label->text(), QStringLiteral("<font color='red'>只支持淘宝助理5导出的CSV格式</font>"));
    // The row is taken as the last horizontal layout nested in the layout around the log label. A
    // further horizontal row added after it in the page would be picked up instead. Index 0 is the
    // left end in a left-to-right layout.
    const QLayout *row = logLabel->parentWidget()->layout()->findChildren<QHBoxLayout *>().last();
    QCOMPARE(row->indexOf(label), 0);
    QCOMPARE(row->indexOf(logLabel), 1);
}

void tst_QuickImportDlg::emptyTipHidesItsLabel()
{
    BaseDialog<QuickImportDlg> dialog;
    QuickImportDlg *page = dialog.Content();
    auto *tip = Child<QLabel>(page, "m_pContentLabel");
    page->SetTipText(QStringLiteral("第一行\n第二行"));
    QVERIFY(!tip->isHidden());
    QCOMPARE(page->TipText(), QStringLiteral("第一行\n第二行"));
    page->SetTipText(QString());
    QVERIFY(tip->isHidden());
    QVERIFY(page->TipText().isEmpty());
}

void tst_QuickImportDlg::fileChoice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("prompt");
    // The two files pass the choice and are turned down only at the start. The last row has no
    // file, so its prompt comes from the cancelled choice.
    QTest::newRow("titles only") << "货号\r\n" << true << "导入商品CSV：待导入商品为空！";
    QTest::newRow("unknown titles") << "备注\r\n1\r\n" << true << "导入商品CSV：导入字段无效，请确认！";
    QTest::newRow("no file chosen") << "" << false << "商品CSV导入：未选择文件！";
}

// Nothing starts: the start stays off, a new file may be chosen.
void tst_QuickImportDlg::fileChoice()
{
    QFETCH(QString, text);
    QFETCH(bool, choose);
    QFETCH(QString, prompt);
    BaseDialog<QuickImportDlg> dialog;
    QuickImportDlg *page = dialog.Content();
    page->SetImportType(1);
    dialog.show();
    const QString path = choose ? WriteCsv("goods.csv", text) : QString();
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(path));
    Button(page, "m_pFileSelectBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    // Choosing does not look into the file: the page says it is ready and enables the start. The
    // click then gives its verdict before it returns, as the prompt is compared without waiting.
    if (choose) {
        QCOMPARE(Child<QLabel>(page, "m_propmtLabel")->text(),
                 QStringLiteral("商品CSV导入：准备导入商品(单次最多导入30000个商品)！"));
        QVERIFY(Button(page, "m_pImportBtn")->isEnabled());
        Button(page, "m_pImportBtn")->click();
    }
    QCOMPARE(Child<QLabel>(page, "m_propmtLabel")->text(), prompt);
    QVERIFY(!Button(page, "m_pImportBtn")->isEnabled());
    QVERIFY(Button(page, "m_pFileSelectBtn")->isEnabled());
    QVERIFY(Button(page, "m_pCloseBtn")->isEnabled());
    QCOMPARE(Child<QLineEdit>(page, "m_pFileSelectEdit")->text(), path);
}

// As the merchant does it: the goods window's import button, the file, the
// start, the end; the list shows the new goods and their class count.
void tst_QuickImportDlg::hundredRecordsReachTheGoodsList()
{
    // The new user's tables are created before the goods window opens and reads its list from
    // them.
    m_env.Db().UseNewUser();
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables());
    const QString path = WriteCsv("hundred.csv", Records(100));
    WareWindowProbe window;
    window.widget.show();
    window.Select(WARE_CLASS_LOCAL);
    window.WaitForList();
    // Counts are taken before the import and compared as differences, so the test does not depend
    // on how many goods the list starts with.
    const int rows = window.Model()->rowCount();
    const int local = window.Count(WARE_CLASS_LOCAL);
    // Filled in by the first answer and used by the later ones, which is why they capture it by
    // reference.
    QuickImportDlg *page = nullptr;
    int barMaximum = -1;
    int barValue = -1;
    ModalAnswers answers;
    // These steps run while the click on the goods window's import button is still waiting for its
    // dialog. An answer that returns false has not done its work yet and is tried again, which is
    // how the last two wait for the start button and for the end.
    answers
        .Then([&page](QDialog *dialog) {
            page = dialog->findChild<QuickImportDlg *>();
            if (page)
                QTimer::singleShot(0, Button(page, "m_pFileSelectBtn"), &QPushButton::click);
            return page != nullptr;
        })
        .Then(ModalAnswers::ChooseFile(path))
        .Then([&page](QDialog *) {
            if (!Button(page, "m_pImportBtn")->isEnabled())
                return false;
            Button(page, "m_pImportBtn")->click();
            return true;
        })
        .Then([&](QDialog *dialog) {
            if (!ImportEnded(page))
                return false;
            // Copied now, because the page may be gone once the dialog is closed and the checks
            // are made only after that.
            barMaximum = Child<QProgressBar>(page, "m_progressBar")->maximum();
            barValue = Child<QProgressBar>(page, "m_progressBar")->value();
            dialog->reject();
            return true;
        });
    window.Button(QStringLiteral("商品导入"))->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(barMaximum, 100);
    QCOMPARE(barValue, 100);
    QCOMPARE(window.Model()->rowCount(), rows + 100);
    QCOMPARE(window.Count(WARE_CLASS_LOCAL), local + 100);
    QVERIFY(window.ListedIds().size() >= 100);
}

// The picture space holds the only record's main picture back, so the import
// is still running when the window is closed.
void tst_QuickImportDlg::closingDuringAnImportAnsweredNo()
{
    // The reply stops after its headers, so the picture's download stays open until the import is
    // cancelled.
    m_env.Gateway().Http().Route("GET", "/imgzone/held.jpg", FakeHttpResponse::StallAfterHeaders());
    const QString path =
        WriteCsv("held.csv", QStringLiteral("统一主图\r\n%1\r\n").arg(m_env.Gateway().Http().Url("/imgzone/held.jpg")));
    BaseDialog<QuickImportDlg> dialog;
    QuickImportDlg *page = dialog.Content();
    page->SetImportType(1);
    dialog.show();
    ModalAnswers answers;
    // The file dialog takes the first answer; starting the import asks nothing, so No is left for
    // the question that dialog.close() brings up.
    answers.Then(ModalAnswers::ChooseFile(path)).Then(ModalAnswers::Click(QMessageBox::No));
    Button(page, "m_pFileSelectBtn")->click();
    Button(page, "m_pImportBtn")->click();
    QCOMPARE(Button(page, "m_pCloseBtn")->text(), QStringLiteral("取消"));
    QVERIFY(!dialog.close());
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(!ImportEnded(page));
    // Now the page's own button is used instead of the window's close. It ends the import but
    // leaves the dialog open, as the last check shows.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    Button(page, "m_pCloseBtn")->click();
    QTRY_VERIFY(ImportEnded(page));
    // Closing and cancelling ask with the same beginning and differ in the last word, so counting
    // that beginning over all the texts seen must give 2.
    QCOMPARE(answers.Seen().join('|').count(QStringLiteral("正在导入商品，您确定要")), 2);
    QVERIFY(dialog.isVisible());
}

void tst_QuickImportDlg::savingALogThatIsGone()
{
    BaseDialog<QuickImportDlg> dialog;
    QuickImportDlg *page = dialog.Content();
    page->SetImportType(1);
    dialog.show();
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(WriteCsv("failing.csv", QStringLiteral("商品编号\r\n1\r\n"))));
    Button(page, "m_pFileSelectBtn")->click();
    Button(page, "m_pImportBtn")->click();
    auto *logLabel = Child<QLabel>(page, "m_LogFile");
    // The label stays hidden until there is a log to offer. The end is waited for as well, so that
    // the log is not removed while the import is still at work.
    QTRY_VERIFY(!logLabel->isHidden());
    QTRY_VERIFY(ImportEnded(page));
    // Part 3 between the quotes is the second quoted value of the link, the log's file name.
    const QString name = logLabel->text().section(QLatin1Char('"'), 3, 3);
    const QString logPath = Zentrova::ware::GetLogsPath() + name;
    // The removal must succeed: that proves the log was really there and that the message below is
    // due to its absence.
    QVERIFY2(QFile::remove(logPath), qPrintable(logPath));
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    emit logLabel->linkActivated(name);
    QCOMPARE(answers.Pending(), 0);
    // The last text is taken because the file dialog of the choice was seen before it.
    QVERIFY2(answers.Seen().last().contains(QStringLiteral("出错了：日志文件%1不存在！").arg(logPath)),
             qPrintable(answers.Seen().last()));
}

// QTEST_MAIN supplies main() with a QApplication, which must exist before a widget is built.
QTEST_MAIN(tst_QuickImportDlg)
#include "tst_QuickImportDlg.moc"
