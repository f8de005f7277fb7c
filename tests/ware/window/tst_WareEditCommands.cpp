/*
 * Works a whole goods window through its buttons, menus and double clicks and checks what the
 * commands leave in the database, the list, the tree counts and the editor. The commands open
 * modal dialogs that block the calling line, so a test first queues answers in ModalAnswers, in
 * the order the dialogs will ask, then triggers the command and checks how many are pending. The
 * helper functions build these answers, and saving a new item takes five in a row. init gives each
 * test a new user with freshly written goods and clears the shared template list and the recorded
 * service calls.
 */
#include "WarePlugin/download/CategorySync.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/widgets/SettingsFrame.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "ware/WareRequestEnv.h"
#include "ware/WareWindowProbe.h"
#include "common/core/ui/FramelessDialogBase.h"
#include "common/utils/HubnestHelp.h"
#include "support/CategoryFixture.h"
#include "support/GoodsFixture.h"
#include "support/LogCapture.h"
#include "support/DescriptionInput.h"
#include "support/ModalAnswers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::test::GoodsFixture;
using Zentrova::test::LogCapture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareRequestEnv;
using Window = Zentrova::test::WareWindowProbe;

namespace {

// Eleven of them are templates.
const int kGoods = 143;
const QByteArray kStatisticsMethod("zentrova.log.statistics");

// Returns the list itself and not a copy: the clearing in init and the entry one test appends
// change what the new-goods menu works from. It belongs to a singleton, so it outlives a Window.
QList<QPair<QString, QString>> &Templates()
{
    return Zentrova::utils::HubnestHelp::Instance()->GetTemplateInfo();
}

// Computes the ids from the fixture and not from the database, so the result holds for a test only
// as long as the goods of that class are still as init wrote them.
QStringList FixtureIds(int classType)
{
    QStringList ids;
    for (int i = 0; i < kGoods; ++i) {
        const WARE_LIST_STRUCT ware = GoodsFixture::Ware(i);
        if (WareClassStatuses().Contains(classType, ware.ware_status))
            ids << ware.client_id;
    }
    return ids;
}

QString Today()
{
    return Zentrova::utils::HubnestHelp::Instance()->GetServerTime().toString("yyyy-MM-dd hh:mm:ss");
}

// A separator becomes "-", so one comparison covers the entries, their order and the dividing
// lines.
QStringList Texts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Types the title and a description into the editor of the dialog and saves;
// the dialog closes then.
ModalAnswers::Answer SaveEditorWithTitle(const QString &title)
{
    // The title is copied into the answer because the answer runs later, when the dialog is open.
    // It returns false if the dialog holds no editor or the description cannot be written, and in
    // both cases nothing is saved.
    return [title](QDialog *dialog) {
        auto *editor = dialog->findChild<WareEditerWidget *>();
        if (!editor)
            return false;
        auto *edit = editor->findChild<QLineEdit *>("m_ptitleEdit");
        edit->clear();
        // Typed key by key instead of set, so the field treats it as a user's input.
        QTest::keyClicks(edit, title);
        // A new item needs its stock before it is stored.
        auto *stock = editor->findChild<QLineEdit *>("m_pstockNumEdit");
        // An item that already has stock keeps it; an empty field gets 5.
        if (stock->text().isEmpty())
            stock->setText("5");
        if (!Zentrova::test::WriteDescription(editor, "<p>描述</p>"))
            return false;
        editor->findChild<QPushButton *>("saveBtn")->click();
        return true;
    };
}

// Fills what the basic page requires of an item and it lacks, besides its
// title and category, then opens the category picker.
ModalAnswers::Answer FillBasisAndPickCategory()
{
    return [](QDialog *dialog) {
        auto *editor = dialog->findChild<WareEditerWidget *>();
        if (!editor)
            return false;
        const QList<QPair<const char *, const char *>> values{{"m_pQXPriceEdit", "19.99"}, {"m_pmarketPriceEdit", "199.30"},
                                                              {"m_pweightEdit", "0.5"},    {"m_plengthEdit", "300"},
                                                              {"m_pwideEdit", "200"},      {"m_phighEdit", "100"}};
        // Only empty fields are filled, so an edited item or a copy of a template keeps the
        // prices, weight and sizes it came with.
        for (const auto &value : values) {
            auto *edit = editor->findChild<QLineEdit *>(value.first);
            if (edit->text().isEmpty())
                edit->setText(value.second);
        }
        // The click is put off to the next turn of the event loop. It opens another modal dialog,
        // and a direct click would hold this answer until the picker had closed, so the picker
        // would have to be answered while this answer is still running.
        QTimer::singleShot(0, editor->findChild<QPushButton *>("m_pQXCategoryBtn"), &QPushButton::click);
        return true;
    };
}

// Opens the main picture's picker in the editor of the dialog.
ModalAnswers::Answer PickMainPicture()
{
    return [](QDialog *dialog) {
        auto *editor = dialog->findChild<WareEditerWidget *>();
        if (!editor)
            return false;
        // Put off for the same reason as the click on the category button: the picker it opens is
        // the business of the next answer in the queue.
        QTimer::singleShot(0, editor->findChild<QPushButton *>("m_pImgSelectBtn"), &QPushButton::click);
        return true;
    };
}

// Gives the checked goods the one shop category in the batch-edit window,
// saves and closes it.
ModalAnswers::Answer SaveShopCategory(const QString &name)
{
    return [name](QDialog *dialog) {
        auto *tree = dialog->findChild<QTreeWidget *>("treeWidget");
        if (!tree)
            return false;
        // Takes the first item with exactly this name at any depth, so the name has to exist among
        // the shop categories the tree shows.
        tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).first()->setCheckState(0, Qt::Checked);
        dialog->findChild<QPushButton *>("SaveBtn")->click();
        // Cancel after Save ends the window, and the test that uses this counts on the saved
        // change surviving it.
        dialog->findChild<QPushButton *>("CancelBtn")->click();
        return true;
    };
}

