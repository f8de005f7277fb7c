/*
 * Runs the sorting-centre editor inside its dialog against a real file below a temporary
 * application folder. Before a test the file is removed; a test that needs stored rows writes them
 * before it builds the dialog, because the table is filled from the file at that point. Rows are
 * then changed through the table, the buttons or the editor's own methods, and the outcome is read
 * back from the file, the button states and the questions shown. Answers to modal boxes are queued
 * ahead of the action that opens them, and the number still pending afterwards tells whether a box
 * appeared.
 */
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/window/SortingCenterInfoEditor.h"
#include "TradePlugin/shipping/SortingCenterInfoFile.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "support/ModalAnswers.h"
#include "support/NamedChild.h"
#include "support/TypeText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::ModalAnswers;
using Zentrova::test::NamedChild;
using Zentrova::test::TypeText;
using namespace Zentrova::trade;

namespace {

typedef BaseDialog<SortingCenterInfoEditor> CentersDialog;

// Worked out again at each call, so it follows the application folder and the user id set in
// initTestCase and must not be called before them.
QString CentersPath()
{
    return GetSortingCenterIniPath(CurrentUid());
}

// A file that cannot be opened reads as empty, so the content checks fail on it in the normal way.
// It is opened without the Text flag, so line ends are seen as stored and the checks for "\n" are
// exact.
QByteArray CentersFileText()
{
    QFile file(CentersPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPushButton *Button(const CentersDialog &dialog, const char *name)
{
    return NamedChild<QPushButton>(dialog, name);
}

// The row must already have items in both columns, since item() gives null for a cell without one.
// Setting the text on the item goes past the cell editors, so their length and character limits do
// not apply here.
void SetRow(QTableWidget *table, int row, const QString &centre, const QString &address)
{
    table->item(row, 0)->setText(centre);
    table->item(row, 1)->setText(address);
}

} // namespace

// The sorting-centre editor over a real file in a temporary application folder.
class tst_SortingCenterInfoEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void noFileStartsEmptyAndClosesWithoutQuestion();
    void unansweredCloseQuestionKeepsTheDialog_data();
    void unansweredCloseQuestionKeepsTheDialog();
    void newRowNeedsCentreAndAddress();
    void centresAreComparedTrimmed_data();
    void centresAreComparedTrimmed();
    void deletingEveryRowWritesSizeZero();
    void cellEditorsLimitTyping_data();
    void cellEditorsLimitTyping();
    void yesOnAnIncompleteRowKeepsTheDialogOpen();
    void savedFileIsAUtf8Array();
    void unwritableFileKeepsTheChanges();

private:
    // Shared by all tests and deleted with the test object, which is why init has to clear the
    // file between tests.
    QTemporaryDir m_dir;
};

void tst_SortingCenterInfoEditor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The override comes before the first use of CentersPath, so that the tests write below the
    // temporary folder and not in the real application folder.
    Zentrova::network::config::OverrideAppDirPath(m_dir.path());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("centres1"));
}

void tst_SortingCenterInfoEditor::init()
{
    // QDir takes an empty path as the working directory, and removeRecursively would then delete
    // that, so the path is checked first.
    QVERIFY(!CentersPath().isEmpty());
    // The path may hold a folder, left by unwritableFileKeepsTheChanges, or a plain file from a
    // save. One call removes the folder, the next the file.
    QDir(CentersPath()).removeRecursively();
    QFile::remove(CentersPath());
}

void tst_SortingCenterInfoEditor::cleanupTestCase()
{
    Zentrova::network::config::OverrideAppDirPath(QString());
}

void tst_SortingCenterInfoEditor::noFileStartsEmptyAndClosesWithoutQuestion()
{
    CentersDialog dialog;
    dialog.show();
    QCOMPARE(dialog.Content()->Table()->rowCount(), 0);
    QVERIFY(!Button(dialog, "m_DelInfoButton")->isEnabled());
    QVERIFY(!Button(dialog, "m_SaveInfoButton")->isEnabled());
    ModalAnswers answers;
    // This answer is there in case a question does appear, so that the test cannot hang on it. It
    // is expected to stay unused: one pending answer means nothing was asked.
    answers.Then(ModalAnswers::Dismiss());
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(answers.Pending(), 1);
}

void tst_SortingCenterInfoEditor::newRowNeedsCentreAndAddress()
{
    CentersDialog dialog;
    dialog.show();
    Button(dialog, "m_AddInfoButton")->click();
    QVERIFY(Button(dialog, "m_SaveInfoButton")->isEnabled());
    QVERIFY(Button(dialog, "m_DelInfoButton")->isEnabled());
    // indexWidget finds the combo box because adding a row opens the editor of its centre cell
    // straight away.
    QVERIFY(qobject_cast<QComboBox *>(dialog.Content()->Table()->indexWidget(dialog.Content()->Table()->model()->index(0, 0))));
    ModalAnswers answers;
    // Queued before the click, because the message box runs inside click() and the next line of
    // the test is reached when the box has gone.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Button(dialog, "m_SaveInfoButton")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains("配送中心和分拣地址不能为空！"));
    // The new row shows this text in its centre cell without anything having been entered. Save
    // refuses the row all the same and leaves the text in place.
    QCOMPARE(dialog.Content()->Table()->item(0, 0)->text(), QStringLiteral("配送中心"));
    QVERIFY(!QFile::exists(CentersPath()));
    QVERIFY(dialog.isVisible());
}

