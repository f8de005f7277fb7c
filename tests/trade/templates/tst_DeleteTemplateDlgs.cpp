/*
 * Runs the two delete dialogs, for waybill and for slip templates, against real folders and
 * compares ticks, messages, results and what is left on disk. The two get their lists differently:
 * the waybill dialog is handed its names, while the slip dialog finds its own in the user's slip
 * folder, so that folder is written before the dialog is built. They also differ in a run: the
 * waybill dialog stops at the first failure and closes, whereas the slip dialog goes through all
 * ticked templates, reports them in one box and stays open. Each test makes its env before its
 * dialog, so the dialog is destroyed first.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/templates/DeleteExpressTemplateDlg.h"
#include "TradePlugin/templates/DeleteInvoiceTemplateDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "support/AwbTemplateEnv.h"
#include "support/FileTree.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/NamedChild.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest>

#include <unistd.h>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FileTree;
using Zentrova::test::ModalAnswers;
using Zentrova::test::NamedChild;
using Zentrova::trade::DeleteExpressTemplateDlg;
using Zentrova::trade::DeleteInvoiceTemplateDlg;
using Zentrova::trade::InvoiceTemplateStore;

namespace {

typedef BaseDialog<DeleteExpressTemplateDlg> WaybillDialog;
typedef BaseDialog<DeleteInvoiceTemplateDlg> SlipDialog;

const QString kDefaultSlip = QStringLiteral("三联单自定义模板");

QListWidget *List(const QDialog &dialog)
{
    return NamedChild<QListWidget>(dialog, "m_ListWidget");
}

// Top to bottom, as shown; ticked and unticked items alike.
QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// A click on the item's tick box, as the merchant ticks it.
void ClickTick(QListWidget *list, int row)
{
    // The style is asked for the place of the tick box, so the click lands on it under whichever
    // style is in use. This needs a dialog that has been shown, as the item's rectangle comes from
    // the laid-out list, and the click goes to the viewport because that rectangle is in its
    // coordinates.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(list->item(row));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect tick = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, tick.center());
}

// Each click toggles, so this ticks every item only when none is ticked yet.
void TickAll(const QDialog &dialog)
{
    QListWidget *list = List(dialog);
    for (int row = 0; row < list->count(); ++row)
        ClickTick(list, row);
}

QString SlipFolder()
{
    // The result ends with a separator; callers append a template name directly.
    return Zentrova::trade::GetUserInvoiceTemplatesDir(Zentrova::trade::CurrentUid());
}

// Slip templates of the user's slip folder, the default one among them.
bool WriteSlips(const QStringList &names)
{
    FileTree tree;
    for (const QString &name : names + QStringList{kDefaultSlip})
        tree.insert(name + QStringLiteral("/template.ini"),
                    "[Info]\nTemplateName=" + name.toUtf8() + "\nWidth=210\nHeight=140\n");
    // The store is a singleton shared by all tests, so it is cleared before a dialog asks for the
    // templates of the new folder.
    InvoiceTemplateStore::Instance()->Clear();
    return Zentrova::test::WriteTree(SlipFolder(), tree);
}

} // namespace

// Both delete dialogs over a temporary application folder with the current
// user's waybill and slip templates.
class tst_DeleteTemplateDlgs : public QObject
{
    Q_OBJECT

private slots:
    void ticksDriveTheButtons_data();
    void ticksDriveTheButtons();
    void waybillDeletionStopsAtTheFirstFailure_data();
    void waybillDeletionStopsAtTheFirstFailure();
    void slipDeletionTellsEachTemplate_data();
    void slipDeletionTellsEachTemplate();
    void slipDeletedNamesGrowOverRuns();

private:
    // Shown; the caller owns it.
    QDialog *OpenDialog(bool slip, const QStringList &names) const;
};

QDialog *tst_DeleteTemplateDlgs::OpenDialog(bool slip, const QStringList &names) const
{
    QDialog *dialog = nullptr;
    if (slip) {
        // The folder comes first because the slip dialog takes its list from there; the waybill
        // dialog below is given its names and reads none from the caller's folder list.
        WriteSlips(names);
        dialog = new SlipDialog;
    } else {
        auto *waybill = new WaybillDialog;
        waybill->Content()->SetTemplateNames(names);
        dialog = waybill;
    }
    dialog->show();
    return dialog;
}

void tst_DeleteTemplateDlgs::ticksDriveTheButtons_data()
{
    QTest::addColumn<bool>("slip");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("clicks"); // rows ticked or unticked; -1 is 全选
    QTest::addColumn<bool>("allTicked");
    QTest::addColumn<bool>("deleteOn");
    const QStringList abc{"A", "B", "C"};
    for (bool slip : {false, true}) {
        const QByteArray kind = slip ? "slip: " : "waybill: ";
        // The joined tag is a temporary that lives until the end of the statement; QTest keeps a
        // copy of its own.
        QTest::newRow((kind + "every item ticked").constData()) << slip << abc << QList<int>{0, 1, 2} << true << true;
        // Row 1 is clicked twice and ends unticked. 全选 goes off with it, but A and C are still
        // ticked, so deleting stays possible.
        QTest::newRow((kind + "one unticked again").constData())
            << slip << abc << QList<int>{0, 1, 2, 1} << false << true;
        QTest::newRow((kind + "the only one unticked").constData())
            << slip << abc << QList<int>{1, 1} << false << false;
    }
    // The two dialogs differ on an empty list: the waybill dialog keeps 全选 ticked and turns the
    // delete button on, the slip dialog does neither.
    QTest::newRow("waybill: 全选 on no templates") << false << QStringList() << QList<int>{-1} << true << true;
    QTest::newRow("slip: 全选 on no templates") << true << QStringList() << QList<int>{-1} << false << false;
}

void tst_DeleteTemplateDlgs::ticksDriveTheButtons()
{
    QFETCH(bool, slip);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, clicks);
    QFETCH(bool, allTicked);
    QFETCH(bool, deleteOn);
    Zentrova::test::AwbTemplateEnv env;
    const QScopedPointer<QDialog> dialog(OpenDialog(slip, names));
    QCOMPARE(Texts(List(*dialog)), names);
    auto *selectAll = NamedChild<QCheckBox>(*dialog, "m_SelectAllCheckBox");
    for (int row : clicks) {
        if (row < 0)
            Zentrova::test::ClickOnLeft(selectAll);
        else
            ClickTick(List(*dialog), row);
    }
    QCOMPARE(selectAll->isChecked(), allTicked);
    QCOMPARE(NamedChild<QPushButton>(*dialog, "m_DelBtn")->isEnabled(), deleteOn);
}

void tst_DeleteTemplateDlgs::waybillDeletionStopsAtTheFirstFailure_data()
{
    QTest::addColumn<QString>("second"); // how the second template is: folder, missing, read-only or file
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("all deletable") << "folder" << true << QStringList{"邮政EMS"};
    // A folder that is already gone counts as deleted: the run is accepted and B is among the
    // deleted names.
    QTest::newRow("second already gone") << "missing" << true << QStringList{"邮政EMS"};
    // A is deleted before B fails, and C is never reached, so B and C are left together with
    // 邮政EMS.
    QTest::newRow("second's folder read-only") << "read-only" << false << QStringList{"B", "C", "邮政EMS"};
    QTest::newRow("second is a file") << "file" << false << QStringList{"B", "C", "邮政EMS"};
}

// 邮政EMS lies in the folder but is not handed over, so it is neither
// listed nor deleted.
void tst_DeleteTemplateDlgs::waybillDeletionStopsAtTheFirstFailure()
{
    QFETCH(QString, second);
    QFETCH(bool, accepted);
    QFETCH(QStringList, left);
    // The superuser may delete from a read-only folder, so this row could not fail as it expects
    // to.
    if (second == QLatin1String("read-only") && ::geteuid() == 0)
        QSKIP("file modes do not stop the superuser");
    Zentrova::test::AwbTemplateEnv env;
    Zentrova::test::LogCapture log;
    const QString dir = env.UserTemplatesDir();
    QVERIFY(Zentrova::test::WriteTree(dir, Zentrova::test::ScriptedFolders("user", {"A", "C", "邮政EMS"})));
    if (second == QLatin1String("file"))
        QVERIFY(Zentrova::test::WriteTree(dir, {{"B", "not a folder"}}));
    else if (second != QLatin1String("missing"))
        QVERIFY(Zentrova::test::WriteTree(dir, Zentrova::test::ScriptedFolders("user", {"B"})));
    // Set only after the template's files are written. Without write permission on the folder its
    // entries cannot be removed, so the folder cannot go either.
    if (second == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(dir + "B", QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QScopedPointer<QDialog> dialog(OpenDialog(false, {"A", "B", "C"}));
    TickAll(*dialog);
    ModalAnswers answers;
    // On success no box may appear, so the queued Dismiss has to stay pending; on failure the OK
    // click has to be used up.
    answers.Then(accepted ? ModalAnswers::Dismiss() : ModalAnswers::Click(QMessageBox::Ok));
    NamedChild<QPushButton>(*dialog, "m_DelBtn")->click();

    // Write permission is given back before the first comparison, because a failing QCOMPARE
    // leaves the function at once and the folder could then not be cleaned up. In rows where B is
    // gone the call just returns false.
    QFile::setPermissions(dir + "B", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(answers.Pending(), accepted ? 1 : 0);
    if (!accepted)
        QCOMPARE(answers.Seen().last().split(QLatin1Char('|')), QStringList({"删除模板失败", "橙岭工作台"}));
    QCOMPARE(log.Has("ERROR", "trade", QStringLiteral("删除模板失败")), !accepted);
    QCOMPARE(dialog->result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    // entryList() sorts by name by default, so the expected lists are written in that order.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), left);
    // The cast holds because OpenDialog(false, ...) creates a WaybillDialog.
    if (accepted)
        QCOMPARE(static_cast<WaybillDialog *>(dialog.data())->Content()->GetDeletedTemplateNames(),
                 QStringList({"A", "B", "C"}));
}

void tst_DeleteTemplateDlgs::slipDeletionTellsEachTemplate_data()
{
    QTest::addColumn<bool>("bStays");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("all deletable") << false
                                   << QStringList{"商品模板 C : 删除成功！", "商品模板 B : 删除成功！",
                                                  "商品模板 A : 删除成功！"}
                                   << QStringList();
    // The failure of B does not stop the run: A, which comes after it, is still deleted, and B
    // alone remains listed.
    QTest::newRow("B's folder stays") << true
                                      << QStringList{"商品模板 C : 删除成功！", "商品模板 B : 删除模板失败",
                                                     "商品模板 A : 删除成功！"}
                                      << QStringList{"B"};
}

// One box tells every ticked template, the last one first; the dialog stays
// open, and the default template, though in the folder, is never listed.
void tst_DeleteTemplateDlgs::slipDeletionTellsEachTemplate()
{
    QFETCH(bool, bStays);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, listed);
    Zentrova::test::AwbTemplateEnv env;
    const QScopedPointer<QDialog> dialog(OpenDialog(true, {"A", "B", "C"}));
    QCOMPARE(Texts(List(*dialog)), QStringList({"A", "B", "C"}));
    // The swap happens after the dialog has listed B as a folder, so B can still be ticked and
    // fails only when it is deleted.
    if (bStays) {
        // A file where the listed folder was cannot be removed as a folder.
        QVERIFY(QDir(SlipFolder() + "B").removeRecursively());
        QVERIFY(Zentrova::test::WriteTree(SlipFolder(), {{"B", "not a folder"}}));
    }
    TickAll(*dialog);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    NamedChild<QPushButton>(*dialog, "m_DelBtn")->click();

    QCOMPARE(answers.Pending(), 0);
    // The box holds one line for each template, joined with "<br />", in the order of deletion.
    QCOMPARE(answers.Seen().last().split(QLatin1Char('|')), QStringList({lines.join("<br />"), "橙岭工作台"}));
    QCOMPARE(Texts(List(*dialog)), listed);
    // With B still listed the button stays on; once the list is empty it goes off.
    QCOMPARE(NamedChild<QPushButton>(*dialog, "m_DelBtn")->isEnabled(), bStays);
    QVERIFY(dialog->isVisible());
    QCOMPARE(QDir(SlipFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList(listed)
                                                                                        << kDefaultSlip);
}

// The names deleted in a run are read after it, even a rejected one.
void tst_DeleteTemplateDlgs::slipDeletedNamesGrowOverRuns()
{
    Zentrova::test::AwbTemplateEnv env;
    const QScopedPointer<QDialog> owner(OpenDialog(true, {"A", "B", "C"}));
    auto *dialog = static_cast<SlipDialog *>(owner.data());
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then(ModalAnswers::Click(QMessageBox::Ok));
    // Row 1 is B. After it is deleted the list holds A and C, both unticked, which TickAll below
    // relies on.
    ClickTick(List(*dialog), 1);
    NamedChild<QPushButton>(*dialog, "m_DelBtn")->click();
    QCOMPARE(dialog->Content()->GetDeletedTemplateNames(), QStringList{"B"});
    TickAll(*dialog);
    NamedChild<QPushButton>(*dialog, "m_DelBtn")->click();
    NamedChild<QPushButton>(*dialog, "m_CancelBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // The second run appends to the first instead of replacing it, and it works from the bottom
    // up, so C comes before A. Cancel rejects the dialog but keeps the names.
    QCOMPARE(dialog->Content()->GetDeletedTemplateNames(), QStringList({"B", "C", "A"}));
}

QTEST_MAIN(tst_DeleteTemplateDlgs)
#include "tst_DeleteTemplateDlgs.moc"