// The goods the batch-edit window offers, closing it unchanged.
ModalAnswers::Answer OfferedGoods(QStringList &titles)
{
    // Writes through the reference, so the caller's list has to live until the command has
    // returned. Titles are appended, so a list used twice would hold both sets.
    return [&titles](QDialog *dialog) {
        auto *table = dialog->findChild<QTableWidget *>();
        if (!table)
            return false;
        for (int row = 0; row < table->rowCount(); ++row)
            titles << table->item(row, 1)->text();
        dialog->reject();
        return true;
    };
}

// Reads the delete summary and closes it.
ModalAnswers::Answer DeleteSummary(QString &text)
{
    // Finds the summary by its text, so it does not depend on the label's object name. A dialog
    // without such a label is left as it is and gets false.
    return [&text](QDialog *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->text().contains("共完成")) {
                text = label->text();
                dialog->reject();
                return true;
            }
        }
        return false;
    };
}

} // namespace

class tst_WareEditCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void newGoodsMenuShowsTenTemplatesAtMost_data();
    void newGoodsMenuShowsTenTemplatesAtMost();
    void newItemJoinsItsClass_data();
    void newItemJoinsItsClass();
    void savedTemplateLeadsAListOfOneToTen_data();
    void savedTemplateLeadsAListOfOneToTen();
    void templateEntryOpensACopy_data();
    void templateEntryOpensACopy();
    void templateEntryWithoutClientIdIsLogged();
    void doubleClickEditsOutsideTheRecycleBin_data();
    void doubleClickEditsOutsideTheRecycleBin();
    void batchEditMenuFollowsTheMerchantModel_data();
    void batchEditMenuFollowsTheMerchantModel();
    void batchEditWithoutCheckedGoodsAsksForThem();
    void savedBatchEditShowsInTheListAndTheEditor();
    void movedGoodsLeaveTheListAndTheCheckedSet();
    void advancedSearchListsWhatItFound_data();
    void advancedSearchListsWhatItFound();
    void settingsDialogIsKeptForReuse();

private:
    QList<int> CountedOperations();
    void ChooseCategoryAndPicture(ModalAnswers &answers) const;
    QString StoredId(const QString &title);

    // Declared before the environment, so it is built before it and destroyed after it.
    LogCapture m_log;
    WareRequestEnv m_env;
    QTemporaryDir m_pictures;
    // Lies inside m_pictures, whose directory goes away with the test object. Set once in
    // initTestCase and only read afterwards.
    QString m_mainPicture;
};