// " 北京" and "北京 " both trim to 北京 and count as one centre, so saving is refused. "Abc" and "abc"
// stay different, so both rows are stored.
void tst_SortingCenterInfoEditor::centresAreComparedTrimmed_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("saved");
    QTest::newRow("blanks around") << " 北京" << "北京 " << false;
    QTest::newRow("letter case") << "Abc" << "abc" << true;
}

void tst_SortingCenterInfoEditor::centresAreComparedTrimmed()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, saved);
    CentersDialog dialog;
    QTableWidget *table = dialog.Content()->Table();
    dialog.Content()->AddInfo();
    dialog.Content()->AddInfo();
    SetRow(table, 0, first, "a1");
    SetRow(table, 1, second, "a2");
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QCOMPARE(dialog.Content()->SaveInfo(), saved);
    // The queued Ok is used up by the duplicate message, leaving 0; a successful save shows no box
    // and leaves 1.
    QCOMPARE(answers.Pending(), saved ? 1 : 0);
    if (!saved)
        QVERIFY(answers.Seen().join('\n').contains("分拣中心地址有重复的，请确保每个配送中心只有一个地址！"));
    // Init removed the file, so 0 rows after a refusal means that nothing was written, not even
    // the first of the two.
    QCOMPARE(ReadSortingCenterInfo(CentersPath()).size(), saved ? 2 : 0);
    // Save stays enabled while there are unsaved changes and goes off once they are stored.
    QCOMPARE(Button(dialog, "m_SaveInfoButton")->isEnabled(), !saved);
}

void tst_SortingCenterInfoEditor::deletingEveryRowWritesSizeZero()
{
    QVERIFY(WriteSortingCenterInfo(CentersPath(), {{"北京", "a", "", ""}, {"上海", "b", "", ""}}));
    CentersDialog dialog;
    QTableWidget *table = dialog.Content()->Table();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("上海"));
    QVERIFY(Button(dialog, "m_DelInfoButton")->isEnabled());
    QVERIFY(!Button(dialog, "m_SaveInfoButton")->isEnabled());
    // Deletes from the bottom up, so row 0 is still valid after row 1 has gone. The current cell
    // is set each time because it picks the row to delete.
    for (int row : {1, 0}) {
        table->setCurrentCell(row, 0);
        Button(dialog, "m_DelInfoButton")->click();
    }
    QVERIFY(!Button(dialog, "m_DelInfoButton")->isEnabled());
    QVERIFY(dialog.Content()->SaveInfo());
    QVERIFY(ReadSortingCenterInfo(CentersPath()).isEmpty());
    // An emptied table is stored as an array of length zero; the file is kept, not removed.
    QVERIFY(CentersFileText().contains("\nsize=0\n"));
}

// Columns 0 to 3 are centre, address, contact and phone. Overlong text loses its end: the 11th
// character of a centre, the 41st of a phone, the 201st of an address or contact. Letters in a
// phone are dropped one by one, so "01a0-x5" leaves "010-5".
void tst_SortingCenterInfoEditor::cellEditorsLimitTyping_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("centre of 10") << 0 << "呼和浩特市分拣中心甲" << "呼和浩特市分拣中心甲";
    QTest::newRow("centre's 11th") << 0 << "呼和浩特市分拣中心甲乙" << "呼和浩特市分拣中心甲";
    QTest::newRow("phone") << 3 << "010-1234,5678" << "010-1234,5678";
    QTest::newRow("phone letters") << 3 << "01a0-x5" << "010-5";
    QTest::newRow("phone 40") << 3 << QString(45, '1') << QString(40, '1');
    QTest::newRow("address 200") << 1 << QString(210, 'a') << QString(200, 'a');
    QTest::newRow("contact 200") << 2 << QString(210, 'c') << QString(200, 'c');
}

