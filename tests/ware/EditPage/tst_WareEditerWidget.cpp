/*
 * Drives the goods editor through loading, editing, saving, copying, templates and preview, and
 * checks the form, the signals and the rows in the database. A typical test stores an item under
 * kStoredId, opens it with SetWare, changes a field and saves. Boxes run modally inside the call
 * that opens them, so answers are queued in ModalAnswers beforehand and Pending tells afterwards
 * how many were not used. A page's refusal does not by itself stop the store; a broken form rule,
 * a blank template name or a database error does. Each test gets a new user's database, but the
 * singletons for categories, user info and templates outlive it.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/EditPage/PreviewWidget.h"
#include "WarePlugin/EditPage/WareEditInterface.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/EditPage/WareImgsPage.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/dialogs/SellerCategoryDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "markpane/Markpane.h"
#include "support/CategoryFixture.h"
#include "support/DescriptionInput.h"
#include "support/DescriptionLure.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/WareDbEnv.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUuid>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

#include <functional>
#include <time.h>

using Zentrova::test::CategoryFixture;
using Zentrova::test::DescriptionLure;
using Zentrova::test::LogCapture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareDbEnv;
using Zentrova::test::WriteDescription;
using Zentrova::ware::WareEditInterface;
using Zentrova::ware::WareEditerWidget;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;

namespace {

// The stored item's id in most tests. It has the braced form of a UUID, as the ids that the editor
// makes for new items do.
const char kStoredId[] = "{00000000-0000-0000-0000-000000000001}";

// The form's rows: title, item number, 岚港价, stock.
QLineEdit *Field(QWidget *editor, int row)
{
    // The order here is what the row numbers in the tests mean: 0 is the title, 2 the price and 3
    // the stock. The index is not checked, so a row must be 0 to 3.
    const char *const names[] = {"m_ptitleEdit", "m_pitemNumEdit", "m_pQXPriceEdit", "m_pstockNumEdit"};
    return editor->findChild<QLineEdit *>(QLatin1String(names[row]));
}

QPushButton *Button(QWidget *editor, const char *name)
{
    return editor->findChild<QPushButton *>(QLatin1String(name));
}

QLineEdit *TemplateName(QWidget *editor)
{
    // Gives null while the editor has not yet needed the field, so a test that may run without a
    // template checks the pointer before using it.
    return editor->findChild<QLineEdit *>(QStringLiteral("templateNameEdit"));
}

// Ticks one more shop category in the picker and presses OK.
ModalAnswers::Answer TickSellerCat(const QString &name)
{
    // The name is captured by value because the answer runs later, when the reference passed in
    // may no longer be valid.
    return [name](QDialog *dialog) {
        auto *picker = dialog->findChild<Zentrova::ware::SellerCategoryDlg *>();
        auto *tree = dialog->findChild<QTreeWidget *>();
        // Without both the picker and its tree this is some other dialog, and returning false
        // leaves it untouched.
        if (!picker || !tree)
            return false;
        // The recursive flag lets the search reach categories below the top level; findItems
        // otherwise looks at top-level items only.
        const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty())
            return false;
        // Only this box is ticked and the others stay as they are, so the result is the old choice
        // plus one.
        found.first()->setCheckState(0, Qt::Checked);
        dialog->findChild<QPushButton *>(QStringLiteral("m_OkBtn"))->click();
        return true;
    };
}

void TypeTitle(QWidget *editor, const QString &text)
{
    QLineEdit *title = Field(editor, 0);
    // With the old title selected, the typed text replaces it. A key event makes the field emit
    // textEdited as for a user's typing, which setText does not do.
    title->selectAll();
    // Typed as one key whose text is the whole title: key clicks know only ASCII.
    QTest::sendKeyEvent(QTest::Click, title, Qt::Key_A, text, Qt::NoModifier);
}

// A page that refuses, with message as its text when there is one, after
// running work (a statement of its own, say) in the save.
class RefusingPage : public WareEditInterface
{
public:
    // An empty message makes the refusal silent, and an empty work does nothing. Both forms are
    // needed to tell a refusal that opens a box from one that does not.
    explicit RefusingPage(const QString &message, std::function<void()> work = {})
        : m_message(message)
        , m_work(std::move(work))
    {
    }

    // Loading is accepted, so SetWare can go through and the refusal comes only when the page is
    // asked for its data.
    bool SetWareData(WareDataEntity *) override { return true; }
    // Both ways of asking the page share one refusal, so it behaves the same in a save and in a
    // preview. The null entity does no harm, as FillWareEntity does not use it.
    bool SaveWareData(QStringList &errors) override { return FillWareEntity(errors, nullptr); }
    bool FillWareEntity(QStringList &errors, WareDataEntity *) override
    {
        // Calling an empty std::function throws, hence the check. The work runs before the message
        // is added, while the caller is still in the middle of its save.
        if (m_work)
            m_work();
        // With no message the list stays as it was and only the false result tells of the refusal.
        if (!m_message.isEmpty())
            errors << m_message;
        return false;
    }

private:
    QString m_message;
    std::function<void()> m_work;
};

// The editor with a page of the test's in place of one of its own.
class PagedEditor : public WareEditerWidget
{
public:
    // The using-declaration below lets a test call SetPage from outside. The tests do so before
    // SetWare, so that the replacing page is already in place when the item is loaded.
    explicit PagedEditor(QWidget *parent = nullptr)
        : WareEditerWidget(parent)
    {
    }
    using WareEditerWidget::SetPage;
};

// What the basic page requires besides a title: prices, weight, package
// sizes, the cached category 衬衫, a package type and a main picture.
void MakeComplete(WareDataEntity &ware)
{
    // In hundredths: 19.99 against a 市场价 of 199.30. The first must not exceed the second, or the
    // save is refused. Title, stock and description are not set here and remain the caller's task.
    ware.SetQxPrice(1999);
    ware.SetMarketPrice(19930);
    ware.SetWeight(0.5);
    ware.SetLength(300);
    ware.SetWide(200);
    ware.SetHigh(100);
    // Has to match a category that init writes and loads, or the basic page would find the item
    // incomplete.
    ware.SetCid(1355);
    ware.SetWarePackType(1);
    // The file of this name is written by init. A copy needs it on disk, because it stores the
    // picture again under a name of its own.
    ware.SetLogo(QStringLiteral("main.jpg"));
}

// Picture files are only read as bytes here.
bool WritePictureFile(const QString &path)
{
    QFile picture(path);
    // The file is closed when picture goes out of scope, so its bytes are on disk by the time the
    // caller uses it.
    return picture.open(QIODevice::WriteOnly) && picture.write("picture") > 0;
}

int StoredCount(const WareDbEnv &env, const QString &sql)
{
    return env.Scalar("Ware", sql).toInt();
}

} // namespace

// The goods editor offscreen over a real goods database of a logged-in user.
class tst_WareEditerWidget : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test, and init before each test function and each of
    // its data rows.
    void initTestCase();
    void init();
    void editShowsTheStoredItem();
    void editSaveReplacesTheRowAndReportsIt_data();
    void editSaveReplacesTheRowAndReportsIt();
    void formOutsideTheRulesIsRefused_data();
    void formOutsideTheRulesIsRefused();
    void changedDescriptionIsSaved();
    void saveKeepsOnlyAFailedUploadMark_data();
    void saveKeepsOnlyAFailedUploadMark();
    void missingItemIsReported();
    void newItemsGetABracedIdAndTheirStatus_data();
    void newItemsGetABracedIdAndTheirStatus();
    void copyIsANewLocalItem();
    void copyGetsPictureFilesOfItsOwn();
    void changedShopCategoriesAreReported();
    void shopCategoryChangeIsAnnouncedOnlyWhenStored();
    void templateWithoutNameIsNotSaved();
    void savedTemplateRenamesItsMenuEntry();
    void promptSavesOnlyOnYes_data();
    void promptSavesOnlyOnYes();
    void unansweredQuestionKeepsTheEditorAndTheEdit_data();
    void unansweredQuestionKeepsTheEditorAndTheEdit();
    void dialogClosesAfterASave();
    void modelOneMerchantSeesNoStock();
    void editingIsSwitchedOffAndOn();
    void descriptionTabTakesTheKeyboard();
    void refreshingDescriptionStaysInTheEditor();
    void copyPreparesItsPictures();
    void refusingPagesAreListedAndTheItemStoredAnyway();
    void silentRefusalStoresWithoutABoxAndKeepsTheDialogOpen();
    void storeRefusedByTheDatabaseChangesNoRow();
    void pagesStatementsShareTheSaveTransaction_data();
    void pagesStatementsShareTheSaveTransaction();
    void typedAttributeTextsKeepTheirQuotes();
    void emptyDescriptionIsListedAndTheStoredOneKept();
    void longDescriptionIsCut();
    void blanksOrMarkupCountAsDescription_data();
    void blanksOrMarkupCountAsDescription();
    void quickSaveAfterSwitchingKeepsThatItemsDescription();
    void previewOpensUnlessAPageNamesAProblem_data();
    void previewOpensUnlessAPageNamesAProblem();

private:
    // The QVERIFY inside ends only this helper, not the test that called it; a failed store is
    // still recorded as a failure. The defaults give an item with ware id 77 and no upload mark.
    void StoreItem(qint16 status, qint16 uploadStatus = 0, qint64 wareId = 77);
    // Adds the picture to the entity only. The caller still has to store the entity for a row to
    // appear.
    void StorePicture(const QString &name, qint16 state, WareDataEntity &ware);
    QString StoredTitle(const QString &clientId) const;

    WareDbEnv m_env;
};

void tst_WareEditerWidget::initTestCase()
{
    // The marketplace's clock reads UTC+8.
    qputenv("TZ", "CST-8");
    // Makes the C library take up the TZ value just set.
    tzset();
    QVERIFY(m_env.IsValid());
    // The signal spies carry WARE_LIST_STRUCT inside a QVariant, which needs the type to be
    // registered first.
    Zentrova::ware::entity::RegisterWareMetaTypes();
}

// Sets up each test from nothing. The order matters: the user comes first, as it decides which
// database the tables and categories are written to.
void tst_WareEditerWidget::init()
{
    m_env.UseNewUser();
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    // The stored item's category, so that its basic page is complete.
    QVERIFY(CategoryFixture::WriteVenderCats({{1315, 0, 1, QStringLiteral("服饰内衣"), 1},
                                              {1342, 1315, 2, QStringLiteral("男装"), 1},
                                              {1355, 1342, 3, QStringLiteral("衬衫"), 0}}));
    // The loader keeps categories in memory across tests, so it has to read again after the rows
    // are written.
    Zentrova::ware::CatsLoader::Instance()->ReloadVenderCats();
    // The complete items' main picture, which a copy stores again.
    QVERIFY(WritePictureFile(m_env.ImagesDir() + "main.jpg"));
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    // Set back for each test, because UserInfo is a singleton and modelOneMerchantSeesNoStock
    // leaves it at 1.
    info.model = 0;
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
}

// Stores the item that most tests open: complete, with stock 12 and a short description, so that a
// save of it opens no box unless the test takes something away.
void tst_WareEditerWidget::StoreItem(qint16 status, qint16 uploadStatus, qint64 wareId)
{
    WareDataEntity ware(QString::fromLatin1(kStoredId));
    ware.SetWareId(wareId);
    ware.SetTitle(QStringLiteral("纯棉T恤"));
    ware.SetItemNum(QStringLiteral("A-100"));
    MakeComplete(ware);
    ware.SetStockNum(12);
    ware.SetDesc(QStringLiteral("<p>柔软</p>"));
    ware.SetWareStatus(status);
    // Only a template gets a name; other items are stored with an empty one.
    ware.SetTemplateName(status == WareDataEntity::WARE_TEMPLATE ? QStringLiteral("夏季") : QString());
    ware.SetUploadStatus(uploadStatus);
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&ware));
}

QString tst_WareEditerWidget::StoredTitle(const QString &clientId) const
{
    WareDataEntity ware;
    // Reads the row afresh instead of asking the editor's entity, so the result shows what was
    // really stored. If nothing is loaded the title stays empty and the caller's comparison fails.
    WareDBMgr::Instance()->LoadWare(clientId, &ware, false);
    return ware.GetTitle();
}

// Opening an item must fill the form without counting as an edit: the save button stays off and
// IsModified false until something is changed.
void tst_WareEditerWidget::editShowsTheStoredItem()
{
    StoreItem(WareDataEntity::CUSTORMER_DOWN);
    WareEditerWidget editor;
    QSignalSpy status(&editor, &WareEditerWidget::WareStatusChanged);
    // Created before SetWare, so that a load which ends quickly is still counted.
    QSignalSpy loaded(editor.findChild<QWebView *>(), &QWebView::loadFinished);
    QVERIFY(editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false));
    QVERIFY(loaded.count() || loaded.wait());
    QCOMPARE(editor.GetClientId(), QString::fromLatin1(kStoredId));
    QCOMPARE(Field(&editor, 0)->text(), QStringLiteral("纯棉T恤"));
    // No longer title can stand in the form than the batch pages' rule allows.
    QCOMPARE(Field(&editor, 0)->maxLength(), 45);
    QCOMPARE(Field(&editor, 1)->text(), QStringLiteral("A-100"));
    // The stored 1999 is shown in whole units with two decimals.
    QCOMPARE(Field(&editor, 2)->text(), QStringLiteral("19.99"));
    QCOMPARE(Field(&editor, 3)->text(), QStringLiteral("12"));
    QCOMPARE(Button(&editor, "saveBtn")->text(), QStringLiteral("保存"));
    // There is nothing to save yet. Tests that click this button therefore have to change
    // something first.
    QVERIFY(!Button(&editor, "saveBtn")->isEnabled());
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().at(1).toInt(), 1);
    QVERIFY(!editor.IsModified());
}

void tst_WareEditerWidget::editSaveReplacesTheRowAndReportsIt_data()
{
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("status");
    // The blank at the end belongs to the text, and the status is compared exactly.
    QTest::newRow("complete") << true << "保存成功 ";
    QTest::newRow("without main picture") << false << "商品主图不能为空";
}

// A stored item that still lacks something says what instead of a success.
void tst_WareEditerWidget::editSaveReplacesTheRowAndReportsIt()
{
    QFETCH(bool, complete);
    QFETCH(QString, status);
    StoreItem(WareDataEntity::CUSTORMER_DOWN);
    // Done directly in the database after StoreItem, since MakeComplete has given the item a main
    // picture.
    if (!complete)
        QVERIFY(WareDBMgr::Instance()->GetWareDb()->ExecSql("UPDATE ware_data SET logo=''", {}));
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    QSignalSpy saved(&editor, &WareEditerWidget::SaveChangeSuccess);
    QSignalSpy statuses(&editor, &WareEditerWidget::WareStatusChanged);
    TypeTitle(&editor, QStringLiteral("亚麻衬衫"));
    // Has one decimal on purpose: 25.5 must arrive as 2550 hundredths, not 255.
    Field(&editor, 2)->setText(QStringLiteral("25.5"));
    QVERIFY(editor.IsModified());
    QVERIFY(Button(&editor, "saveBtn")->isEnabled());
    ModalAnswers answers;
    // Only the incomplete item opens a box. The complete one gets no answer queued, as its save
    // must run through without a question.
    if (!complete)
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QTest::mouseClick(Button(&editor, "saveBtn"), Qt::LeftButton);
    QCOMPARE(answers.Pending(), 0);
    // One line for both rows. The complete item's success text must not appear in a box (false !=
    // true), while the other item's complaint must (true != false).
    QVERIFY(answers.Seen().join('|').contains(status) != complete);
    // The change is reported once in both rows, because the incomplete item is stored too.
    QCOMPARE(saved.count(), 1);
    const WARE_LIST_STRUCT row = saved.first().first().value<WARE_LIST_STRUCT>();
    QCOMPARE(row.title, QStringLiteral("亚麻衬衫"));
    QCOMPARE(row.qx_price, qint64(2550));
    QCOMPARE(row.client_id, QString::fromLatin1(kStoredId));
    QCOMPARE(statuses.last().at(0).toString(), status);
    QCOMPARE(statuses.last().at(1).toInt(), complete ? 0 : 1);
    // Looks at each status shown, not just the last, so a success that is quickly replaced by the
    // complaint would be found as well.
    for (const QList<QVariant> &shown : qAsConst(statuses))
        QVERIFY(complete || shown.at(0).toString() != QStringLiteral("保存成功 "));
    QCOMPARE(StoredTitle(QString::fromLatin1(kStoredId)), QStringLiteral("亚麻衬衫"));
    QVERIFY(editor.IsSaved());
    QVERIFY(!editor.IsModified());
    QVERIFY(!Button(&editor, "saveBtn")->isEnabled());
}

void tst_WareEditerWidget::formOutsideTheRulesIsRefused_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Field 3 is the stock and field 2 the price. The price of the second row is far above the
    // item's 市场价 of 199.30.
    QTest::newRow("empty stock") << 3 << QString() << "提示：请输入新库存！";
    QTest::newRow("岚港价 above 市场价") << 2 << "999999999.99"
                                         << "岚港价必须小于或等于市场价";
}

// The editor holds to the batch pages' rules and the goods checks: the
// refused value is named, nothing is stored and no success is told.
void tst_WareEditerWidget::formOutsideTheRulesIsRefused()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    StoreItem(WareDataEntity::CUSTORMER_DOWN);
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    QSignalSpy saved(&editor, &WareEditerWidget::SaveChangeSuccess);
    QSignalSpy statuses(&editor, &WareEditerWidget::WareStatusChanged);
    QSignalSpy cats(&editor, &WareEditerWidget::sigWareSellerCatChanged);
    // Set directly, without key events, so the next line tells the editor of the change. The save
    // button is off for an unmodified item, and a click on it would then do nothing.
    Field(&editor, field)->setText(text);
    editor.OnWareChanged();
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QTest::mouseClick(Button(&editor, "saveBtn"), Qt::LeftButton);
    // Comes before the use of Seen().first(): if no box had opened, the test ends here instead of
    // reading from an empty list.
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().first().contains(message), qPrintable(answers.Seen().first()));
    QCOMPARE(saved.count(), 0);
    // Unlike a page's refusal, a broken form rule ends the save before anything is stored or
    // announced, and the edit stays pending.
    QCOMPARE(statuses.count(), 0);
    QCOMPARE(cats.count(), 0);
    QVERIFY(editor.IsModified());
    // Loaded into a new entity, so the values compared come from the database and not from the
    // editor.
    WareDataEntity stored;
    QVERIFY(WareDBMgr::Instance()->LoadWare(QString::fromLatin1(kStoredId), &stored, false));
    QCOMPARE(stored.GetTitle(), QStringLiteral("纯棉T恤"));
    QCOMPARE(stored.GetQxPrice(), qint64(1999));
    QCOMPARE(stored.GetStockNum(), qint64(12));
}

void tst_WareEditerWidget::changedDescriptionIsSaved()
{
    StoreItem(WareDataEntity::WARE_LOCAL);
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    Markpane *pane = editor.findChild<Markpane *>();
    QSignalSpy loaded(editor.findChild<QWebView *>(), &QWebView::loadFinished);
    // SetHtml loads the page asynchronously, so the text must have arrived before the save reads
    // it back.
    pane->SetHtml(QStringLiteral("<p>新的描述</p>"));
    QVERIFY(loaded.count() || loaded.wait());
    // Emitted by hand in place of the signal that typing would bring, as the text was set by code.
    // The editor takes it as an edit of the description.
    emit pane->HtmlChangedSignal();
    QVERIFY(editor.IsModified());
    editor.OnSave();
    WareDataEntity stored;
    WareDBMgr::Instance()->LoadWare(QString::fromLatin1(kStoredId), &stored, false);
    QVERIFY(stored.GetDesc().contains(QStringLiteral("新的描述")));
}

void tst_WareEditerWidget::saveKeepsOnlyAFailedUploadMark_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // A mark of 2 outlasts the save, while a 1 is set back to 0.
    QTest::newRow("failed upload") << 2 << 2;
    QTest::newRow("uploaded") << 1 << 0;
}

void tst_WareEditerWidget::saveKeepsOnlyAFailedUploadMark()
{
    QFETCH(int, before);
    QFETCH(int, after);
    StoreItem(WareDataEntity::WARE_LOCAL, qint16(before));
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    // Gives the save a real change to store, as would happen when a user mends the item.
    TypeTitle(&editor, QStringLiteral("新标题"));
    editor.OnSave();
    WareDataEntity stored;
    WareDBMgr::Instance()->LoadWare(QString::fromLatin1(kStoredId), &stored, false);
    QCOMPARE(int(stored.GetUploadStatus()), after);
}

void tst_WareEditerWidget::missingItemIsReported()
{
    // Set up before the editor so that it catches the error logged during SetWare.
    LogCapture log;
    WareEditerWidget editor;
    QSignalSpy status(&editor, &WareEditerWidget::WareStatusChanged);
    // An id without a row makes SetWare return false, tell it once in a status and leave the form
    // empty.
    QVERIFY(!editor.SetWare(QStringLiteral("{missing}"), WareEditerWidget::EDIT_WARE, false));
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().at(0).toString(), QStringLiteral("获取商品信息失败"));
    QCOMPARE(status.first().at(1).toInt(), 0);
    QVERIFY(log.Text().contains("ERROR ware"));
    QVERIFY(Field(&editor, 0)->text().isEmpty());
}

void tst_WareEditerWidget::newItemsGetABracedIdAndTheirStatus_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("button");
    // Both rows open with an empty id. The mode alone decides the stored status, 2014 or 2013, and
    // the text on the save button.
    QTest::newRow("new goods") << int(WareEditerWidget::NEW_WARE) << 2014 << QStringLiteral("保存本地仓库");
    QTest::newRow("new template") << int(WareEditerWidget::NEW_TEMPLATE) << 2013 << QStringLiteral("保存该模板");
}

void tst_WareEditerWidget::newItemsGetABracedIdAndTheirStatus()
{
    QFETCH(int, mode);
    QFETCH(int, status);
    QFETCH(QString, button);
    // 2024-03-05 14:07 UTC+8, as the marketplace's clock reads it.
    Zentrova::utils::HubnestHelp::Instance()->SetServerTime(1709618820);
    WareEditerWidget editor;
    QVERIFY(editor.SetWare(QString(), mode, false));
    const QString id = editor.GetClientId();
    QVERIFY(id.startsWith('{') && id.endsWith('}'));
    // QUuid turns malformed text into a null id, so this checks the whole id and not only its
    // braces.
    QVERIFY(!QUuid(id).isNull());
    QCOMPARE(int(editor.GetWareEntity()->GetWareStatus()), status);
    QCOMPARE(Button(&editor, "saveBtn")->text(), button);
    const bool isTemplate = mode == WareEditerWidget::NEW_TEMPLATE;
    // The name field is made when a template first needs it.
    QCOMPARE(TemplateName(&editor) && TemplateName(&editor)->isVisibleTo(&editor), isTemplate);
    if (isTemplate) {
        // The digits are year, month, day, hour and minute of the server time set above: 24 03 05
        // 14 07.
        QCOMPARE(TemplateName(&editor)->text(), QStringLiteral("模板2403051407"));
        QCOMPARE(TemplateName(&editor)->maxLength(), 30);
    }
    QVERIFY(WriteDescription(&editor, QStringLiteral("<p>新品描述</p>")));
    TypeTitle(&editor, QStringLiteral("新品"));
    // With stock, title and description given, the list of refusals begins with the price and goes
    // on to the category.
    Field(&editor, 3)->setText(QStringLiteral("5"));
    QSignalSpy saved(&editor, &WareEditerWidget::SaveChangeSuccess);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    editor.OnSave();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains(QStringLiteral("1. 岚港价为必填项且必须大于0!\n2. 岚港分类不能为空！")));
    // The item is stored all the same, as IsSaved and the title show, but a new item is not
    // announced through SaveChangeSuccess as a change.
    QCOMPARE(saved.count(), 0);
    QVERIFY(editor.IsSaved());
    QCOMPARE(StoredTitle(id), QStringLiteral("新品"));
    const QString uploadStatus = QStringLiteral("select upload_status from ware_data where client_id='%1'").arg(id);
    QCOMPARE(m_env.Scalar("Ware", uploadStatus), QVariant(0));
}

// The source is a template with ware id 5, so the test can see that neither its status nor its
// ware id passes to the copy, while title and description do.
void tst_WareEditerWidget::copyIsANewLocalItem()
{
    StoreItem(WareDataEntity::WARE_TEMPLATE, 0, 5);
    WareEditerWidget editor;
    QVERIFY(editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::COPY_WARE, false));
    const QString copyId = editor.GetClientId();
    QVERIFY(copyId != QString::fromLatin1(kStoredId));
    QVERIFY(!QUuid(copyId).isNull());
    QCOMPARE(Field(&editor, 0)->text(), QStringLiteral("纯棉T恤"));
    editor.OnSave();
    WareDataEntity copy;
    QVERIFY(WareDBMgr::Instance()->LoadWare(copyId, &copy, false));
    QCOMPARE(int(copy.GetWareStatus()), int(WareDataEntity::WARE_LOCAL));
    QCOMPARE(copy.GetWareId(), qint64(0));
    QCOMPARE(copy.GetDesc(), QStringLiteral("<p>柔软</p>"));
    // One row is the source and the other the copy; replacing the source would leave one.
    QCOMPARE(m_env.Scalar("Ware", QStringLiteral("select count(*) from ware_data")).toInt(), 2);
}

// The main picture and the picture list both name logo.png. After the save the copy must have
// files under other names, and the source must still point to its own.
void tst_WareEditerWidget::copyGetsPictureFilesOfItsOwn()
{
    QVERIFY(WritePictureFile(m_env.ImagesDir() + "logo.png"));
    WareDataEntity source(QString::fromLatin1(kStoredId));
    source.SetWareStatus(WareDataEntity::WARE_TEMPLATE);
    source.SetTemplateName(QStringLiteral("夏季"));
    source.SetTitle(QStringLiteral("模板商品"));
    MakeComplete(source);
    // Replaces the main.jpg that MakeComplete has set, so it must come after that call.
    source.SetLogo(QStringLiteral("logo.png"));
    source.SetStockNum(3);
    source.SetDesc(QStringLiteral("<p>模板</p>"));
    Zentrova::ware::entity::WareImgEntityPtr image(new Zentrova::ware::entity::WareImgEntity);
    image->SetName(QStringLiteral("logo.png"));
    image->SetImgUrl(QStringLiteral("logo.png"));
    image->SetState(2);
    source.ImageMap()[0] = {image};
    source.SetClientId(source.GetClientId());
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&source));

    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::COPY_WARE, false);
    editor.OnSave();
    WareDataEntity copy;
    QVERIFY(WareDBMgr::Instance()->LoadWare(editor.GetClientId(), &copy, false));
    QVERIFY(!copy.GetLogo().isEmpty());
    // If both items named the same file, changing or deleting the picture in one would affect the
    // other.
    QVERIFY(copy.GetLogo() != QStringLiteral("logo.png"));
    QVERIFY(QFile::exists(m_env.ImagesDir() + copy.GetLogo()));
    QCOMPARE(copy.ImageMap().value(0).size(), 1);
    const QString copiedName = copy.ImageMap().value(0).first()->GetName();
    QVERIFY(copiedName != QStringLiteral("logo.png"));
    QVERIFY(QFile::exists(m_env.ImagesDir() + copiedName));
    WareDataEntity stored;
    QVERIFY(WareDBMgr::Instance()->LoadWare(QString::fromLatin1(kStoredId), &stored, false));
    QCOMPARE(stored.GetLogo(), QStringLiteral("logo.png"));
    QCOMPARE(stored.ImageMap().value(0).first()->GetName(), QStringLiteral("logo.png"));
}

void tst_WareEditerWidget::changedShopCategoriesAreReported()
{
    // The second number is the parent: 34 lies under 12, while 56 stands on its own at the top
    // level.
    QVERIFY(CategoryFixture::WriteSellerCats(
        {{12, 0, QStringLiteral("男装"), 1, true}, {34, 12, QStringLiteral("衬衫"), 1, false},
         {56, 0, QStringLiteral("配饰"), 2, false}}));
    QVERIFY(Zentrova::ware::CatsLoader::Instance()->ReloadSellerCats());
    StoreItem(WareDataEntity::WARE_LOCAL);
    WareDataEntity filed;
    WareDBMgr::Instance()->LoadWare(QString::fromLatin1(kStoredId), &filed, false);
    // A parent and its child are joined by a dash. The item is loaded, changed and stored again,
    // as StoreItem gives it no shop categories.
    filed.SetShopCategorys(QStringLiteral("12-34"));
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&filed));

    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    auto *shown = editor.findChild<QLineEdit *>(QStringLiteral("m_pSellerCatsEdit"));
    QVERIFY(shown->text().contains(QStringLiteral("衬衫")));
    QSignalSpy changed(&editor, &WareEditerWidget::sigWareSellerCatChanged);
    // Saved with the choice untouched, to show that a save alone announces nothing.
    editor.OnSave();
    QCOMPARE(changed.count(), 0);

    ModalAnswers answers;
    answers.Then(TickSellerCat(QStringLiteral("配饰")));
    // The click opens the picker modally and returns only when the queued answer has pressed OK.
    editor.findChild<QPushButton *>(QStringLiteral("m_pSellerCatsBtn"))->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(shown->text().contains(QStringLiteral("配饰")));
    QVERIFY(editor.IsModified());
    editor.OnSave();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toLongLong(), qint64(77));
    QCOMPARE(changed.first().at(1).toString(), QString::fromLatin1(kStoredId));
    QCOMPARE(changed.first().at(2).toString(), QStringLiteral("12-34"));
    // Choices are joined by a semicolon. A top-level category without a child fills both places,
    // hence 56-56. The signal carries the old choice before the new one.
    QCOMPARE(changed.first().at(3).toString(), QStringLiteral("12-34;56-56"));
    const QString stored = QStringLiteral("select shop_categorys from ware_data");
    QCOMPARE(m_env.Scalar("Ware", stored).toString(), QStringLiteral("12-34;56-56"));
}

// The goods list moves the item on the announcement: a save that fails
// announces nothing, and the next one that holds still does.
void tst_WareEditerWidget::shopCategoryChangeIsAnnouncedOnlyWhenStored()
{
    QVERIFY(CategoryFixture::WriteSellerCats({{56, 0, QStringLiteral("配饰"), 2, false}}));
    QVERIFY(Zentrova::ware::CatsLoader::Instance()->ReloadSellerCats());
    StoreItem(WareDataEntity::WARE_LOCAL);
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    QSignalSpy changed(&editor, &WareEditerWidget::sigWareSellerCatChanged);
    ModalAnswers answers;
    answers.Then(TickSellerCat(QStringLiteral("配饰")));
    editor.findChild<QPushButton *>(QStringLiteral("m_pSellerCatsBtn"))->click();
    QCOMPARE(answers.Pending(), 0);
    // All three events are blocked, so the save fails whichever statement it uses to write the
    // item. The placeholder occurs twice, so the first round makes refuse_INSERT BEFORE INSERT.
    for (const char *event : {"INSERT", "UPDATE", "DELETE"})
        QVERIFY(m_env.ExecStatement("Ware", QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON ware_data "
                                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                                .arg(QLatin1String(event))));
    editor.OnSave();
    QVERIFY(!editor.IsSaved());
    QCOMPARE(changed.count(), 0);

    QVERIFY(m_env.Exec("Ware", "DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE; DROP TRIGGER refuse_DELETE"));
    // Saves again without a new edit, so the change of categories must have stayed pending through
    // the failure.
    editor.OnSave();
    QVERIFY(editor.IsSaved());
    QCOMPARE(changed.count(), 1);
    // The old choice is still the empty one that was last stored, not the choice of the failed
    // save.
    QCOMPARE(changed.first().at(2).toString(), QString());
    QCOMPARE(changed.first().at(3).toString(), QStringLiteral("56-56"));
}

void tst_WareEditerWidget::templateWithoutNameIsNotSaved()
{
    WareEditerWidget editor;
    editor.SetWare(QString(), WareEditerWidget::NEW_TEMPLATE, false);
    // The editor must be on screen, because the test later asks which field has the focus.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(WriteDescription(&editor, QStringLiteral("<p>描述</p>")));
    Field(&editor, 3)->setText(QStringLiteral("5"));
    // Not empty but only blanks, so the name has to be trimmed before it is checked.
    TemplateName(&editor)->setText(QStringLiteral("   "));
    // The basic page lists what the new template lacks, then the name is asked for.
    ModalAnswers answers;
    // Two boxes in a row need two answers. The first box alone would not stop the store; the
    // second one does.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then(ModalAnswers::Click(QMessageBox::Ok));
    editor.OnSave();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().contains(QStringLiteral("商品名称不能为空！")));
    QVERIFY(answers.Seen().last().contains(QStringLiteral("提示：模板名称不能为空！")));
    QTRY_COMPARE(editor.focusWidget(), static_cast<QWidget *>(TemplateName(&editor)));
    QVERIFY(!editor.IsSaved());
    QVERIFY(editor.IsModified());
    // Nothing is left in the database, although the pages had already been asked to save when the
    // name was refused.
    QCOMPARE(m_env.Scalar("Ware", QStringLiteral("select count(*) from ware_data")).toInt(), 0);
}

void tst_WareEditerWidget::savedTemplateRenamesItsMenuEntry()
{
    StoreItem(WareDataEntity::WARE_TEMPLATE);
    // A reference to the list inside the singleton, so the renaming done by the save is visible
    // through it. Each entry is a name and an item id.
    auto &templates = Zentrova::utils::HubnestHelp::Instance()->GetTemplateInfo();
    templates = {{QStringLiteral("夏季"), QString::fromLatin1(kStoredId)}, {QStringLiteral("冬季"), QStringLiteral("{x}")}};
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    QCOMPARE(TemplateName(&editor)->text(), QStringLiteral("夏季"));
    QCOMPARE(Button(&editor, "saveBtn")->text(), QStringLiteral("保存该模板"));
    // The blanks around the name must be gone both in the menu entry and in the stored row.
    TemplateName(&editor)->setText(QStringLiteral(" 秋季 "));
    editor.OnSave();
    QCOMPARE(templates.first().first, QStringLiteral("秋季"));
    // Only the entry with the saved item's id is renamed; the other keeps its name.
    QCOMPARE(templates.last().first, QStringLiteral("冬季"));
    WareDataEntity stored;
    WareDBMgr::Instance()->LoadWare(QString::fromLatin1(kStoredId), &stored, false);
    QCOMPARE(stored.GetTemplateName(), QStringLiteral("秋季"));
}

void tst_WareEditerWidget::promptSavesOnlyOnYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringLiteral("改过的");
    QTest::newRow("no") << int(QMessageBox::No) << QStringLiteral("纯棉T恤");
}

void tst_WareEditerWidget::promptSavesOnlyOnYes()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    StoreItem(WareDataEntity::WARE_LOCAL);
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    // Called while nothing is changed and before an answer exists. It must return without a box,
    // which would otherwise wait for a user.
    editor.PromptSaveIfModified();
    TypeTitle(&editor, QStringLiteral("改过的"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(answer));
    editor.PromptSaveIfModified();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('|').contains(QStringLiteral("提示：商品有修改是否保存？")));
    // A No also ends the pending state, although the typed title stays in the form and the stored
    // one is unchanged.
    QVERIFY(!editor.IsModified());
    QCOMPARE(Field(&editor, 0)->text(), QStringLiteral("改过的"));
    QCOMPARE(StoredTitle(QString::fromLatin1(kStoredId)), stored);
}

void tst_WareEditerWidget::unansweredQuestionKeepsTheEditorAndTheEdit_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("the question's close button") << false;
}

// Neither Yes nor No: the close is called off, the typed title stays
// pending and nothing is stored.
void tst_WareEditerWidget::unansweredQuestionKeepsTheEditorAndTheEdit()
{
    QFETCH(bool, escape);
    StoreItem(WareDataEntity::WARE_LOCAL);
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TypeTitle(&editor, QStringLiteral("改过的"));
    ModalAnswers answers;
    answers.Then(escape ? ModalAnswers::PressEscape() : ModalAnswers::CloseByTitleBar());
    // close() returns false when the widget ignores the close event, which is how the unanswered
    // question keeps the window.
    QVERIFY(!editor.close());
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('|').contains(QStringLiteral("提示：商品有修改是否保存？")));
    QVERIFY(editor.isVisible());
    QVERIFY(editor.IsModified());
    QCOMPARE(Field(&editor, 0)->text(), QStringLiteral("改过的"));
    QCOMPARE(StoredTitle(QString::fromLatin1(kStoredId)), QStringLiteral("纯棉T恤"));
}

void tst_WareEditerWidget::dialogClosesAfterASave()
{
    Zentrova::core::ui::BaseDialog<WareEditerWidget> dialog;
    WareEditerWidget *editor = dialog.Content();
    // A complete item: an incomplete one keeps the dialog open to be mended.
    StoreItem(WareDataEntity::WARE_LOCAL);
    // The last argument is true where the editor sits in a BaseDialog and false where it stands
    // alone; keep the two together in new tests.
    editor->SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, true);
    TypeTitle(editor, QStringLiteral("对话框里的新品"));
    Field(editor, 3)->setText(QStringLiteral("5"));
    QVERIFY(WriteDescription(editor, QStringLiteral("<p>描述</p>")));
    // exec() blocks until the dialog ends, so the save is queued first and runs in the dialog's
    // own event loop.
    QTimer::singleShot(0, editor, &WareEditerWidget::OnSave);
    // The successful save itself accepts the dialog. Without that, exec() would not return.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(editor->IsSaved());
    QCOMPARE(editor->GetWareEntity()->GetTitle(), QStringLiteral("对话框里的新品"));
    QCOMPARE(StoredTitle(editor->GetClientId()), QStringLiteral("对话框里的新品"));
}

void tst_WareEditerWidget::modelOneMerchantSeesNoStock()
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    // Has to be set before the editor is built and loaded, as the form follows the user's model.
    info.model = 1;
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
    StoreItem(WareDataEntity::WARE_LOCAL);
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    QVERIFY(!Field(&editor, 3)->isVisibleTo(&editor));
    // The stored stock is 12, so an empty field shows that the value is held back and not merely
    // hidden.
    QVERIFY(Field(&editor, 3)->text().isEmpty());
    TypeTitle(&editor, QStringLiteral("无库存"));
    editor.OnSave();
    // Saving for such a merchant replaces the stored 12 with -1.
    QCOMPARE(m_env.Scalar("Ware", QStringLiteral("select stock_num from ware_data")).toInt(), -1);
}

void tst_WareEditerWidget::editingIsSwitchedOffAndOn()
{
    WareEditerWidget editor;
    editor.SetWare(QString(), WareEditerWidget::NEW_WARE, false);
    // Switches off the fields and the save button together. The preview button has a switch of its
    // own, tested below.
    editor.SetEditEnabled(false);
    QVERIFY(!Field(&editor, 0)->isEnabled());
    QVERIFY(!Button(&editor, "saveBtn")->isEnabled());
    editor.SetEditEnabled(true);
    QVERIFY(Field(&editor, 0)->isEnabled());
    editor.SetPreviewEnabled(false);
    QVERIFY(!Button(&editor, "previewBtn")->isEnabled());
    editor.SetPreviewEnabled(true);
    QVERIFY(Button(&editor, "previewBtn")->isEnabled());
}

void tst_WareEditerWidget::descriptionTabTakesTheKeyboard()
{
    WareEditerWidget editor;
    editor.SetWare(QString(), WareEditerWidget::NEW_WARE, false);
    editor.show();
    // A widget takes the keyboard focus only in a window that is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto *tabs = editor.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    const QStringList titles{QStringLiteral("基本信息"), QStringLiteral("销售属性"), QStringLiteral("主图管理"),
                             QStringLiteral("商品描述")};
    for (int tab = 0; tab < titles.size(); ++tab)
        QCOMPARE(tabs->tabText(tab), titles.at(tab));
    tabs->setCurrentIndex(3);
    // Changing the tab must hand the focus to the web view without a click. The focus may arrive a
    // little later, so it is polled for.
    QTRY_VERIFY(editor.findChild<QWebView *>()->hasFocus());
}

// A description that asks to be replaced by a local file: the editor keeps
// it while a plain web view follows, and what a typed character and a save
// store is the description, never the file.
void tst_WareEditerWidget::refreshingDescriptionStaysInTheEditor()
{
    // Supplies the local file and the address that the description points to; IsValid confirms
    // that it is ready before anything depends on it.
    const DescriptionLure lure;
    QVERIFY(lure.IsValid());
    const QString desc = lure.Markup(QStringLiteral("<p>柔软的描述</p><meta http-equiv=\"refresh\" content=\"0;url=%1\">"));
    StoreItem(WareDataEntity::WARE_LOCAL);
    // Written straight to the stored item, so the editor meets the markup as it would meet any
    // loaded description.
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SetDesc(QString::fromLatin1(kStoredId), desc));
    WareEditerWidget editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto *view = editor.findChild<QWebView *>();
    QSignalSpy loaded(view, &QWebView::loadFinished);
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    QVERIFY(loaded.count() || loaded.wait());

    // The counter-check: a plain view does follow this markup. Without it, the next check could
    // pass merely because the refresh never works.
    QVERIFY(lure.PlainViewFollows(desc));
    const QString page = view->page()->mainFrame()->toHtml();
    QVERIFY2(page.contains(QStringLiteral("柔软的描述")) && !DescriptionLure::Shows(view->page()->mainFrame()),
             qPrintable(page));
    // Opening the item must neither count as an edit nor rewrite the stored description.
    QVERIFY(!editor.IsModified());
    QCOMPARE(m_env.Scalar("Ware", QStringLiteral("select desc from ware_data")).toString(), desc);

    auto *tabs = editor.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    tabs->setCurrentIndex(3);
    // Puts the cursor into the page, so that the key reaches the text and the editor has a real
    // change to save.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::keyClick(view, Qt::Key_X);
    QVERIFY(editor.IsModified());
    editor.OnSave();
    const QString stored = m_env.Scalar("Ware", QStringLiteral("select desc from ware_data")).toString();
    QVERIFY2(stored.contains(QStringLiteral("柔软的描述")) && !stored.contains(QStringLiteral("SECRET")),
             qPrintable(stored));
}

void tst_WareEditerWidget::StorePicture(const QString &name, qint16 state, WareDataEntity &ware)
{
    // A picture with state 1 is marked deleted and gets no file; for other states the file must
    // exist to be copied.
    if (state != 1) {
        QFile picture(m_env.ImagesDir() + name);
        QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write("picture") > 0);
    }
    Zentrova::ware::entity::WareImgEntityPtr image(new Zentrova::ware::entity::WareImgEntity);
    image->SetName(name);
    image->SetImgUrl(name);
    image->SetState(state);
    // Pictures are kept in lists by number, and these go under 0. The index operator makes the
    // list when it is first used.
    ware.ImageMap()[0].append(image);
}

// A copy's pictures become new ones of its own: named for the copy, their
// source files to be copied from, the ones marked deleted left behind.
void tst_WareEditerWidget::copyPreparesItsPictures()
{
    WareDataEntity source(QString::fromLatin1(kStoredId));
    source.SetWareStatus(WareDataEntity::WARE_LOCAL);
    source.SetDesc(QStringLiteral("<p>有图</p>"));
    source.SetTitle(QStringLiteral("有图"));
    MakeComplete(source);
    source.SetStockNum(2);
    StorePicture(QStringLiteral("a.jpg"), 2, source);
    // State 1 marks it deleted, so the copy should come out with a.jpg alone.
    StorePicture(QStringLiteral("b.jpg"), 1, source);
    source.SetClientId(source.GetClientId());
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&source));
    // An item without pictures, to show that a copy marks the pictures page changed only when
    // there is something to copy.
    WareDataEntity plain(QStringLiteral("{plain}"));
    plain.SetWareStatus(WareDataEntity::WARE_LOCAL);
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&plain));

    WareEditerWidget editor;
    auto *imagesPage = editor.findChild<Zentrova::ware::WareImgsPage *>();
    QVERIFY(editor.SetWare(QStringLiteral("{plain}"), WareEditerWidget::COPY_WARE, false));
    QVERIFY(!imagesPage->IsModified());
    QVERIFY(editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::COPY_WARE, false));
    QVERIFY(imagesPage->IsModified());
    QCOMPARE(Button(&editor, "saveBtn")->text(), QStringLiteral("保存本地仓库"));
    const QList<Zentrova::ware::entity::WareImgEntityPtr> images = editor.GetWareEntity()->ImageMap().value(0);
    QCOMPARE(images.size(), 1);
    // State 3 is a picture that still has to be copied from the path in its url. After the save it
    // is 2, and the url is the new name.
    QCOMPARE(int(images.first()->GetState()), 3);
    QCOMPARE(images.first()->GetImgUrl(), m_env.ImagesDir() + QStringLiteral("a.jpg"));
    QVERIFY(images.first()->GetName() != QStringLiteral("a.jpg") && images.first()->GetName().endsWith(".jpg"));
    // The picture must belong to the copy; with the source's id it would be stored under the wrong
    // item.
    QCOMPARE(images.first()->GetClientId(), editor.GetClientId());

    editor.OnSave();
    QVERIFY(editor.IsSaved());
    QVERIFY(QFile::exists(m_env.ImagesDir() + images.first()->GetName()));
    // The file is copied, not moved, so the source keeps its own.
    QVERIFY(QFile::exists(m_env.ImagesDir() + QStringLiteral("a.jpg")));
    const QString rows = QStringLiteral("select name||'/'||img_url||'/'||state from ware_image where client_id='%1'");
    // The query joins name, url and state with slashes, so a copy named n.jpg reads n.jpg/n.jpg/2.
    QCOMPARE(m_env.Scalar("Ware", rows.arg(editor.GetClientId())).toString(),
             images.first()->GetName() + '/' + images.first()->GetName() + QStringLiteral("/2"));
}

// Two pages refuse: both messages listed in page order under the prompt, the
// later page's tab current, and the item stored all the same.
void tst_WareEditerWidget::refusingPagesAreListedAndTheItemStoredAnyway()
{
    WareDataEntity source(QString::fromLatin1(kStoredId));
    source.SetWareStatus(WareDataEntity::WARE_LOCAL);
    source.SetDesc(QStringLiteral("<p>源</p>"));
    source.SetTitle(QStringLiteral("源"));
    MakeComplete(source);
    source.SetStockNum(2);
    // No file of this name is ever written, so copying the main picture must fail on the basic
    // page.
    source.SetLogo(QStringLiteral("gone.png"));
    StorePicture(QStringLiteral("gone.jpg"), 2, source);
    source.SetClientId(source.GetClientId());
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&source));
    // The file was needed to set up the picture. With it gone, the pictures page has nothing to
    // copy and refuses as the second page.
    QVERIFY(QFile::remove(m_env.ImagesDir() + QStringLiteral("gone.jpg")));

    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::COPY_WARE, false);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    editor.OnSave();
    QCOMPARE(answers.Pending(), 0);
    const QString seen = answers.Seen().first();
    QVERIFY2(seen.contains(QStringLiteral("1. 商品主图保存失败，请检查路径是否正确！\n2. 部分图片保存失败")),
             qPrintable(seen));
    QVERIFY(seen.contains(QStringLiteral("凡是带有<font color=#ff0000>*</font>的内容都正确填写。")));
    // Index 2 is 主图管理. The basic page has refused too, but the last refusing page wins.
    QCOMPARE(editor.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 2);
    QVERIFY(editor.IsSaved());
    const QString count = QStringLiteral("select count(*) from ware_data where client_id='%1'");
    QCOMPARE(StoredCount(m_env, count.arg(editor.GetClientId())), 1);
}

void tst_WareEditerWidget::silentRefusalStoresWithoutABoxAndKeepsTheDialogOpen()
{
    StoreItem(WareDataEntity::WARE_LOCAL);
    Zentrova::core::ui::BaseDialog<PagedEditor> dialog;
    PagedEditor *editor = dialog.Content();
    // Replaces one page before the item is loaded. Its empty message makes it refuse without
    // adding to the list.
    editor->SetPage(WareEditerWidget::SkuTab, new RefusingPage(QString()), QStringLiteral("销售属性"));
    editor->SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TypeTitle(editor, QStringLiteral("静默"));
    ModalAnswers answers;
    // An answer that should stay unused: Pending is still 1 after the save, which proves that no
    // box opened.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    editor->OnSave();
    QCOMPARE(answers.Pending(), 1);
    QVERIFY(editor->IsSaved());
    QCOMPARE(StoredTitle(QString::fromLatin1(kStoredId)), QStringLiteral("静默"));
    // The item is stored, yet the refusal keeps the dialog from being accepted, unlike in
    // dialogClosesAfterASave.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
}

// The database refuses the item's pictures: the item, its SKUs and its
// pictures stay as they were stored, the dialog stays open and the input
// pending, so that closing asks and a yes stores it.
void tst_WareEditerWidget::storeRefusedByTheDatabaseChangesNoRow()
{
    WareDataEntity ware(QString::fromLatin1(kStoredId));
    ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
    ware.SetTitle(QStringLiteral("原标题"));
    MakeComplete(ware);
    ware.SetStockNum(3);
    ware.SetDesc(QStringLiteral("<p>原描述</p>"));
    Zentrova::ware::entity::WareSkuEntityPtr sku(new Zentrova::ware::entity::WareSkuEntity);
    sku->SetAttributes(QStringLiteral("1000:2000"));
    sku->SetStockNum(4);
    sku->SetQxPrice(1999);
    ware.SkuList().append(sku);
    StorePicture(QStringLiteral("kept.jpg"), 2, ware);
    ware.SetClientId(ware.GetClientId());
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&ware));
    // Puts the contents of three tables into one string, parts divided by |, so one comparison
    // covers them all. Here it begins with title and description, then the SKU as 1000:2000:4 and
    // the picture as kept.jpg:2.
    const QString rows = QStringLiteral(
        "select (select group_concat(title||desc) from ware_data)||'|'||(select group_concat(attributes||':'||"
        "stock_num) from ware_sku)||'|'||(select group_concat(name||':'||state) from ware_image)");
    const QString before = m_env.Scalar("Ware", rows).toString();
    // Blocks only the pictures, so the statements for the item itself can succeed and have to be
    // undone when the pictures fail.
    QVERIFY(m_env.ExecStatement("Ware", QStringLiteral("CREATE TRIGGER refuse_images BEFORE INSERT ON ware_image "
                                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));

    Zentrova::core::ui::BaseDialog<WareEditerWidget> dialog;
    WareEditerWidget *editor = dialog.Content();
    editor->SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy statuses(editor, &WareEditerWidget::WareStatusChanged);
    TypeTitle(editor, QStringLiteral("新标题"));
    QVERIFY(WriteDescription(editor, QStringLiteral("<p>新描述</p>")));
    // Changed in the editor's own entity, so that a SKU row written before the failure would show
    // as 9 instead of 4.
    editor->GetWareEntity()->SkuList().first()->SetStockNum(9);
    editor->OnSave();
    QCOMPARE(m_env.Scalar("Ware", rows).toString(), before);
    QCOMPARE(statuses.last().at(0).toString(), QStringLiteral("保存失败 "));
    QCOMPARE(statuses.last().at(1).toInt(), 0);
    QVERIFY(!editor->IsSaved());
    // The failed save leaves the edit pending and the button on, so the user can try again without
    // typing anything anew.
    QVERIFY(editor->IsModified());
    QVERIFY(Button(editor, "saveBtn")->isEnabled());
    QVERIFY(dialog.isVisible());
    QCOMPARE(Field(editor, 0)->text(), QStringLiteral("新标题"));

    QVERIFY(m_env.ExecStatement("Ware", QStringLiteral("DROP TRIGGER refuse_images")));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    // With the trigger gone the same input is stored. True means that the question was settled, so
    // a close could go ahead.
    QVERIFY(editor->PromptSaveIfModified());
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('|').contains(QStringLiteral("提示：商品有修改是否保存？")));
    QVERIFY(editor->IsSaved());
    QCOMPARE(StoredTitle(QString::fromLatin1(kStoredId)), QStringLiteral("新标题"));
}

void tst_WareEditerWidget::pagesStatementsShareTheSaveTransaction_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refuseStore");
    QTest::addColumn<int>("kept");
    // The last column is the number of rows expected in each table: 1 when the whole save holds, 0
    // when any part of it fails.
    QTest::newRow("stored") << QStringLiteral("春季") << false << 1;
    QTest::newRow("name of blanks") << QStringLiteral("  ") << false << 0;
    QTest::newRow("store refused") << QStringLiteral("春季") << true << 0;
}

// What a page stores while the window saves is committed with the item or
// rolled back with it.
void tst_WareEditerWidget::pagesStatementsShareTheSaveTransaction()
{
    QFETCH(QString, name);
    QFETCH(bool, refuseStore);
    QFETCH(int, kept);
    if (refuseStore)
        QVERIFY(m_env.ExecStatement("Ware", QStringLiteral("CREATE TRIGGER refuse_item BEFORE INSERT ON ware_data "
                                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    PagedEditor editor;
    // The page writes a row of its own in the middle of the save and then refuses silently, which
    // does not prevent the store. Whether its row remains depends only on the item's fate.
    editor.SetPage(WareEditerWidget::SkuTab, new RefusingPage(QString(), [] {
        WareDBMgr::Instance()->GetWareDb()->ExecSql(
            QStringLiteral("insert into ware_image(client_id, name) values(?, ?)"),
            {QStringLiteral("{page}"), QStringLiteral("page.jpg")});
    }), QStringLiteral("销售属性"));
    editor.SetWare(QString(), WareEditerWidget::NEW_TEMPLATE, false);
    QVERIFY(WriteDescription(&editor, QStringLiteral("<p>模板</p>")));
    Field(&editor, 3)->setText(QStringLiteral("5"));
    TemplateName(&editor)->setText(name);
    // The basic page's list of what the template lacks, then the name's box.
    ModalAnswers answers;
    // The second answer is for the name's box and is used only when the name is blank. In the
    // other rows it stays pending, even when the database refuses.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then(ModalAnswers::Click(QMessageBox::Ok));
    editor.OnSave();
    QCOMPARE(answers.Pending(), name.trimmed().isEmpty() ? 0 : 1);
    // The page's row and the item's row are counted separately, but must both be there or both be
    // absent.
    QCOMPARE(StoredCount(m_env, QStringLiteral("select count(*) from ware_image where client_id='{page}'")), kept);
    QCOMPARE(StoredCount(m_env, QStringLiteral("select count(*) from ware_data")), kept);
}

// The database binds its values: a quote in a typed attribute stays one quote.
void tst_WareEditerWidget::typedAttributeTextsKeepTheirQuotes()
{
    StoreItem(WareDataEntity::WARE_LOCAL);
    const QString typed = QStringLiteral("it's|\"q\"''");
    // This statement is plain text, so each single quote is doubled for SQL. A copy of the string
    // is changed, because replace works in place and typed is compared later.
    QVERIFY(m_env.ExecStatement("Ware", QStringLiteral("update ware_data set input_pids='12|13', input_strs='%1'")
                                            .arg(QString(typed).replace('\'', QStringLiteral("''")))));
    WareEditerWidget editor;
    // Two rounds of loading and saving, so that a quote doubled once by each save would be seen to
    // grow.
    for (const char *title : {"第一次", "第二次"}) {
        editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
        TypeTitle(&editor, QString::fromUtf8(title));
        editor.OnSave();
        QVERIFY(editor.IsSaved());
    }
    QCOMPARE(m_env.Scalar("Ware", QStringLiteral("select input_strs from ware_data")).toString(), typed);
}

void tst_WareEditerWidget::emptyDescriptionIsListedAndTheStoredOneKept()
{
    StoreItem(WareDataEntity::WARE_LOCAL);
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    // The stored item has a description; only the editor's is emptied, so the two can be told
    // apart afterwards.
    QVERIFY(WriteDescription(&editor, QString()));
    TypeTitle(&editor, QStringLiteral("无描述"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    editor.OnSave();
    QCOMPARE(answers.Pending(), 0);
    // It is number 1 in the list, so the otherwise complete item gives no earlier complaint.
    QVERIFY2(answers.Seen().first().contains(QStringLiteral("1. 商品描述不能为空！")), qPrintable(answers.Seen().first()));
    QVERIFY(editor.IsSaved());
    QCOMPARE(StoredTitle(QString::fromLatin1(kStoredId)), QStringLiteral("无描述"));
    // The new title is stored while the old description stays: an empty one is reported but does
    // not overwrite.
    QCOMPARE(m_env.Scalar("Ware", QStringLiteral("select desc from ware_data")).toString(), QStringLiteral("<p>柔软</p>"));
}

void tst_WareEditerWidget::longDescriptionIsCut()
{
    StoreItem(WareDataEntity::WARE_LOCAL);
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    // One character over the limit of 30000. No answer is queued, because the text is cut without
    // asking.
    QVERIFY(WriteDescription(&editor, QString(30001, QLatin1Char('a'))));
    editor.OnSave();
    QCOMPARE(m_env.Scalar("Ware", QStringLiteral("select desc from ware_data")).toString(),
             QString(30000, QLatin1Char('a')));
}

void tst_WareEditerWidget::blanksOrMarkupCountAsDescription_data()
{
    QTest::addColumn<QString>("html");
    // Neither row holds visible text, yet both count as filled in; only a truly empty description
    // is refused.
    QTest::newRow("blanks") << QStringLiteral("&nbsp; &nbsp;");
    QTest::newRow("markup") << QStringLiteral("<p></p>");
}

void tst_WareEditerWidget::blanksOrMarkupCountAsDescription()
{
    QFETCH(QString, html);
    StoreItem(WareDataEntity::WARE_LOCAL);
    WareEditerWidget editor;
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    QVERIFY(WriteDescription(&editor, html));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    editor.OnSave();
    // The queued answer is left over, so no complaint was shown, and the markup is stored exactly
    // as written.
    QCOMPARE(answers.Pending(), 1);
    QCOMPARE(m_env.Scalar("Ware", QStringLiteral("select desc from ware_data")).toString(), html);
}

// The editor still shows the first item's description while it loads the
// second's: a save then keeps the second item's own.
void tst_WareEditerWidget::quickSaveAfterSwitchingKeepsThatItemsDescription()
{
    StoreItem(WareDataEntity::WARE_LOCAL);
    WareDataEntity second(QStringLiteral("{second}"));
    second.SetWareStatus(WareDataEntity::WARE_LOCAL);
    second.SetDesc(QStringLiteral("<p>第二件</p>"));
    MakeComplete(second);
    second.SetStockNum(1);
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&second));
    WareEditerWidget editor;
    QSignalSpy loaded(editor.findChild<QWebView *>(), &QWebView::loadFinished);
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    // The first item must be fully loaded, so that the web view really holds its description when
    // the switch comes.
    QVERIFY(loaded.count() || loaded.wait());
    // There is no wait after this call on purpose: the save below has to happen before the second
    // description has loaded.
    editor.SetWare(QStringLiteral("{second}"), WareEditerWidget::EDIT_WARE, false);
    TypeTitle(&editor, QStringLiteral("快存"));
    editor.OnSave();
    QVERIFY(editor.IsSaved());
    // Neither the first item's text nor an empty page may end up in this row.
    QCOMPARE(m_env.Scalar("Ware", QStringLiteral("select desc from ware_data where client_id='{second}'")).toString(),
             QStringLiteral("<p>第二件</p>"));
}

void tst_WareEditerWidget::previewOpensUnlessAPageNamesAProblem_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("description refuses without message") << QString();
    QTest::newRow("description names a problem") << QStringLiteral("描述有问题");
}

void tst_WareEditerWidget::previewOpensUnlessAPageNamesAProblem()
{
    QFETCH(QString, message);
    StoreItem(WareDataEntity::WARE_LOCAL);
    PagedEditor editor;
    // The description page is the last one, so its answer alone decides whether the preview opens.
    editor.SetPage(WareEditerWidget::DescriptionTab, new RefusingPage(message), QStringLiteral("商品描述"));
    editor.SetWare(QString::fromLatin1(kStoredId), WareEditerWidget::EDIT_WARE, false);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    editor.onPreview();
    PreviewWidget *preview = nullptr;
    // The preview is a window of its own and not found among the editor's children, so the first
    // one among the top-level windows is taken.
    for (QWidget *window : QApplication::topLevelWidgets())
        preview = preview ? preview : qobject_cast<PreviewWidget *>(window);
    // Exactly one of two things happens: a named problem uses up the answer and prevents the
    // preview, or a silent refusal leaves the answer and the preview opens.
    QCOMPARE(answers.Pending(), message.isEmpty() ? 1 : 0);
    QCOMPARE(preview != nullptr, message.isEmpty());
    // The refusing page comes to the front in both rows, even when the preview opens over it.
    QCOMPARE(editor.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 3);
    if (!preview) {
        QVERIFY(answers.Seen().first().contains(QStringLiteral("1. 描述有问题")));
        return;
    }
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->windowModality(), Qt::ApplicationModal);
    // The pointer turns null when the widget is deleted, so it shows that closing the preview also
    // destroys it. Deletion may wait for the event loop, hence the polling.
    QPointer<PreviewWidget> alive(preview);
    preview->close();
    QTRY_VERIFY(!alive);
}

QTEST_MAIN(tst_WareEditerWidget)
#include "tst_WareEditerWidget.moc"