void tst_WareEditCommands::initTestCase()
{
    entity::RegisterWareMetaTypes();
    QVERIFY(m_log.IsValid());
    QVERIFY(m_env.Start());
    QVERIFY(database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    m_env.Network().ServiceServer().On(kStatisticsMethod, Zentrova::test::FakeApiReply::Json("{}"));
    m_mainPicture = m_pictures.filePath("主图.png");
    // Written to disk because the file picker is answered with a path, not with an image.
    QImage picture(800, 800, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(m_mainPicture));
}

// After the basic page's category picker: 衬衫, then an 800 × 800 main picture.
void tst_WareEditCommands::ChooseCategoryAndPicture(ModalAnswers &answers) const
{
    // Supplies the three middle answers of five. The caller queues one before them that ends in
    // FillBasisAndPickCategory, which opens the category picker, and SaveEditorWithTitle after
    // them. In another order an answer would meet the wrong dialog.
    answers.Then(ModalAnswers::ChooseTreeItem("衬衫")).Then(PickMainPicture()).Then(ModalAnswers::ChooseFile(m_mainPicture));
}

void tst_WareEditCommands::init()
{
    // Has to come before the goods are written, which would otherwise join what the previous test
    // left behind. The seller categories are reloaded after that, so the loader does not keep the
    // previous user's.
    m_env.Db().UseNewUser();
    QVERIFY(GoodsFixture::Write(kGoods));
    CatsLoader::Instance()->ReloadSellerCats();
    // Undoes the merchant model 1 that the batch-edit menu test sets.
    WareRequestEnv::SetUser(0);
    // The categories count as updated today, so windows do not update them on their own.
    QVERIFY(CategorySync::WriteCategoryUpdateTime(Today()));
    // The singleton would otherwise carry the templates of the previous test into this one.
    Templates().clear();
    m_env.Network().ServiceServer().ClearCalls();
    // The marketplace category a new item is given.
    QVERIFY(Zentrova::test::CategoryFixture::WriteVenderCats({{1315, 0, 1, "服饰内衣", 1},
                                                              {1342, 1315, 2, "男装", 1},
                                                              {1355, 1342, 3, "衬衫", 0}}));
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
}

QList<int> tst_WareEditCommands::CountedOperations()
{
    QList<int> operations;
    // One call can carry several items, so the operation ids of the recorded calls are flattened
    // into one list. Reports can arrive after the command has returned, hence callers poll this
    // with QTRY_VERIFY.
    for (const Zentrova::test::FakeApiCall &call : m_env.Network().ServiceServer().CallsOf(kStatisticsMethod)) {
        for (const QVariant &item : call.ParamJsonObject().value("logStatistics").toList())
            operations << item.toMap().value("operationId").toInt();
    }
    return operations;
}

QString tst_WareEditCommands::StoredId(const QString &title)
{
    // No match gives an empty string. The tests use this both ways: to see that a save was stored
    // and, for the recycle bin, that none took place.
    return m_env.Db().Scalar("Ware", "SELECT client_id FROM ware_data WHERE title='" + title + "'").toString();
}

void tst_WareEditCommands::newGoodsMenuShowsTenTemplatesAtMost_data()
{
    QTest::addColumn<int>("kept");
    // The limit is tried on both sides: ten templates still fit, and the eleventh brings in 更多模板.
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
    QTest::newRow("ten") << 10;
    QTest::newRow("eleven") << 11;
}

// The menu is made again on each showing; "更多模板" lists the templates.
void tst_WareEditCommands::newGoodsMenuShowsTenTemplatesAtMost()
{
    QFETCH(int, kept);
    // Keeps the first templates by client id and deletes the others, so 3 leaves three of the
    // fixture's eleven. It runs before the window is built, which therefore starts from the
    // reduced table.
    QVERIFY(m_env.Db().Exec("Ware", QStringLiteral("DELETE FROM ware_data WHERE ware_status=2013 AND client_id NOT IN "
                                                   "(SELECT client_id FROM ware_data WHERE ware_status=2013 "
                                                   "ORDER BY client_id LIMIT %1)")
                                        .arg(kept)));
    Window window;
    QVERIFY(window.Button("新建新品")->isEnabled());
    QMenu *menu = window.ShownMenu("新建新品");
    const int shown = qMin(kept, 10);
    const QStringList texts = Texts(menu);
    QCOMPARE(texts.mid(0, 3), QStringList({"新建新品", "新建模板", "-"}));
    // With 11 kept this is 3 + 10 + 2 = 15 entries, the last of them 更多模板. With 3 kept it is 6,
    // and with none just the 3 fixed ones.
    QCOMPARE(texts.size(), 3 + shown + (kept > 10 ? 2 : 0));
    const QStringList templates = FixtureIds(WARE_CLASS_TEMPLATE);
    // A template entry carries the template's client id as its data, which is what its command
    // later works with.
    for (int i = 3; i < 3 + shown; ++i)
        QVERIFY(templates.contains(menu->actions().at(i)->data().toString()));
    QCOMPARE(texts.last() == QString("更多模板"), kept > 10);
    // A second showing must give the same entries, not append them to the old ones.
    QCOMPARE(Texts(window.ShownMenu("新建新品")), texts);
    if (kept <= 10)
        return;
    Window::Entry(menu, "更多模板")->trigger();
    QCOMPARE(window.Tree()->GetCurrentClassType(), int(WARE_CLASS_TEMPLATE));
}

void tst_WareEditCommands::newItemJoinsItsClass_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("asTemplate");
    QTest::addColumn<int>("newClass");
    QTest::newRow("new goods in the local store") << int(WARE_CLASS_LOCAL) << false << int(WARE_CLASS_LOCAL);
    QTest::newRow("new goods while templates show") << int(WARE_CLASS_TEMPLATE) << false << int(WARE_CLASS_LOCAL);
    QTest::newRow("new template among templates") << int(WARE_CLASS_TEMPLATE) << true << int(WARE_CLASS_TEMPLATE);
    QTest::newRow("new template while the store shows") << int(WARE_CLASS_LOCAL) << true << int(WARE_CLASS_TEMPLATE);
}

