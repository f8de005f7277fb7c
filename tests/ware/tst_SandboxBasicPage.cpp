/*
 * Walks the goods editor's basic page against a running sandbox: creates an item, opens it again
 * and then tries to save it without a weight. initTestCase() starts the sandbox, installs the
 * picture view and fetches the categories, which the editor needs before 衬衫 can be chosen. The
 * tests build on each other: newItemIsSaved() leaves the item in the database and its id in
 * m_clientId, and the later two open it from there. Modal dialogs are answered by ModalAnswers
 * objects queued before the click that opens them.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/CategoryAttributeBrowser.h"
#include "WarePlugin/EditPage/PropertyTree.h"
#include "WarePlugin/EditPage/WareBasisInfo.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/download/CategorySync.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DefaultSkin.h"
#include "support/DescriptionInput.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"
#include "ware/WareSandbox.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::ModalAnswers;
using Zentrova::ware::CategoryAttributeBrowser;
using Zentrova::ware::CategorySync;
using Zentrova::ware::WareEditerWidget;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;

namespace {

// The marketplace's 衬衫 and its required 面料, 品牌 (橙岭) and 型号.
const qint64 kShirt = 1342;
// Pairs of attribute and value, joined by "|". The value 10031 must stay equal to kBrandValue,
// which is compared with the brand of the saved item.
const char kAttributes[] = "1002:10021|1003:10031";
const qint64 kBrandValue = 10031;

// Object names of the edits and the text for each. Numbers are written as QString::number() prints
// them, without trailing zeros, because the reopened page is compared in that form.
const QList<QPair<const char *, const char *>> kTyped{
    {"m_ptitleEdit", "演示衬衫"}, {"m_pcostPriceEdit", "35.5"}, {"m_pQXPriceEdit", "89"}, {"m_pmarketPriceEdit", "199"},
    {"m_pweightEdit", "0.35"},    {"m_plengthEdit", "300"},     {"m_pwideEdit", "220"},   {"m_phighEdit", "40"},
    {"m_pstockNumEdit", "25"},    {"m_pitemNumEdit", "DEMO-1"}};

// Finds the field by object name at any depth; the callers use the result unchecked, so the names
// must match the editor's widgets.
QLineEdit *Edit(QWidget *editor, const char *name)
{
    return editor->findChild<QLineEdit *>(QLatin1String(name));
}

QPushButton *Button(QWidget *editor, const char *name)
{
    return editor->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// make demo's walk through the basic page against the sandbox, on a real X
// display: a new item gets 衬衫 with its attributes and one of the sandbox's
// 800 × 800 pictures, is saved, and shows every field as saved when opened again.
class tst_SandboxBasicPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newItemIsSaved();
    void savedItemIsShownAgain();
    void missingWeightIsMarkedRed();

private:
    QString SamplePicture() const;
    void FillNewItem(WareEditerWidget *editor);
    void Screenshot(QWidget *dialog, const QString &name);

    Zentrova::test::WareSandbox m_sandbox;
    // Set by newItemIsSaved() and needed by the tests after it, so those cannot run on their own.
    QString m_clientId;
};

void tst_SandboxBasicPage::initTestCase()
{
    QVERIFY(m_sandbox.Start());
    QVERIFY(Zentrova::test::UseDefaultSkin());
    // The view as the sandbox installed it with the goods plug-in.
    QVERIFY(QFile::copy(m_sandbox.AppDir() + QStringLiteral("/plugin/商品管理/qml/basicImg.qml"),
                        Zentrova::ware::GetQmlDir() + QStringLiteral("basicImg.qml")));
    // The tables must exist before the synchronisation below has categories to put into them.
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    CategorySync sync;
    // The spy is connected before the start so that an early signal is not missed. The signal
    // carries success first and a message second, which is printed on failure.
    QSignalSpy finished(&sync, &CategorySync::AutoFinished);
    QVERIFY(sync.StartAutoCategoryUpdate());
    QVERIFY(finished.wait(30000));
    QVERIFY2(finished.first().at(0).toBool(), qPrintable(finished.first().at(1).toString()));
}

// The folder the sandbox names in its description of the demo.
QString tst_SandboxBasicPage::SamplePicture() const
{
    const QRegularExpression line(QStringLiteral("pictures for the goods editor \\(800 × 800\\): ([^\\n]+)\\n"));
    const QString folder = line.match(QString::fromUtf8(m_sandbox.Output())).captured(1);
    // Without the line in the output the result is empty, and the caller's check for the file then
    // fails and prints the whole output.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/图片1.png");
}

void tst_SandboxBasicPage::FillNewItem(WareEditerWidget *editor)
{
    for (const auto &typed : kTyped)
        Edit(editor, typed.first)->setText(QString::fromUtf8(typed.second));
    // Sets the attributes directly in the browser, for the same category that was picked in the
    // tree before. It must come after that choice.
    editor->findChild<CategoryAttributeBrowser *>()->SetCategory(kShirt, QString::fromLatin1(kAttributes),
                                                                 QStringLiteral("1005"), QStringLiteral("OX-1"));
}

void tst_SandboxBasicPage::Screenshot(QWidget *dialog, const QString &name)
{
    // Both layout checks run before the picture is taken, on the dialog as it is shown at that
    // moment.
    Zentrova::test::CheckTextsFit(dialog);
    Zentrova::test::CheckNoOverlap(dialog);
    QVERIFY(dialog->grab().save(Zentrova::test::ScreenshotPath(name)));
}

void tst_SandboxBasicPage::newItemIsSaved()
{
    const QString picture = SamplePicture();
    QVERIFY2(QFileInfo::exists(picture), m_sandbox.Output().constData());
    // The dialog may delete itself on closing. QPointer then turns null, so the wait further down
    // can test it and the delete does no harm.
    QPointer<BaseDialog<WareEditerWidget>> dialog = new BaseDialog<WareEditerWidget>;
    WareEditerWidget *editor = dialog->Content();
    QVERIFY(editor->SetWare(QString(), WareEditerWidget::NEW_WARE, true));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    m_clientId = editor->GetClientId();
    QVERIFY(Zentrova::test::WriteDescription(editor, QStringLiteral("<p>演示描述</p>")));
    ModalAnswers answers;
    // The click does not return until the modal dialog closes, so the answer has to be queued
    // first. Pending() at 0 afterwards proves that the dialog did appear.
    answers.Then(ModalAnswers::ChooseTreeItem(QStringLiteral("衬衫")));
    Button(editor, "m_pQXCategoryBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    FillNewItem(editor);
    answers.Then(ModalAnswers::ChooseFile(picture));
    Button(editor, "m_pImgSelectBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    ModalAnswers unexpected;
    // Saving should open no dialog. If one comes up all the same, it is dismissed instead of
    // blocking the test, and its text is reported.
    unexpected.Then(ModalAnswers::Dismiss());
    Button(editor, "saveBtn")->click();
    QVERIFY2(unexpected.Seen().isEmpty(), qPrintable(unexpected.Seen().join('|')));
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    delete dialog;
    WareDataEntity stored;
    // Read back from the database, so the checks cover what was stored and not what the editor
    // still holds.
    QVERIFY(WareDBMgr::Instance()->LoadWare(m_clientId, &stored, false));
    QCOMPARE(stored.GetCid(), kShirt);
    QCOMPARE(stored.GetBrandId(), kBrandValue);
    QVERIFY(QFileInfo::exists(m_sandbox.Db().ImagesDir() + stored.GetLogo()));
}

void tst_SandboxBasicPage::savedItemIsShownAgain()
{
    WareDataEntity stored;
    QVERIFY(WareDBMgr::Instance()->LoadWare(m_clientId, &stored, false));
    BaseDialog<WareEditerWidget> again;
    QVERIFY(again.Content()->SetWare(m_clientId, WareEditerWidget::EDIT_WARE, true));
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    for (const auto &typed : kTyped) {
        const QString shown = Edit(again.Content(), typed.first)->text();
        // Positive numbers are compared by value, so "89.00" passes for "89". Other texts, such as
        // "DEMO-1", convert to 0 and are compared as they stand.
        QCOMPARE(shown.toDouble() > 0 ? QString::number(shown.toDouble()) : shown, QString::fromUtf8(typed.second));
    }
    QCOMPARE(Edit(again.Content(), "m_pQXCategoryEdit")->text(), QStringLiteral("服饰内衣>>男装>>衬衫"));
    auto *attributes = again.findChild<CategoryAttributeBrowser *>();
    QVERIFY(attributes->IsComplete());
    attributes->Tree()->expandAll();
    QQuickItem *view = again.findChild<QQuickWidget *>(QStringLiteral("ImgView"))->rootObject();
    // The root object is null when the QML could not be loaded; checking it here stops the test
    // before it is used.
    QVERIFY(view);
    QCOMPARE(view->property("imagePath").toString(),
             QStringLiteral("file:///") + m_sandbox.Db().ImagesDir() + stored.GetLogo());
    QQuickItem *image = view->findChild<QQuickItem *>(QStringLiteral("mainImage"));
    // The picture may finish loading only after further events, so its status is polled. The
    // screenshot has to wait for it.
    QTRY_COMPARE(image->property("status").toInt(), 1);
    Screenshot(&again, QStringLiteral("basic-page-saved"));
}

// The saved item without its weight: the list of what is missing, and the field framed red.
void tst_SandboxBasicPage::missingWeightIsMarkedRed()
{
    BaseDialog<WareEditerWidget> dialog;
    QVERIFY(dialog.Content()->SetWare(m_clientId, WareEditerWidget::EDIT_WARE, true));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *weight = Edit(dialog.Content(), "m_pweightEdit");
    // The field is emptied by key, as a user would do it, so the edit's own input handling takes
    // part.
    weight->selectAll();
    QTest::keyClick(weight, Qt::Key_Backspace);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Button(dialog.Content(), "saveBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().first().contains(QStringLiteral("重量为必填项且必须大于0!")),
             qPrintable(answers.Seen().first()));
    // The style text is compared exactly, so a change of colour or spelling in the editor has to
    // be repeated here.
    QCOMPARE(weight->styleSheet(), QStringLiteral("border-color: #FF0000"));
    Screenshot(&dialog, QStringLiteral("basic-page-marked"));
}

QTEST_MAIN(tst_SandboxBasicPage)
#include "tst_SandboxBasicPage.moc"