void tst_SortingCenterInfoEditor::cellEditorsLimitTyping()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    // The row already has a centre and an address, so it can be saved whichever column the test
    // edits.
    QVERIFY(WriteSortingCenterInfo(CentersPath(), {{"北京", "a", "", ""}}));
    CentersDialog dialog;
    dialog.show();
    QTableWidget *table = dialog.Content()->Table();
    const QModelIndex cell = table->model()->index(0, column);
    table->setCurrentIndex(cell);
    table->edit(cell);
    QWidget *editor = table->indexWidget(cell);
    QVERIFY(editor);
    auto *box = qobject_cast<QComboBox *>(editor);
    // The centre cell is edited in a combo box and the others in a plain line edit; either way the
    // typing goes to a QLineEdit.
    auto *edit = box ? box->lineEdit() : qobject_cast<QLineEdit *>(editor);
    QVERIFY(edit);
    edit->clear();
    // Typed key by key, because QLineEdit::setText would pass by a validator and the limits would
    // not be tried.
    TypeText(edit, typed);
    QCOMPARE(edit->text(), kept);
    // Typing alone enables Save, before the cell editor has handed its text to the table.
    QVERIFY(Button(dialog, "m_SaveInfoButton")->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    // Return may reach the item only after further events have been handled, so the comparison is
    // retried.
    QTRY_COMPARE(table->item(0, column)->text(), kept);
    QVERIFY(dialog.Content()->SaveInfo());
    const QList<SORTING_CENTER_INFO> read = ReadSortingCenterInfo(CentersPath());
    // Listed in the order of the table's columns, so that the column number also picks the stored
    // field.
    const QStringList stored{read.first().City, read.first().Address, read.first().ContactPerson, read.first().Telphone};
    QCOMPARE(stored.at(column), kept);
}

void tst_SortingCenterInfoEditor::unansweredCloseQuestionKeepsTheDialog_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("the question's close button") << false;
}

// Escape and the title bar's close button both leave the question undecided. The dialog then
// neither saves nor discards: it stays open with its new row, and no file appears.
void tst_SortingCenterInfoEditor::unansweredCloseQuestionKeepsTheDialog()
{
    QFETCH(bool, escape);
    CentersDialog dialog;
    dialog.show();
    dialog.Content()->AddInfo();
    ModalAnswers answers;
    answers.Then(escape ? ModalAnswers::PressEscape() : ModalAnswers::CloseByTitleBar());
    dialog.close();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains("分拣中心地址信息有修改，是否保存？"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.Content()->Table()->rowCount(), 1);
    QVERIFY(!QFile::exists(CentersPath()));
}

void tst_SortingCenterInfoEditor::yesOnAnIncompleteRowKeepsTheDialogOpen()
{
    CentersDialog dialog;
    dialog.show();
    dialog.Content()->AddInfo();
    ModalAnswers answers;
    // Yes starts a save, the blank row makes it fail with a second box, and Ok closes that one.
    // The failed save also stops the closing.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes)).Then(ModalAnswers::Click(QMessageBox::Ok));
    dialog.close();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains("分拣中心地址信息有修改，是否保存？"));
    QVERIFY(dialog.isVisible());
    // A second close asks again; No drops the row and lets the dialog go without writing.
    ModalAnswers no;
    no.Then(ModalAnswers::Click(QMessageBox::No));
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!QFile::exists(CentersPath()));
}

void tst_SortingCenterInfoEditor::savedFileIsAUtf8Array()
{
    CentersDialog dialog;
    dialog.Content()->AddInfo();
    // The blanks around both texts are trimmed on saving, as the stored values below show.
    SetRow(dialog.Content()->Table(), 0, " 北京 ", " 北京市大兴区1号 ");
    QVERIFY(dialog.Content()->SaveInfo());
    const QByteArray text = CentersFileText();
    QVERIFY(text.startsWith("[SortingCenterInfo]\n"));
    // The line breaks on both sides pin the whole line, and toUtf8 checks that the characters are
    // stored as plain UTF-8 and not as escapes.
    QVERIFY(text.contains(QStringLiteral("\n1\\City=北京\n").toUtf8()));
    QVERIFY(text.contains(QStringLiteral("\n1\\Address=北京市大兴区1号\n").toUtf8()));
    QVERIFY(text.contains("\nsize=1\n"));
    QProcess iconv;
    // Needs iconv on the search path. It ends with an error code on bytes that are not valid
    // UTF-8, so the entire file is checked, not just the lines above.
    iconv.start(QStringLiteral("iconv"), {"-f", "UTF-8", "-t", "UTF-16", CentersPath()});
    QVERIFY(iconv.waitForFinished(10000));
    QCOMPARE(iconv.exitCode(), 0);
}

// A folder where the file should be: the write fails even for root.
void tst_SortingCenterInfoEditor::unwritableFileKeepsTheChanges()
{
    QVERIFY(QDir().mkpath(CentersPath()));
    CentersDialog dialog;
    dialog.show();
    dialog.Content()->AddInfo();
    SetRow(dialog.Content()->Table(), 0, "北京", "a");
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QVERIFY(!dialog.Content()->SaveInfo());
    QVERIFY(answers.Seen().join('\n').contains("分拣中心地址保存失败"));
    // After a failed write the changes still count as unsaved, so the user can try again.
    QVERIFY(Button(dialog, "m_SaveInfoButton")->isEnabled());
}

QTEST_MAIN(tst_SortingCenterInfoEditor)
#include "tst_SortingCenterInfoEditor.moc"