// Inside the shown class the item comes first in the list; outside it the
// tree switches to its class and selects it there. Either way it is counted,
// and so is the command at the service server.
void tst_WareEditCommands::newItemJoinsItsClass()
{
    QFETCH(int, shown);
    QFETCH(bool, asTemplate);
    QFETCH(int, newClass);
    Window window;
    // The tree's counts may be filled in after the window is built, so the test waits for the
    // right number before it serves as the base for count + 1.
    QTRY_COMPARE(window.Count(newClass), FixtureIds(newClass).size());
    window.Select(shown);
    const int count = window.Count(newClass);
    // Taken after the selection, because the number of rows depends on the class shown.
    const int listed = window.Model()->rowCount();
    ModalAnswers answers;
    // Five answers serve one command: fill the basic page, choose 衬衫, open the picture picker,
    // choose the file, save. The editor dialog is answered three times, with the two pickers in
    // between.
    answers.Then(FillBasisAndPickCategory());
    ChooseCategoryAndPicture(answers);
    answers.Then(SaveEditorWithTitle("NewItemA"));
    if (asTemplate)
        Window::Entry(window.ShownMenu("新建新品"), "新建模板")->trigger();
    else
        window.Button("新建新品")->click();
    QCOMPARE(answers.Pending(), 0);
    // The text seen for a dialog consists of parts joined by '|'. The first dialog is the
    // editor's, and its title tells new goods from a new template.
    QVERIFY(answers.Seen().first().split('|').contains(asTemplate ? "新建模板" : "添加新品"));
    const QString clientId = StoredId("NewItemA");
    QVERIFY(!clientId.isEmpty());
    QCOMPARE(window.Count(newClass), count + 1);
    QCOMPARE(window.Tree()->GetCurrentClassType(), newClass);
    if (shown == newClass) {
        QCOMPARE(window.Model()->rowCount(), listed + 1);
        QCOMPARE(window.Model()->GetClientId(0), clientId);
    } else {
        QVERIFY(window.ListedIds().contains(clientId));
        QCOMPARE(window.SelectedClientId(), clientId);
        QCOMPARE(window.Editor()->GetClientId(), clientId);
    }
    // The number follows the command used and not the class shown. The report may come late, hence
    // the polling.
    QTRY_VERIFY(CountedOperations().contains(asTemplate ? 208002 : 208001));
}

void tst_WareEditCommands::savedTemplateLeadsAListOfOneToTen_data()
{
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("leads");
    // With three templates the list has room for the new one at its front; with eleven it is left
    // as it was.
    QTest::newRow("three") << 3 << true;
    QTest::newRow("eleven") << 11 << false;
}

