/*
 * Drives the slip template editor through its widgets and compares what the canvas, the field
 * tree, the buttons, the undo stack and the files then show. init gives each run a new user and a
 * cleared store; a test then usually stores templates with the fixture, calls Open and acts by
 * mouse, key or menu. Modal boxes run inside the call that opens them, so a test queues its
 * ModalAnswers before the action and reads Seen or Pending after it. The helper methods search
 * m_editor afresh at each call and need Open to have run. Saved results are read after a reload of
 * the store or by comparing folders.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/templatecanvas/DefCustomTextItem.h"
#include "TradePlugin/templatecanvas/TemplateItem.h"
#include "TradePlugin/templatecanvas/TemplateItemEditing.h"
#include "TradePlugin/templates/InvoiceTemplateDlg.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/PathUtils.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/SceneMouse.h"
#include "support/SlipTemplateFixture.h"
#include "support/TestPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::ModalAnswers;

namespace {

const QString kDefault = QStringLiteral("三联单自定义模板");
using Fixture = Zentrova::test::SlipTemplateFixture;
using Groups = Fixture::Groups;

// The template's stored items as "type show" in group and file order.
QStringList StoredItems(const QString &name)
{
    // Reads the disk again, so that the list shows what was written and not what the store still
    // held in memory.
    InvoiceTemplateStore::Instance()->Reload();
    QStringList items;
    const INVOICE_TEMPLATE_INFO *record = InvoiceTemplateStore::Instance()->FindTemplate(name);
    // A template the store does not know gives a null record; the condition tests the record
    // before it touches the iterators, so the result is then an empty list.
    for (auto group = record ? record->groups.constBegin() : Groups::const_iterator();
         record && group != record->groups.constEnd(); ++group) {
        for (const TEMPLATE_ITEM_INFO &item : group.value())
            items << group.key() + ' ' + item.type + (item.show ? " shown" : " hidden");
    }
    return items;
}

// Builds an answer that fills in the template dialog and presses its add button. The lambda runs
// later, when the dialog is up, so it captures the strings by value. It returns false for a dialog
// that lacks the name field or the button.
ModalAnswers::Answer FillTemplateDialog(const QString &name, const QString &width, const QString &height)
{
    return [=](QDialog *dialog) {
        auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("m_lineEditTemplateName"));
        auto *add = dialog->findChild<QPushButton *>(QStringLiteral("m_btnAdd"));
        if (!nameEdit || !add)
            return false;
        // A name field that is disabled keeps its text. The tests that change just the paper size
        // pass an empty name.
        if (nameEdit->isEnabled())
            nameEdit->setText(name);
        dialog->findChild<QLineEdit *>(QStringLiteral("m_lineEditWidth"))->setText(width);
        dialog->findChild<QLineEdit *>(QStringLiteral("m_lineEditHeight"))->setText(height);
        add->click();
        return true;
    };
}

// Ticks every template the dialog offers and deletes them.
ModalAnswers::Answer DeleteAllOffered()
{
    return [](QDialog *dialog) {
        auto *all = dialog->findChild<QCheckBox *>(QStringLiteral("m_SelectAllCheckBox"));
        auto *del = dialog->findChild<QPushButton *>(QStringLiteral("m_DelBtn"));
        if (!all || !del)
            return false;
        // Ticks the rows through the select-all box, as a user would, before the deletion is set
        // going.
        all->click();
        // Its report opens from the event loop, where the answers look for it.
        QTimer::singleShot(0, del, &QPushButton::click);
        return true;
    };
}

// Takes the fixture's stock item, which otherwise lies at 40,30 with 150x26, and gives it a frame
// of its own. The casts are there because the record keeps width and height unsigned.
TEMPLATE_ITEM_INFO Placed(const QString &type, const QRect &frame)
{
    TEMPLATE_ITEM_INFO item = Fixture::Item(type);
    item.x = frame.x();
    item.y = frame.y();
    item.width = unsigned(frame.width());
    item.height = unsigned(frame.height());
    return item;
}

// A logo, a field and a free text apart from each other.
Groups EditedGroups()
{
    // The frames cover y 20 to 46, 80 to 106 and 140 to 168, so a press on the centre of one item
    // cannot hit another. Tests also rely on these exact places: the free text at 20,140 is how a
    // dropped one is told from the stored one.
    return {{"Header", {Placed("QXLogo", {20, 20, 100, 26})}},
            {"ClientInfo", {Placed("OrderId", {20, 80, 150, 26})}},
            {"OtherInfo", {Placed("otherMsg", {20, 140, 100, 28})}}};
}

} // namespace

// Lets Groups be a column of a data table, which QTest passes through QVariant. The macro has to
// stand outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(Groups)

// The slip template editor over a real store in a temporary folder, the
// installed default template copied in: its form, the field tree, loading
// templates and the commands on templates.
class tst_InvoiceTemplateDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formFollowsItsLayout();
    void fieldTreeListsEveryGroupsFields();
    void loadingShowsTheStoredTemplate_data();
    void loadingShowsTheStoredTemplate();
    void missingAmountsAreSavedHidden();
    void newTemplateIsListedFirstAndWritten();
    void answeringNoRebuildsFromTheStore();
    void unansweredCloseQuestionKeepsTheChanges_data();
    void unansweredCloseQuestionKeepsTheChanges();
    void switchingWithYesSavesTheShownTemplate();
    void paperSizeIsKeptUntilSaved();
    void deletionShowsTheFirstRemainingTemplate();
    void onlyTheDefaultTemplateIsRestored();
    void failedRestoreIsTold();
    void unwritableTemplateStaysModified();
    void templateTheStoreLostIsWrittenNowhere();
    void itemEditsMakeTheirSteps_data();
    void itemEditsMakeTheirSteps();
    void undoOfASizeShowsItInTheBoxes();
    void canvasMenuFitsTheItem_data();
    void canvasMenuFitsTheItem();
    void droppedTextIsTypedInPlace();
    void savedFileDropsDeletedTextsAndKeepsHiddenFields();

private:
    void Press(TemplateItem *item);
    void Act(const QString &action, TemplateItem *item);
    QString Describe(TemplateItem *item) const;
    // Looked up at each call and not kept, because Open replaces the editor together with its
    // children.
    TemplateItemEditing *Editing() const { return m_editor->findChild<TemplateItemEditing *>(); }
    QUndoStack *Steps() const { return m_editor->UndoStack(); }
    QGraphicsView *View() const { return m_editor->findChild<QGraphicsView *>(QStringLiteral("graphicsViewBg")); }
    QAction *ToolAction(const QString &text) const;
    void Open(const QString &name = QString());
    QTreeWidgetItem *Row(const QString &key) const;
    TemplateItem *ItemOf(const QString &type) const;
    QStringList CanvasItems() const;
    QStringList CheckedRows() const;
    QComboBox *List() const { return m_editor->findChild<QComboBox *>(QStringLiteral("m_pTemplateList")); }
    QPushButton *Button(const char *name) const { return m_editor->findChild<QPushButton *>(QLatin1String(name)); }
    QGraphicsScene *Scene() const
    {
        return m_editor->findChild<QGraphicsView *>(QStringLiteral("graphicsViewBg"))->scene();
    }

    // Declared before the editor, so it is destroyed after it: the folder is still there while an
    // editor goes away.
    QTemporaryDir m_appDir;
    QScopedPointer<InvoiceTemplateDlg> m_editor;
};

void tst_InvoiceTemplateDlg::initTestCase()
{
    QVERIFY(m_appDir.isValid());
    // Set once, before the first init, which already asks for the plugin folder below this path.
    Zentrova::network::config::OverrideAppDirPath(m_appDir.path());
}

// Prepares a fresh start for each test and for each row of a data table, since QTest calls init
// for both.
void tst_InvoiceTemplateDlg::init()
{
    static int users = 0;
    // The counter gives the users slipeditor1, slipeditor2 and so on, so that templates stored by
    // one run are not met by the next, although the temporary folder is shared.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("slipeditor%1").arg(++users));
    const QString installed = Zentrova::network::config::GetSystemTradePluginDir();
    QVERIFY(QDir().mkpath(installed));
    // Copied again for every run, because the row without templates and failedRestoreIsTold delete
    // the installed Invoice folder.
    QVERIFY(Zentrova::utils::CopyDirectory(Zentrova::test::SourceDir() + QStringLiteral("/TradePlugin/installed"),
                                           installed, true));
    // Comes after the change of user, so that no record loaded for the previous user is left in
    // the store.
    InvoiceTemplateStore::Instance()->Clear();
}

void tst_InvoiceTemplateDlg::cleanup()
{
    // The editor goes before the store is cleared, since it works on the store's templates. QTest
    // calls cleanup after a failed test too, so no editor survives into the next one.
    m_editor.reset();
    InvoiceTemplateStore::Instance()->Clear();
}

// Replaces the editor by a new one showing the named template. Templates have to be stored, and
// answers to boxes that loading opens have to be queued, before this call. It waits until the
// window is exposed, because mouse and key events are sent to it afterwards.
void tst_InvoiceTemplateDlg::Open(const QString &name)
{
    m_editor.reset(new InvoiceTemplateDlg);
    m_editor->InitTemplate(name);
    m_editor->resize(1024, 600);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.data()));
}

// Finds the tree row of a field by the type kept in its user data, not by its visible text. Groups
// are skipped, as the search looks at their children. The result is null for a type without a row,
// such as the free text otherMsg.
QTreeWidgetItem *tst_InvoiceTemplateDlg::Row(const QString &key) const
{
    auto *tree = m_editor->findChild<QTreeWidget *>(QStringLiteral("m_pInvoiceItemTree"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j) {
            QTreeWidgetItem *row = tree->topLevelItem(i)->child(j);
            if (row->data(0, Qt::UserRole).toString() == key)
                return row;
        }
    }
    return nullptr;
}

// Returns the lowest item of the given type, or null if the canvas has none. Where a type occurs
// more than once, as after dropping a second free text, the caller has to search the scene itself.
TemplateItem *tst_InvoiceTemplateDlg::ItemOf(const QString &type) const
{
    for (QGraphicsItem *candidate : Scene()->items(Qt::AscendingOrder)) {
        auto *item = dynamic_cast<TemplateItem *>(candidate);
        if (item && item->GetItemInfo().type == type)
            return item;
    }
    return nullptr;
}

// "type x,y wxh shown|hidden" of every item on the canvas, in the order added.
QStringList tst_InvoiceTemplateDlg::CanvasItems() const
{
    QStringList items;
    // The scene lists invisible items as well, which is why hidden fields appear in the result.
    // Items of equal height in the stack come in the order they were added.
    for (QGraphicsItem *candidate : Scene()->items(Qt::AscendingOrder)) {
        auto *item = dynamic_cast<TemplateItem *>(candidate);
        // The scene may hold other items too, such as the text editor item that
        // droppedTextIsTypedInPlace looks for.
        if (!item)
            continue;
        const QRectF r = item->GetRect();
        items << QStringLiteral("%1 %2,%3 %4x%5 %6")
                     .arg(item->GetItemInfo().type)
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(item->isVisible() ? "shown" : "hidden");
    }
    return items;
}

QStringList tst_InvoiceTemplateDlg::CheckedRows() const
{
    QStringList keys;
    auto *tree = m_editor->findChild<QTreeWidget *>(QStringLiteral("m_pInvoiceItemTree"));
    // Goes through the rows in tree order, not in canvas order, and passes over those without a
    // tick.
    for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::Checked); *it; ++it)
        keys << (*it)->data(0, Qt::UserRole).toString();
    return keys;
}

void tst_InvoiceTemplateDlg::formFollowsItsLayout()
{
    Open();
    QCOMPARE(m_editor->windowTitle(), QString("出库单模板管理"));
    QCOMPARE(Button("m_pModifyBtn")->text(), QString("修改纸张大小"));
    QCOMPARE(Button("m_pNewBtn")->text(), QString("新建"));
    QCOMPARE(Button("m_pDelBtn")->text(), QString("删除"));
    QCOMPARE(Button("m_pSaveBtn")->text(), QString("保存"));
    QCOMPARE(Button("m_pRecoverBtn")->text(), QString("恢复模板"));
    // The save button is the default button, yet disabled while nothing is modified. The other
    // tests read its enabled state as the sign of unsaved changes.
    QVERIFY(Button("m_pSaveBtn")->isDefault());
    QVERIFY(!Button("m_pSaveBtn")->isEnabled());
    QCOMPARE(m_editor->findChild<QLabel *>(QStringLiteral("label"))->text(), QString("纸张尺寸"));
    QCOMPARE(m_editor->findChild<QLabel *>(QStringLiteral("realSizeLabel"))->text(), QString("214*140"));
    QCOMPARE(m_editor->findChild<QLabel *>(QStringLiteral("description_label"))->text(),
             QString("*支持上下左右键移动和Delete键删除，双击可设置字体和编辑*"));
    QVERIFY(m_editor->findChild<QWidget *>(QStringLiteral("templates_main_toolbar")));

    QStringList order;
    // Walks the Tab order from the save button. The loop records a widget, steps on, and the inner
    // loop skips those that do not take Tab focus. It asks for the focus policy alone, so the
    // disabled save button is still recorded as the first of the six.
    QWidget *widget = Button("m_pSaveBtn");
    for (int i = 0; i < 6; ++i, widget = widget->nextInFocusChain()) {
        while (!(widget->focusPolicy() & Qt::TabFocus))
            widget = widget->nextInFocusChain();
        order << widget->objectName();
    }
    QCOMPARE(order, (QStringList{"m_pSaveBtn", "m_pTemplateList", "m_pNewBtn", "m_pDelBtn", "m_pInvoiceItemTree",
                                 "graphicsViewBg"}));

    QStringList slotNames;
    const QMetaObject *meta = m_editor->metaObject();
    // Starting at methodOffset leaves out inherited methods. The slots come in the order of their
    // declaration, so a slot that is added, renamed or moved makes this comparison fail.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Slot)
            slotNames << meta->method(i).name();
    }
    QCOMPARE(slotNames, (QStringList{"OnSelectItemInComboBox", "OnShowTemplateItems", "OnNewBtnClicked",
                                     "OnDelBtnClicked", "OnModifyBtnClicked", "OnSaveBtnClicked", "OnRecoverBtnClicked",
                                     "SetToolBarEnableAndStatus"}));
}

void tst_InvoiceTemplateDlg::fieldTreeListsEveryGroupsFields()
{
    Open();
    auto *tree = m_editor->findChild<QTreeWidget *>(QStringLiteral("m_pInvoiceItemTree"));
    QCOMPARE(tree->headerItem()->text(0), QString("出库单信息"));
    QStringList groups;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = tree->topLevelItem(i);
        int fields = 0;
        // Counts the rows that have a check box, ticked or not. The row for dragging a free text
        // has no check state, which is why the last group is expected with 0 fields although it
        // has a child.
        for (int j = 0; j < group->childCount(); ++j)
            fields += group->child(j)->data(0, Qt::CheckStateRole).isValid() ? 1 : 0;
        groups << group->text(0) + ' ' + QString::number(fields);
        QVERIFY(group->font(0).bold());
        QVERIFY(group->isExpanded());
    }
    QCOMPARE(groups, (QStringList{"页头 2", "客户信息 15", "商品信息 2", "其它 0"}));
    QTreeWidgetItem *other = tree->topLevelItem(3);
    QTreeWidgetItem *dragRow = other->child(other->childCount() - 1);
    QCOMPARE(dragRow->text(0), QString("用户自定义(拖动)"));
    // This row carries the number 1 in its user data where field rows carry their type, so Row
    // finds no field under it.
    QCOMPARE(dragRow->data(0, Qt::UserRole), QVariant(1));
    QCOMPARE(dragRow->toolTip(0), QString("请拖动到显示位置"));
    QVERIFY(!dragRow->data(0, Qt::CheckStateRole).isValid());
}

void tst_InvoiceTemplateDlg::loadingShowsTheStoredTemplate_data()
{
    QTest::addColumn<bool>("withTemplates");
    QTest::addColumn<Groups>("stored");
    QTest::addColumn<QStringList>("canvas");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("log");
    // Loading adds the two amounts Freight and OrderSellerPrice when the template lacks them:
    // hidden, at 10,10 with 117x46, and after the stored items. A stored hidden item such as
    // OrderId is kept on the canvas but gets no tick.
    QTest::newRow("client info without both amounts")
        << true << Groups{{"ClientInfo", {Fixture::Item("Price"), Fixture::Item("OrderId", false)}}}
        << QStringList{"Price 40,30 150x26 shown", "OrderId 40,30 150x26 hidden", "Freight 10,10 117x46 hidden",
                       "OrderSellerPrice 10,10 117x46 hidden"}
        << QStringList{"Price"} << QStringList() << QString();
    // OrderId and Phone do not belong in the header. Each brings up a box of its own, even the
    // hidden Phone, but both still reach the canvas. Their rows stay unticked, so OrderId is shown
    // here without a tick.
    QTest::newRow("header of another type")
        << true
        << Groups{{"Header", {Fixture::Item("QXLogo"), Fixture::Item("OrderId"), Fixture::Item("Phone", false)}}}
        << QStringList{"QXLogo 40,30 150x26 shown", "OrderId 40,30 150x26 shown", "Phone 40,30 150x26 hidden",
                       "Freight 10,10 117x46 hidden", "OrderSellerPrice 10,10 117x46 hidden"}
        << QStringList{"QXLogo"}
        << QStringList{"发货单模板不支持OrderId：信息！|橙岭工作台", "发货单模板不支持Phone：信息！|橙岭工作台"}
        << QString("发货单模板不支持OrderId：信息！");
    // With no template to load, no box opens; the failure is told in the log alone. The two spaces
    // in the message enclose the place where another test finds the name 甲单.
    QTest::newRow("no slip template at all")
        << false << Groups() << QStringList() << QStringList() << QStringList() << QString("配置文件  不存在！");
}

void tst_InvoiceTemplateDlg::loadingShowsTheStoredTemplate()
{
    QFETCH(bool, withTemplates);
    QFETCH(Groups, stored);
    QFETCH(QStringList, canvas);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, boxes);
    QFETCH(QString, log);
    // Has to exist before Open, since the messages are logged while the template loads.
    Zentrova::test::LogCapture capture;
    QVERIFY(capture.IsValid());
    if (withTemplates)
        QVERIFY(Fixture::Store("发货单", stored));
    else
        QVERIFY(QDir(Zentrova::network::config::GetSystemTradePluginDir() + "Invoice").removeRecursively());
    ModalAnswers answers;
    // One OK is queued for each expected box before Open, as the boxes come up during loading.
    // Comparing Seen with the whole list afterwards also catches a box too many.
    for (int i = 0; i < boxes.size(); ++i)
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Open("发货单");
    QCOMPARE(answers.Seen(), boxes);
    QCOMPARE(CanvasItems(), canvas);
    QCOMPARE(CheckedRows(), checked);
    if (!log.isEmpty())
        QVERIFY2(capture.Has("ERROR", "trade", log), capture.Text().constData());
    // Two templates are the stored one and the installed default.
    QCOMPARE(List()->count(), withTemplates ? 2 : 0);
    QCOMPARE(Button("m_pDelBtn")->isEnabled(), withTemplates);
    QCOMPARE(Button("m_pModifyBtn")->isEnabled(), withTemplates);
    // The restore button belongs to the default template, and the one shown here is another.
    QVERIFY(!Button("m_pRecoverBtn")->isVisible());
    if (!withTemplates)
        QCOMPARE(Scene()->sceneRect(), QRectF());
}

void tst_InvoiceTemplateDlg::missingAmountsAreSavedHidden()
{
    QVERIFY(Fixture::Store("发货单", {{"ClientInfo", {Fixture::Item("Price")}}}));
    Open("发货单");
    // A real change is needed before the save button can be pressed. The save then writes the
    // whole canvas, so the two amounts that loading added reach the file as well.
    ItemOf("Price")->MoveItemBy(10, 0);
    QVERIFY(Button("m_pSaveBtn")->isEnabled());
    QTest::mouseClick(Button("m_pSaveBtn"), Qt::LeftButton);
    QVERIFY(!Button("m_pSaveBtn")->isEnabled());
    QCOMPARE(StoredItems("发货单"), (QStringList{"ClientInfo Price shown", "ClientInfo Freight hidden",
                                                 "ClientInfo OrderSellerPrice hidden"}));
}

void tst_InvoiceTemplateDlg::newTemplateIsListedFirstAndWritten()
{
    QVERIFY(Fixture::Store("甲单", {{"Header", {Fixture::Item("QXLogo")}}}));
    Open();
    QCOMPARE(List()->itemText(0), QString("三联单自定义模板"));
    ModalAnswers answers;
    answers.Then(FillTemplateDialog("新单", "100", "140"));
    QTest::mouseClick(Button("m_pNewBtn"), Qt::LeftButton);
    // Nothing pending means that the dialog did open and took its answer; without this check a
    // button that does nothing would be noticed just further down.
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(List()->itemText(0), QString("新单"));
    QCOMPARE(List()->currentIndex(), 0);
    QCOMPARE(m_editor->findChild<QLabel *>(QStringLiteral("realSizeLabel"))->text(), QString("100*140"));
    QVERIFY(ItemOf("WaresInfoDetail")->isVisible());
    // The new template is already on disk when it is shown, so there is nothing to save.
    QVERIFY(!Button("m_pSaveBtn")->isEnabled());
    // Reads the file with a parser other than Qt's, to check the written format itself.
    // Interpolation is off so that percent signs pass unchanged, and optionxform keeps the case of
    // the keys. Items are numbered from 1 to size, and after both levels of escaping the key of
    // the first type is 1\type. Writing bytes to the output keeps the Chinese name independent of
    // the locale.
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import configparser, sys\n"
                  "c = configparser.ConfigParser(interpolation=None)\n"
                  "c.optionxform = str\n"
                  "c.read(sys.argv[1], encoding='utf-8')\n"
                  "out = [c['Info']['TemplateName'], c['Info']['Width']]\n"
                  "for g in ('Header', 'ClientInfo', 'WaresInfo'):\n"
                  "    s = c[g]\n"
                  "    for i in range(1, int(s['size']) + 1):\n"
                  "        k = str(i) + '\\\\'\n"
                  "        if s[k + 'type'] in ('Freight', 'InformFirst', 'WaresInfoDetail'):\n"
                  "            out.append(','.join(s[k + n] for n in ('type', 'x', 'y', 'height')))\n"
                  "sys.stdout.buffer.write('|'.join(out).encode('utf-8'))\n",
                  Fixture::IniPath("新单")});
    QVERIFY(python.waitForFinished());
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()),
             QString("新单|100|Freight,250,62,52|InformFirst,250,166,26|WaresInfoDetail,10,322,26"));
}

void tst_InvoiceTemplateDlg::answeringNoRebuildsFromTheStore()
{
    QVERIFY(Fixture::Store("发货单", {{"Header", {Fixture::Item("QXLogo")}}}));
    Open("发货单");
    ItemOf("QXLogo")->MoveItemBy(10, 10);
    // Taken after the move, so the comparison below shows that answering No writes nothing.
    const Zentrova::test::FileTree before = Fixture::Folder("发货单");
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::No));
    // The result is false after a No and again, in the last line, when nothing is modified any
    // more.
    QVERIFY(!m_editor->CheckSaveModified());
    QCOMPARE(answers.Seen(), QStringList{"模板有修改，是否保存？|橙岭工作台"});
    // The move had put the logo at 50,40. It is back at the stored 40,30, so the canvas was
    // rebuilt and not merely marked as saved.
    QCOMPARE(ItemOf("QXLogo")->GetRect(), QRectF(40, 30, 150, 26));
    QVERIFY(!Button("m_pSaveBtn")->isEnabled());
    QCOMPARE(Fixture::Folder("发货单"), before);
    // Asks a second time with no answer queued: once the changes are dropped, there is no question
    // left to ask.
    QVERIFY(!m_editor->CheckSaveModified());
}

void tst_InvoiceTemplateDlg::unansweredCloseQuestionKeepsTheChanges_data()
{
    // Both ways of leaving the question without choosing Yes or No have to count as staying in the
    // editor.
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("the question's close button") << false;
}

void tst_InvoiceTemplateDlg::unansweredCloseQuestionKeepsTheChanges()
{
    QFETCH(bool, escape);
    QVERIFY(Fixture::Store("发货单", {{"Header", {Fixture::Item("QXLogo")}}}));
    Open("发货单");
    ItemOf("QXLogo")->MoveItemBy(10, 10);
    const Zentrova::test::FileTree before = Fixture::Folder("发货单");
    ModalAnswers answers;
    answers.Then(escape ? ModalAnswers::PressEscape() : ModalAnswers::CloseByTitleBar());
    // close returns false when the window refuses to close. The moved logo at 50,40, the enabled
    // save button and the unchanged folder then show that the changes are neither lost nor
    // written.
    QVERIFY(!m_editor->close());
    QCOMPARE(answers.Seen(), QStringList{"模板有修改，是否保存？|橙岭工作台"});
    QVERIFY(m_editor->isVisible());
    QCOMPARE(ItemOf("QXLogo")->GetRect(), QRectF(50, 40, 150, 26));
    QVERIFY(Button("m_pSaveBtn")->isEnabled());
    QCOMPARE(Fixture::Folder("发货单"), before);
}

void tst_InvoiceTemplateDlg::switchingWithYesSavesTheShownTemplate()
{
    QVERIFY(Fixture::Store("乙单", {{"Header", {Fixture::Item("ShoppingList")}}}));
    QVERIFY(Fixture::Store("甲单", {{"Header", {Fixture::Item("QXLogo")}}}));
    Open("甲单");
    ItemOf("QXLogo")->MoveItemBy(10, 0);
    // The snapshot of the template being switched to guards against the moved logo being written
    // under the newly chosen name.
    const Zentrova::test::FileTree other = Fixture::Folder("乙单");
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    // The question opens inside this call, so the switch is finished when it returns.
    List()->setCurrentText("乙单");
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(ItemOf("ShoppingList"));
    QVERIFY(!ItemOf("QXLogo"));
    QCOMPARE(Fixture::Folder("乙单"), other);
    InvoiceTemplateStore::Instance()->Reload();
    // The stored x of 40 plus the move by 10 gives 50. Reloading first makes sure that the number
    // comes from the file.
    QCOMPARE(InvoiceTemplateStore::Instance()->FindTemplate("甲单")->groups.value("Header").at(0).x, 50);
}

void tst_InvoiceTemplateDlg::paperSizeIsKeptUntilSaved()
{
    QVERIFY(Fixture::Store("发货单", {{"Header", {Fixture::Item("QXLogo")}}}));
    Open("发货单");
    const Zentrova::test::FileTree before = Fixture::Folder("发货单");
    ModalAnswers answers;
    answers.Then(FillTemplateDialog(QString(), "100", "140"));
    QTest::mouseClick(Button("m_pModifyBtn"), Qt::LeftButton);
    QCOMPARE(answers.Pending(), 0);
    // Seen gives text and title joined by a bar, and the title alone matters here. value(0) yields
    // an empty string if no dialog opened, so the check fails with a message and does not read
    // past the list.
    QVERIFY2(answers.Seen().value(0).endsWith("|修改纸张大小"), qPrintable(answers.Seen().value(0)));
    QVERIFY(Button("m_pSaveBtn")->isEnabled());
    QCOMPARE(m_editor->findChild<QLabel *>(QStringLiteral("realSizeLabel"))->text(), QString("100*140"));
    // The canvas follows the new size at once: a paper width of 100 makes a scene 377 wide, while
    // the folder stays as it was until the save.
    QCOMPARE(Scene()->sceneRect().width(), 377.);
    QCOMPARE(Fixture::Folder("发货单"), before);
    QTest::mouseClick(Button("m_pSaveBtn"), Qt::LeftButton);
    InvoiceTemplateStore::Instance()->Reload();
    QCOMPARE(InvoiceTemplateStore::Instance()->FindTemplate("发货单")->width, 100.f);

    // The same size again changes nothing.
    answers.Then(FillTemplateDialog(QString(), "100", "140"));
    QTest::mouseClick(Button("m_pModifyBtn"), Qt::LeftButton);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(!Button("m_pSaveBtn")->isEnabled());
}

void tst_InvoiceTemplateDlg::deletionShowsTheFirstRemainingTemplate()
{
    QVERIFY(Fixture::Store("甲单", {{"Header", {Fixture::Item("QXLogo")}}}));
    QVERIFY(Fixture::Store("乙单", {{"Header", {Fixture::Item("ShoppingList")}}}));
    Open("乙单");
    ModalAnswers answers;
    // The answers are used in this order: tick and delete in the dialog, OK on its report, and a
    // dismissal at the end.
    answers.Then(DeleteAllOffered()).Then(ModalAnswers::Click(QMessageBox::Ok)).Then(ModalAnswers::Dismiss());
    QTest::mouseClick(Button("m_pDelBtn"), Qt::LeftButton);
    QCOMPARE(answers.Pending(), 0);
    // Although everything offered was ticked, the default template remains, and the editor turns
    // to it because the template it showed is gone.
    QCOMPARE(List()->count(), 1);
    QCOMPARE(List()->currentText(), kDefault);
    QVERIFY(ItemOf("ClientInfo"));
    QVERIFY(Button("m_pRecoverBtn")->isVisible());
    QVERIFY(Button("m_pDelBtn")->isEnabled());
}

void tst_InvoiceTemplateDlg::onlyTheDefaultTemplateIsRestored()
{
    QVERIFY(Fixture::Store("发货单", {{"Header", {Fixture::Item("QXLogo")}}}));
    Open("发货单");
    QVERIFY(!Button("m_pRecoverBtn")->isVisible());
    List()->setCurrentText(kDefault);
    QVERIFY(Button("m_pRecoverBtn")->isVisible());
    // The state before the edit. The folder must differ from it after the save, otherwise the
    // restore below would have nothing to undo.
    const Zentrova::test::FileTree installed = Fixture::Folder(kDefault);
    ItemOf("OrderId")->MoveItemBy(0, 10);
    QTest::mouseClick(Button("m_pSaveBtn"), Qt::LeftButton);
    QVERIFY(Fixture::Folder(kDefault) != installed);
    // Gives an item the focus, which enables the font box. The restore rebuilds the canvas, so
    // that the focus is lost and the box has to be disabled again.
    Press(ItemOf("OrderId"));
    QVERIFY(m_editor->findChild<QWidget *>(QStringLiteral("m_pFontName"))->isEnabled());
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    QTest::mouseClick(Button("m_pRecoverBtn"), Qt::LeftButton);
    QCOMPARE(answers.Seen(),
             QStringList{"还原当前模板，会导致当前模板包含的自定义信息丢失，是否继续还原？|橙岭工作台"});
    // The saved move had brought the field from 90 to 100; 90 is its place in the installed
    // template.
    QCOMPARE(ItemOf("OrderId")->GetRect().y(), 90.);
    QVERIFY(!Button("m_pSaveBtn")->isEnabled());
    QVERIFY(!m_editor->findChild<QWidget *>(QStringLiteral("m_pFontName"))->isEnabled());
}

void tst_InvoiceTemplateDlg::failedRestoreIsTold()
{
    Zentrova::test::LogCapture capture;
    QVERIFY(capture.IsValid());
    Open(kDefault);
    // Removed after Open, because the editor needs the installed template to show it first. What
    // is missing then is the source of the restore.
    QVERIFY(QDir(Zentrova::network::config::GetSystemTradePluginDir() + "Invoice").removeRecursively());
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes)).Then(ModalAnswers::Click(QMessageBox::Ok));
    QTest::mouseClick(Button("m_pRecoverBtn"), Qt::LeftButton);
    // The first box is the question whether to restore, so the report of the failure is the
    // second, at index 1.
    QCOMPARE(answers.Seen().value(1), QString("恢复模板三联单自定义模板失败|橙岭工作台"));
    QVERIFY(capture.Has("ERROR", "trade", "恢复模板失败"));
}

void tst_InvoiceTemplateDlg::unwritableTemplateStaysModified()
{
    QVERIFY(Fixture::Store("发货单", {{"Header", {Fixture::Item("QXLogo")}}}));
    Open("发货单");
    // A folder in the place of the file stops writing even for the superuser.
    QVERIFY(QFile::remove(Fixture::IniPath("发货单")));
    QVERIFY(QDir().mkpath(Fixture::IniPath("发货单")));
    ItemOf("QXLogo")->MoveItemBy(10, 0);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QTest::mouseClick(Button("m_pSaveBtn"), Qt::LeftButton);
    QCOMPARE(answers.Seen(), QStringList{"无法写入配置文件！|橙岭工作台"});
    // A failed save must leave the button enabled, so that the changes still count as unsaved and
    // the save can be tried again.
    QVERIFY(Button("m_pSaveBtn")->isEnabled());
}

// Clicks the centre of an item in scene coordinates, which gives it the focus. The release belongs
// to it, so that no drag is left under way.
void tst_InvoiceTemplateDlg::Press(TemplateItem *item)
{
    const QPointF centre = item->GetRect().center();
    Zentrova::test::SendSceneMouse(*Scene(), QEvent::GraphicsSceneMousePress, centre);
    Zentrova::test::SendSceneMouse(*Scene(), QEvent::GraphicsSceneMouseRelease, centre);
}

// Finds a tool bar action by its visible text, which has to match exactly; null if there is none.
QAction *tst_InvoiceTemplateDlg::ToolAction(const QString &text) const
{
    for (QAction *action : m_editor->findChild<QToolBar *>(QStringLiteral("templates_main_toolbar"))->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Carries out one action named in words by the data table. Actions compared by their start may
// carry the ending ", undo", which takes back the last step afterwards. Delete key, menu 删除 and
// same size have to match exactly, so with that ending they would do nothing but the undo.
void tst_InvoiceTemplateDlg::Act(const QString &action, TemplateItem *item)
{
    auto *sizes = m_editor->findChild<QComboBox *>(QStringLiteral("m_pFontSize"));
    if (action.startsWith("uncheck row")) {
        Row(item->GetItemInfo().type)->setCheckState(0, Qt::Unchecked);
    } else if (action == "Delete key") {
        Press(item);
        QTest::keyClick(View(), Qt::Key_Delete);
    } else if (action == "menu 删除") {
        Press(item);
        // The caller owns the menu. It is built for the point and never opened, so no popup has to
        // be answered.
        QScopedPointer<QMenu> menu(Editing()->ContextMenuAt(View()->mapFromScene(item->GetRect().center())));
        // Relies on 删除 being the last entry, as canvasMenuFitsTheItem expects for each kind of
        // item.
        menu->actions().last()->trigger();
    } else if (action.startsWith("bold")) {
        Press(item);
        ToolAction("粗体")->trigger();
        if (action == "bold twice")
            ToolAction("粗体")->trigger();
    } else if (action == "same size") {
        Press(item);
        // Setting the box to the text it already shows would signal no change, so the editing
        // object is called directly with the index of size 10.
        Editing()->SetItemFontSize(sizes->findText("10"));
    } else if (action.startsWith("other size")) {
        Press(item);
        sizes->setCurrentText("12");
    }
    if (action.endsWith(", undo"))
        Steps()->undo();
}

// "shown|hidden row checked|unchecked|none steps count/index modified|saved weight size".
QString tst_InvoiceTemplateDlg::Describe(TemplateItem *item) const
{
    // Steps are given as count and index: 1/1 after an edit, 1/0 once it is undone, because the
    // undone step stays on the stack for redo. A type without a tree row is reported as none.
    const QTreeWidgetItem *row = Row(item->GetItemInfo().type);
    const QString rowState = !row ? "none" : row->checkState(0) == Qt::Checked ? "checked" : "unchecked";
    return QStringLiteral("%1 row %2 steps %3/%4 %5 weight %6 size %7")
        .arg(item->isVisible() ? "shown" : "hidden", rowState)
        .arg(Steps()->count())
        .arg(Steps()->index())
        .arg(Button("m_pSaveBtn")->isEnabled() ? "modified" : "saved")
        .arg(item->GetFont().weight())
        .arg(item->GetFont().pointSize());
}

void tst_InvoiceTemplateDlg::templateTheStoreLostIsWrittenNowhere()
{
    Zentrova::test::LogCapture capture;
    QVERIFY(capture.IsValid());
    QVERIFY(Fixture::Store("甲单", {{"Header", {Fixture::Item("QXLogo")}}}));
    QVERIFY(Fixture::Store("乙单", {{"Header", {Fixture::Item("ShoppingList")}}}));
    Open("甲单");
    // The folder goes behind the editor's back and the store reads the disk again.
    QVERIFY(QDir(QFileInfo(Fixture::IniPath("甲单")).path()).removeRecursively());
    InvoiceTemplateStore::Instance()->Reload();
    // The other template is watched as well, since a save that finds no record must not fall back
    // on a different one.
    const Zentrova::test::FileTree other = Fixture::Folder("乙单");
    ItemOf("QXLogo")->MoveItemBy(10, 0);
    QTest::mouseClick(Button("m_pSaveBtn"), Qt::LeftButton);
    QVERIFY(capture.Has("ERROR", "trade", "配置文件 甲单 不存在！"));
    // As nothing was written, the changes still count as unsaved.
    QVERIFY(Button("m_pSaveBtn")->isEnabled());
    QVERIFY(!QFileInfo::exists(Fixture::IniPath("甲单")));

    // Nor does a new paper size.
    ModalAnswers answers;
    // The moved logo is still unsaved, so the button first asks whether to save and opens the size
    // dialog after that. The answers are queued in the same order.
    answers.Then(ModalAnswers::Click(QMessageBox::No)).Then(FillTemplateDialog(QString(), "100", "140"));
    QTest::mouseClick(Button("m_pModifyBtn"), Qt::LeftButton);
    QCOMPARE(answers.Pending(), 0);
    // Looks for the folder and not just the file: neither attempt may bring it back.
    QVERIFY(!QFileInfo::exists(QFileInfo(Fixture::IniPath("甲单")).path()));
    QCOMPARE(Fixture::Folder("乙单"), other);
}

void tst_InvoiceTemplateDlg::itemEditsMakeTheirSteps_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("outcome");
    // Each outcome is a text in the form Describe returns. Weight 50 is normal and 75 is bold.
    QTest::newRow("bold") << "bold"
                          << "OrderId"
                          << "shown row checked steps 1/1 modified weight 75 size 10";
    // Switching bold on and off again makes two steps, not none, and leaves the template modified
    // although the font is as before.
    QTest::newRow("bold twice") << "bold twice"
                                << "OrderId"
                                << "shown row checked steps 2/2 modified weight 50 size 10";
    // Choosing the size the item already has makes no step and leaves nothing to save.
    QTest::newRow("same size") << "same size"
                               << "OrderId"
                               << "shown row checked steps 0/0 saved weight 50 size 10";
    QTest::newRow("other size") << "other size"
                                << "OrderId"
                                << "shown row checked steps 1/1 modified weight 50 size 12";
    // Undo brings the size back to 10, but the save button stays enabled.
    QTest::newRow("other size, undo") << "other size, undo"
                                      << "OrderId"
                                      << "shown row checked steps 1/0 modified weight 50 size 10";
    QTest::newRow("uncheck row") << "uncheck row"
                                 << "OrderId"
                                 << "hidden row unchecked steps 1/1 modified weight 50 size 10";
    QTest::newRow("uncheck row, undo") << "uncheck row, undo"
                                       << "OrderId"
                                       << "shown row checked steps 1/0 modified weight 50 size 10";
    // Deleting a field hides it and clears its tick, the same outcome as unticking its row.
    QTest::newRow("Delete key on a field") << "Delete key"
                                           << "OrderId"
                                           << "hidden row unchecked steps 1/1 modified weight 50 size 10";
    // A free text has no row to untick. The Delete key hides it without a step on the stack,
    // whereas 删除 in the menu, in the next row, makes one.
    QTest::newRow("Delete key on a free text") << "Delete key"
                                               << "otherMsg"
                                               << "hidden row none steps 0/0 modified weight 50 size 10";
    QTest::newRow("menu 删除 on a free text") << "menu 删除"
                                              << "otherMsg"
                                              << "hidden row none steps 1/1 modified weight 50 size 10";
}

void tst_InvoiceTemplateDlg::itemEditsMakeTheirSteps()
{
    QFETCH(QString, action);
    QFETCH(QString, type);
    QFETCH(QString, outcome);
    QVERIFY(Fixture::Store("发货单", EditedGroups()));
    Open("发货单");
    TemplateItem *item = ItemOf(type);
    QVERIFY(item);
    Act(action, item);
    // The pointer is read after the action, even after a deletion. This holds because deleting an
    // item hides it and keeps the object.
    QCOMPARE(Describe(item), outcome);
    QVERIFY(!ToolAction("粗体")->isCheckable());
}

void tst_InvoiceTemplateDlg::undoOfASizeShowsItInTheBoxes()
{
    QVERIFY(Fixture::Store("发货单", EditedGroups()));
    Open("发货单");
    auto *sizes = m_editor->findChild<QComboBox *>(QStringLiteral("m_pFontSize"));
    Act("other size", ItemOf("OrderId"));
    QCOMPARE(sizes->currentText(), QString("12"));
    Steps()->undo();
    // The undo has to reach the size box too, not just the item, as long as the item has the
    // focus.
    QCOMPARE(sizes->currentText(), QString("10"));
    Steps()->redo();
    // Another item has the focus: the boxes stay with it.
    Press(ItemOf("QXLogo"));
    // The redo had set OrderId to 12 again. This undo changes it back to 10 while the logo has the
    // focus, so neither the logo nor the box may take over anything from it.
    Steps()->undo();
    QCOMPARE(ItemOf("OrderId")->GetFont().pointSize(), 10);
    QCOMPARE(sizes->currentText(), QString("10"));
    QCOMPARE(ItemOf("QXLogo")->GetFont().pointSize(), 10);
}

void tst_InvoiceTemplateDlg::canvasMenuFitsTheItem_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("entries");
    // The entries depend on the item: a logo has no font to set, and just the free text can be
    // edited.
    QTest::newRow("logo") << "QXLogo" << false << QStringList{"删除"};
    QTest::newRow("free text") << "otherMsg" << false << QStringList{"编辑", "字体设置", "删除"};
    QTest::newRow("other field") << "OrderId" << false << QStringList{"字体设置", "删除"};
    // The free text is being typed in while the menu is asked for over another item, and no
    // entries are expected.
    QTest::newRow("while a text is typed") << "OrderId" << true << QStringList();
}

void tst_InvoiceTemplateDlg::canvasMenuFitsTheItem()
{
    QFETCH(QString, type);
    QFETCH(bool, editing);
    QFETCH(QStringList, entries);
    QVERIFY(Fixture::Store("发货单", EditedGroups()));
    Open("发货单");
    if (editing)
        m_editor->EditItemText(ItemOf("otherMsg"));
    // ContextMenuAt takes a point of the view, so the centre of the item is mapped from the scene
    // first.
    QScopedPointer<QMenu> menu(Editing()->ContextMenuAt(View()->mapFromScene(ItemOf(type)->GetRect().center())));
    QStringList texts;
    // No menu at all counts as one without entries, which is the expected result while a text is
    // typed.
    for (QAction *action : menu ? menu->actions() : QList<QAction *>())
        texts << action->text();
    QCOMPARE(texts, entries);
}

void tst_InvoiceTemplateDlg::droppedTextIsTypedInPlace()
{
    QVERIFY(Fixture::Store("发货单", EditedGroups()));
    Open("发货单");
    // Called by name through the meta-object, as a drop on the view would need a real drag.
    // invokeMethod returns false if the view has no such member.
    QVERIFY(QMetaObject::invokeMethod(View(), "AddDefCustomTextItem", Q_ARG(QPointF, QPointF(302.7, 402.2))));
    TemplateItem *dropped = nullptr;
    for (QGraphicsItem *candidate : Scene()->items()) {
        auto *item = dynamic_cast<TemplateItem *>(candidate);
        // Two free texts are on the canvas now; the stored one lies at 20,140, so the other is the
        // dropped one.
        if (item && item->GetItemInfo().type == "otherMsg" && item->GetRect().topLeft() != QPointF(20, 140))
            dropped = item;
    }
    QVERIFY(dropped);
    const TEMPLATE_ITEM_INFO info = dropped->GetItemInfo();
    // The drop at 302.7,402.2 puts the text at 300,400, with the size of 100x28 that a free text
    // has.
    QCOMPARE(QRect(info.x, info.y, int(info.width), int(info.height)), QRect(300, 400, 100, 28));
    QCOMPARE(info.text, QString("请输入"));
    QVERIFY(info.FontBold);
    QCOMPARE(info.FontSize, 12);
    // While the text is typed, the item itself is hidden and a separate editor item is shown
    // instead.
    QVERIFY(!dropped->isVisible());
    DefCustomTextItem *editor = nullptr;
    for (QGraphicsItem *candidate : Scene()->items())
        editor = dynamic_cast<DefCustomTextItem *>(candidate) ? dynamic_cast<DefCustomTextItem *>(candidate) : editor;
    QVERIFY(editor && editor->isVisible());
    // The whole placeholder is selected, so the first input replaces it. That is why the final
    // text below is 多谢惠顾 alone, without 请输入 before it.
    QCOMPARE(editor->textCursor().selectedText(), QString("请输入"));
    // Dropping the text makes one undo step, before anything has been typed.
    QCOMPARE(Steps()->count(), 1);
    QVERIFY(Button("m_pSaveBtn")->isEnabled());

    // Chinese comes typed through the input method; a press on empty paper ends the typing.
    QInputMethodEvent typed;
    typed.setCommitString("多谢惠顾");
    QApplication::sendEvent(View(), &typed);
    // The point 600,300 lies outside the frames of the stored items and of the dropped text.
    Zentrova::test::SendSceneMouse(*Scene(), QEvent::GraphicsSceneMousePress, QPointF(600, 300));
    Zentrova::test::SendSceneMouse(*Scene(), QEvent::GraphicsSceneMouseRelease, QPointF(600, 300));
    QVERIFY(!editor->isVisible());
    QVERIFY(dropped->isVisible());
    QCOMPARE(dropped->GetText(), QString("多谢惠顾"));
}

void tst_InvoiceTemplateDlg::savedFileDropsDeletedTextsAndKeepsHiddenFields()
{
    QVERIFY(Fixture::Store("发货单", EditedGroups()));
    Open("发货单");
    Act("Delete key", ItemOf("otherMsg"));
    Act("uncheck row", ItemOf("OrderId"));
    QTest::mouseClick(Button("m_pSaveBtn"), Qt::LeftButton);
    // Deletion and unticking both hide an item on the canvas but differ in the file: the free text
    // is gone, while the field stays with its hidden mark, like the two amounts added on loading.
    // ClientInfo comes before Header because the groups are listed by key.
    QCOMPARE(StoredItems("发货单"), (QStringList{"ClientInfo OrderId hidden", "ClientInfo Freight hidden",
                                                 "ClientInfo OrderSellerPrice hidden", "Header QXLogo shown"}));
}

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included at
// its end.
QTEST_MAIN(tst_InvoiceTemplateDlg)
#include "tst_InvoiceTemplateDlg.moc"