void tst_WareEditCommands::savedTemplateLeadsAListOfOneToTen()
{
    QFETCH(int, kept);
    QFETCH(bool, leads);
    QVERIFY(m_env.Db().Exec("Ware", QStringLiteral("DELETE FROM ware_data WHERE ware_status=2013 AND client_id NOT IN "
                                                   "(SELECT client_id FROM ware_data WHERE ware_status=2013 "
                                                   "ORDER BY client_id LIMIT %1)")
                                        .arg(kept)));
    Window window;
    // This first showing loads the list that init emptied. Without it the list would still be
    // empty when the template is saved, which is a different case from the two tested here.
    window.ShownMenu("新建新品");
    QCOMPARE(Templates().size(), kept);
    ModalAnswers answers;
    answers.Then(FillBasisAndPickCategory());
    ChooseCategoryAndPicture(answers);
    answers.Then([](QDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>("templateNameEdit");
        if (!name)
            return false;
        name->setText("春季模板");
        // The template name is set first, because this answer saves and so closes the dialog. It
        // is built and run at once on the same dialog, so the queue still counts one answer.
        return SaveEditorWithTitle("TemplateB")(dialog);
    });
    Window::Entry(window.ShownMenu("新建新品"), "新建模板")->trigger();
    QCOMPARE(answers.Pending(), 0);
    const QString clientId = StoredId("TemplateB");
    QVERIFY(!clientId.isEmpty());
    QMenu *menu = window.ShownMenu("新建新品");
    // Index 3 is the first template, after the two commands and the separator. With 3 templates
    // the new one takes that place; with 11 another one stays there and the list keeps its size.
    QCOMPARE(menu->actions().at(3)->data().toString() == clientId, leads);
    // The entry shows the template name and not the item's title, TemplateB.
    if (leads)
        QCOMPARE(menu->actions().at(3)->text(), QString("春季模板"));
    else
        QVERIFY(Templates().size() == kept);
}

// The entry's template fills the editor; the copy is saved as a new item of the local store.
void tst_WareEditCommands::templateEntryOpensACopy_data()
{
    QTest::addColumn<bool>("onRow");
    QTest::newRow("new-goods menu") << false;
    QTest::newRow("a template's context menu") << true;
}

void tst_WareEditCommands::templateEntryOpensACopy()
{
    QFETCH(bool, onRow);
    Window window;
    // The first template of the menu. When the context menu is tested, the entry found there
    // replaces it.
    QAction *entry = window.ShownMenu("新建新品")->actions().at(3);
    if (onRow) {
        // The context menu is asked for at a point in the table, so the window needs a size and
        // has to be on screen for row 0 to lie there.
        window.widget.resize(1000, 900);
        window.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
        window.Select(WARE_CLASS_TEMPLATE);
        entry = Window::Entry(window.ContextMenu(window.RowPoint(0)), "创建新品");
        QVERIFY(entry && entry->isEnabled());
        QCOMPARE(entry->data().toString(), window.Model()->GetClientId(0));
    }
    const QString templateId = entry->data().toString();
    // Read before the trigger, so the comparison rests on the template as it stood before the copy
    // was made.
    const QString templateTitle =
        m_env.Db().Scalar("Ware", "SELECT title FROM ware_data WHERE client_id='" + templateId + "'").toString();
    QString shownTitle;
    ModalAnswers answers;
    answers.Then([&shownTitle](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>("m_ptitleEdit");
        if (!edit)
            return false;
        // Noted now, because the last answer types CopyC over it.
        shownTitle = edit->text();
        return FillBasisAndPickCategory()(dialog);
    });
    ChooseCategoryAndPicture(answers);
    answers.Then(SaveEditorWithTitle("CopyC"));
    entry->trigger();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().first().split('|').contains("添加新品"));
    QCOMPARE(shownTitle, templateTitle);
    const QString copyId = StoredId("CopyC");
    QVERIFY(!copyId.isEmpty() && copyId != templateId);
    // The test does not fix the status number. The tree maps it to a class, and that has to be the
    // local store even when the templates were shown.
    const int status =
        m_env.Db().Scalar("Ware", "SELECT ware_status FROM ware_data WHERE client_id='" + copyId + "'").toInt();
    QCOMPARE(window.Tree()->GetClassTypeOfStatus(status), int(WARE_CLASS_LOCAL));
    QCOMPARE(window.Tree()->GetCurrentClassType(), int(WARE_CLASS_LOCAL));
    QVERIFY(window.ListedIds().contains(copyId));
}

void tst_WareEditCommands::templateEntryWithoutClientIdIsLogged()
{
    // The second string of the pair is the client id, left empty here. The pair goes in before the
    // menu is shown, so the menu can offer it.
    Templates() << qMakePair(QStringLiteral("无编号模板"), QString());
    Window window;
    QAction *entry = Window::Entry(window.ShownMenu("新建新品"), "无编号模板");
    QVERIFY(entry);
    ModalAnswers answers;
    // The editor still opens for such an entry. Closing it unsaved lets the trigger return, and
    // the log then holds the message.
    answers.Then([](QDialog *dialog) {
        if (!dialog->findChild<WareEditerWidget *>())
            return false;
        dialog->reject();
        return true;
    });
    entry->trigger();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(QString::fromUtf8(m_log.Text()).contains("从模板创建新品信息有误，Client_id为空！"));
}

void tst_WareEditCommands::doubleClickEditsOutsideTheRecycleBin_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<QString>("title");
    QTest::newRow("local store") << int(WARE_CLASS_LOCAL) << "编辑商品";
    QTest::newRow("templates") << int(WARE_CLASS_TEMPLATE) << "编辑模板";
    // The empty title marks the class in which no dialog may open.
    QTest::newRow("recycle bin") << int(WARE_CLASS_RECYCLE) << QString();
}

// A save in the dialog shows in the item's row at once.
void tst_WareEditCommands::doubleClickEditsOutsideTheRecycleBin()
{
    QFETCH(int, classType);
    QFETCH(QString, title);
    Window window;
    window.Select(classType);
    // The test edits row 1 instead of row 0, so a save that moved the item to the top or changed
    // the first row would be noticed.
    QVERIFY(window.Model()->rowCount() > 1);
    const QString clientId = window.Model()->GetClientId(1);
    ModalAnswers answers;
    if (!title.isEmpty()) {
        answers.Then(FillBasisAndPickCategory());
        ChooseCategoryAndPicture(answers);
    }
    answers.Then(SaveEditorWithTitle("Renamed"));
    // Sent as the table's own signal and not as mouse presses, so the window need not be visible.
    // Column 3 holds the title.
    emit window.Table()->doubleClicked(window.Model()->index(1, 3));
    if (title.isEmpty()) {
        // One answer was queued although no dialog should ask for it. That it is still pending
        // shows that none took it.
        QCOMPARE(answers.Pending(), 1);
        QVERIFY(StoredId("Renamed").isEmpty());
        return;
    }
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().first().split('|').contains(title), qPrintable(answers.Seen().first()));
    QCOMPARE(StoredId("Renamed"), clientId);
    QCOMPARE(window.Model()->GetClientId(1), clientId);
    QCOMPARE(window.Model()->index(1, 3).data().toString(), QString("Renamed"));
}

void tst_WareEditCommands::batchEditMenuFollowsTheMerchantModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("texts");
    const QStringList head = {"商品名称", "广告语", "包装清单",   "售后服务", "商品描述", "店内分类",
                              "-",        "岚港价", "导入岚港价", "市场价",   "成本价",   "尺寸及重量"};
    const QStringList tail = {"导入图书规格参数", "导入音像规格参数", "导入商品货号"};
    // The separator belongs to the stock block: model 1 loses it together with the two stock
    // entries, and the imports then follow directly after 尺寸及重量.
    QTest::newRow("with stock") << 0 << head + QStringList({"-", "库存", "导入库存"}) + tail;
    QTest::newRow("model 1 keeps no stock") << 1 << head + tail;
}

void tst_WareEditCommands::batchEditMenuFollowsTheMerchantModel()
{
    QFETCH(int, model);
    QFETCH(QStringList, texts);
    WareRequestEnv::SetUser(model);
    Window window;
    QMenu *menu = window.ShownMenu("批量修改");
    QCOMPARE(Texts(menu), texts);
    QCOMPARE(Texts(window.ShownMenu("批量修改")), texts);
    // Model 1 has no such entry, and the fallback 7 then makes the comparison hold. The number is
    // really tested only where the entry exists.
    QCOMPARE(Window::Entry(menu, "导入库存") ? Window::Entry(menu, "导入库存")->data().toInt() : 7, 7);
    QCOMPARE(Window::Entry(menu, "导入商品货号")->data().toInt(), 6);
}

void tst_WareEditCommands::batchEditWithoutCheckedGoodsAsksForThem()
{
    Window window;
    // Selecting a row is not checking it. Batch edit works on the checked rows, so it still asks
    // for goods here.
    window.SelectRows({0});
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QVERIFY(window.Button("批量修改")->isEnabled());
    window.Button("批量修改")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join(' ').contains("提示：请勾选要修改的商品！"));
    // The command is counted even though it changed nothing.
    QTRY_VERIFY(CountedOperations().contains(208003));
}

// The checked rows go to the batch-edit window; what it saved shows in their
// rows and in the editor, which shows one of them.
void tst_WareEditCommands::savedBatchEditShowsInTheListAndTheEditor()
{
    Window window;
    const QStringList checked = window.CheckFirst(2);
    // Brings one of the two checked goods into the editor, so the editor holds an old title that
    // the batch edit has to replace.
    window.SelectRows({0});
    QCOMPARE(window.Editor()->GetClientId(), checked.first());
    const QString firstTitle = window.Model()->index(0, 3).data().toString();
    // Row 2 is the control: it is not checked, so its title must stay the same.
    const QString unchecked = window.Model()->index(2, 3).data().toString();
    QStringList offered;
    ModalAnswers answers;
    answers.Then([&offered](QDialog *dialog) {
        auto *prefix = dialog->findChild<QCheckBox *>("PrefixCheckBox");
        if (!prefix)
            return false;
        prefix->click();
        QTest::keyClicks(dialog->findChild<QLineEdit *>("PrefixEdit"), "AB");
        dialog->findChild<QPushButton *>("SaveBtn")->click();
        dialog->findChild<QPushButton *>("CancelBtn")->click();
        return true;
    });
    Window::Entry(window.ShownMenu("批量修改"), "商品名称")->trigger();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(window.Model()->index(0, 3).data().toString(), "AB" + firstTitle);
    QVERIFY(window.Model()->index(1, 3).data().toString().startsWith("AB"));
    QCOMPARE(window.Model()->index(2, 3).data().toString(), unchecked);
    QCOMPARE(window.Editor()->findChild<QLineEdit *>("m_ptitleEdit")->text(), "AB" + firstTitle);
    // The database is asked as well, since the list and the editor could show a title that was not
    // stored.
    QCOMPARE(StoredId("AB" + firstTitle), checked.first());
}

// Goods a batch edit moves out of the selected shop category leave the list,
// its count and the checked set; the next batch edit and delete act on the
// goods checked in sight, nothing else.
void tst_WareEditCommands::movedGoodsLeaveTheListAndTheCheckedSet()
{
    Window window;
    QTreeWidgetItem *ungrouped = window.Tree()->findItem(WARE_CLASS_FORSALE, 0, 0);
    window.Tree()->setCurrentItem(ungrouped);
    const int listed = window.Model()->rowCount();
    // Three goods are moved and two of the rest deleted, so with fewer than five the later steps
    // would lack rows.
    QVERIFY(listed >= 5);
    // The count may arrive late. It is awaited here so that the later listed - 3 measures the move
    // and not a count still being filled in.
    QTRY_COMPARE(WareClassification::ItemData(ungrouped)->nCount, listed);
    const QStringList moved = window.CheckFirst(3);
    ModalAnswers answers;
    answers.Then(SaveShopCategory("配饰"));
    Window::Entry(window.ShownMenu("批量修改"), "店内分类")->trigger();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(window.Model()->rowCount(), listed - 3);
    QCOMPARE(WareClassification::ItemData(ungrouped)->nCount, listed - 3);
    for (const QString &id : moved)
        QVERIFY(!window.ListedIds().contains(id));
    QList<WARE_LIST_STRUCT> checked;
    window.Model()->GetCheckedWares(checked);
    QVERIFY(checked.isEmpty());

    const QStringList ticked = window.CheckFirst(2);
    QStringList offered;
    answers.Then(OfferedGoods(offered));
    Window::Entry(window.ShownMenu("批量修改"), "商品名称")->trigger();
    // Rows 0 and 1 are read again here because the moved goods have left the list, so these
    // positions now hold other goods.
    QCOMPARE(offered, QStringList({window.Model()->index(0, 3).data().toString(),
                                   window.Model()->index(1, 3).data().toString()}));
    QString summary;
    // Deleting opens two dialogs, the confirmation and then the summary. A total of 2 and not 5
    // shows that the three moved goods were not included.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes)).Then(DeleteSummary(summary));
    window.Button("删除商品")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(summary, QString("已完成删除商品，共完成2个，其中成功2个，失败0个"));
    const QString recycled = "SELECT client_id FROM ware_data WHERE ware_status=2015 AND client_id IN ('%1')";
    // Deleted goods keep their row and get status 2015, so an empty result means that no moved one
    // was deleted. The join puts the quotes between the ids, and the pattern holds the outer pair.
    QCOMPARE(m_env.Db().Scalar("Ware", recycled.arg(moved.join("','"))).toString(), QString());
    QCOMPARE(m_env.Db()
                 .Scalar("Ware", "SELECT count(*) FROM ware_data WHERE ware_status=2015 AND client_id IN ('"
                                     + ticked.join("','") + "')")
                 .toInt(),
             2);
}

void tst_WareEditCommands::advancedSearchListsWhatItFound_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("button") << false;
    QTest::newRow("menu") << true;
}

void tst_WareEditCommands::advancedSearchListsWhatItFound()
{
    QFETCH(bool, fromMenu);
    Window window;
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>("WareNameEdit");
        if (!name)
            return false;
        name->setText("T恤");
        auto *status = dialog->findChild<QComboBox *>("WareStateComb");
        // Chosen by its text, so the order of the status entries does not matter here.
        status->setCurrentIndex(status->findText("本地仓库商品"));
        dialog->findChild<QPushButton *>("SearchBtn")->click();
        return true;
    });
    if (fromMenu)
        Window::Entry(window.ShownMenu("高级搜索"), "高级搜索")->trigger();
    else
        window.Button("高级搜索")->click();
    QCOMPARE(answers.Pending(), 0);
    QStringList found;
    for (const QString &clientId : FixtureIds(WARE_CLASS_LOCAL)) {
        // The part of a client id after its first '-' is the fixture index: an id that ends in -12
        // leads to Ware(12).
        if (GoodsFixture::Ware(clientId.section('-', 1).toInt()).title.contains("T恤"))
            found << clientId;
    }
    // Guards against a fixture without a match, where an empty list would pass as a correct
    // result.
    QVERIFY(!found.isEmpty());
    QStringList listed = window.ListedIds();
    // The order of the list is not tested here, so both sides are sorted before they are compared.
    listed.sort();
    found.sort();
    QCOMPARE(window.Tree()->GetCurrentClassType(), int(WARE_CLASS_SEARCH));
    QCOMPARE(listed, found);
    QCOMPARE(window.Count(WARE_CLASS_SEARCH), found.size());
}

// One dialog per window, opened again as it was left; it is not resizable.
void tst_WareEditCommands::settingsDialogIsKeptForReuse()
{
    Window window;
    QList<QDialog *> opened;
    ModalAnswers answers;
    // One answer serves both openings. It notes the dialog before cancelling, so the two pointers
    // can be compared afterwards.
    const ModalAnswers::Answer cancel = [&opened](QDialog *dialog) {
        auto *frame = dialog->findChild<SettingsFrame *>();
        if (!frame)
            return false;
        opened << dialog;
        frame->findChild<QPushButton *>("m_pCancelBtn")->click();
        return true;
    };
    answers.Then(cancel).Then(cancel);
    window.Button("设置")->click();
    window.Button("设置")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(0), opened.at(1));
    QVERIFY(!qobject_cast<Zentrova::core::ui::FramelessDialogBase *>(opened.first())->IsResizable());
    // A second frame would be found here if another press of the button had built a new dialog
    // beside the first.
    QCOMPARE(window.widget.findChildren<SettingsFrame *>().size(), 1);
}

QTEST_MAIN(tst_WareEditCommands)
#include "tst_WareEditCommands.moc"
