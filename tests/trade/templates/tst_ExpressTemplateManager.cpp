/*
 * Operates the waybill template manager through its own widgets and checks three places against
 * each other: the field tree, the items on the canvas and template.ini on disk. init() rebuilds
 * the template folders and opens a manager before each test or data row; Open() can be called
 * again to see what a new manager reads from disk. Tests look up fields and items by key, change
 * them, and follow the change through the undo stack, the save button and the stored records.
 * Modal boxes are answered from a queue prepared before the action, and a Dismiss left at its end
 * proves that no further box appeared.
 */
#include "TradePlugin/core/TemplateItemEntry.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/templatecanvas/CustomItem.h"
#include "TradePlugin/templatecanvas/DefCustomTextItem.h"
#include "TradePlugin/templatecanvas/ExpressGraphicsView.h"
#include "TradePlugin/templates/expresstemplatemanager.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniTextFormat.h"
#include "common/utils/PathUtils.h"
#include "support/AwbTemplateEnv.h"
#include "support/ModalAnswers.h"
#include "support/WaybillTemplateFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QDir>
#include <QGraphicsScene>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WaybillTemplateFixture;

namespace {

// Listed first, so opened first.
const char kOpen[] = "乙快递";
// Stored as UTF-8 bytes, hence the fromUtf8() calls wherever a QString is needed.
const char kOther[] = "甲快递";

WaybillTemplateFixture::Groups Groups()
{
    // Both templates share these items. The order within Receiver matters: closingWithChangesAsks
    // reads receiveAddr as the second record, and restore drops it with removeLast().
    WaybillTemplateFixture::Groups groups;
    groups[QStringLiteral("SenderInfo")] = {
        WaybillTemplateFixture::Item(QStringLiteral("senderName"), QStringLiteral("发件人姓名"), QRect(20, 20, 120, 30))};
    groups[QStringLiteral("Receiver")] = {
        WaybillTemplateFixture::Item(QStringLiteral("receiveName"), QStringLiteral("收件人姓名"), QRect(20, 80, 120, 30)),
        WaybillTemplateFixture::Item(QStringLiteral("receiveAddr"), QStringLiteral("收件人地址"), QRect(160, 80, 200, 30))};
    groups[QStringLiteral("OtherInfo")] = {
        WaybillTemplateFixture::Item(QStringLiteral("otherMsg"), QStringLiteral("易碎品"), QRect(20, 140, 120, 30))};
    return groups;
}

// The open template's company, with an agreement, so that templates can be
// made for it.
const int kCompanyId = 2001;

// Fills the new-template form (company, name, picture, size) and makes the template.
QList<ModalAnswers::Answer> NewTemplateAnswers(const QString &name, const QString &picture)
{
    // The name is captured by value, as the answer runs after this function has returned. A dialog
    // without the name field is turned down with false.
    const ModalAnswers::Answer fill = [name](QDialog *dialog) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("newExpressName"));
        if (!field)
            return false;
        field->setText(name);
        dialog->findChild<QLineEdit *>(QStringLiteral("expressRealWidth"))->setText(QStringLiteral("100"));
        dialog->findChild<QLineEdit *>(QStringLiteral("expressRealHeight"))->setText(QStringLiteral("60"));
        // Clicked from a zero timer so that this answer returns before the file dialog opens; that
        // dialog is the business of the next answer.
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("browseExpressImg")), &QPushButton::click);
        return true;
    };
    const ModalAnswers::Answer make = [](QDialog *dialog) {
        // This picture is the form's field, not the path of the same name, which the lambda does
        // not capture. While the field is empty no file has been chosen yet, and the answer
        // returns false.
        auto *picture = dialog->findChild<QLineEdit *>(QStringLiteral("expressImg"));
        if (!picture || picture->text().isEmpty())
            return false;
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("okBtn")), &QPushButton::click);
        return true;
    };
    // The order follows the form: fill it in, pick the file, then confirm.
    return {fill, ModalAnswers::ChooseFile(picture), make};
}

// Ticks the entries of names in the delete dialog, keeps what it offered and deletes.
ModalAnswers::Answer DeleteAnswer(const QStringList &names, QStringList &offered)
{
    // names is copied, but offered is a reference to the caller's list, which must live until the
    // answer has run.
    return [names, &offered](QDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>();
        if (!list)
            return false;
        for (int row = 0; row < list->count(); ++row) {
            offered << list->item(row)->text();
            if (names.contains(list->item(row)->text()))
                list->item(row)->setCheckState(Qt::Checked);
        }
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            // The button is found by its caption. The timer is bound to the button, so nothing
            // happens if the button is destroyed first.
            if (button->text() == QStringLiteral("删除"))
                QTimer::singleShot(0, button, [button] {
                    // click() does nothing on a disabled button, so it is enabled first and does
                    // not depend on the ticks set from code having done that.
                    button->setEnabled(true);
                    button->click();
                });
        }
        return true;
    };
}

} // namespace

// The waybill template manager over templates in a user folder of its own:
// the field checks, item editing and the commands over the list.
class tst_ExpressTemplateManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void fieldTreePerMerchantType_data();
    void fieldTreePerMerchantType();
    void companyTemplateWithoutTree();
    void fieldTheGroupLacksIsToldAndShown();
    void checkingAnOtherFieldAddsItsItem();
    void checkingAMissingSenderFieldOnlyChecks();
    void uncheckingHidesAndUndoShowsWithoutASecondStep();
    void deleteKey_data();
    void deleteKey();
    void droppedTextIsSavedAndReopened();
    void switchingWithChangesAsksOnce_data();
    void switchingWithChangesAsksOnce();
    void downloadedTemplateIsListedOnce_data();
    void downloadedTemplateIsListedOnce();
    void restore_data();
    void restore();
    void closingWithChangesAsks();
    void unansweredCloseQuestionKeepsTheChanges_data();
    void unansweredCloseQuestionKeepsTheChanges();
    void newTemplate_data();
    void newTemplate();
    void deleteNeverOffersTheProtectedTemplate();
    void deletingEveryTemplate();
    void failedSaveKeepsTheChanges();

private:
    // Replaces the manager by a new one over the folders as they are now; pointers to items,
    // fields or the undo stack of the old one are invalid afterwards.
    void Open();
    QString TemplateDir(const char *name) const;
    QString TemplateFile(const char *name) const;
    QTreeWidgetItem *Field(const QString &key) const;
    CustomItem *Item(const QString &type) const;
    // Asked of the manager each time, since Open() replaces it.
    QUndoStack *Undo() const { return m_manager->UndoStack(); }
    QComboBox *List() const;
    QPushButton *Button(const char *name) const;
    static QList<TEMPLATE_ITEM_INFO> Saved(const QString &file, const QString &group);
    static bool Has(const QList<TEMPLATE_ITEM_INFO> &records, const QString &type, const QString &text = QString());

    // One folder set serves all tests, which is why init() empties it. It is declared before
    // m_manager, so the manager is destroyed first.
    AwbTemplateEnv m_env;
    QScopedPointer<expresstemplatemanager> m_manager;
};

void tst_ExpressTemplateManager::initTestCase()
{
    QVERIFY(m_env.IsValid());
    LOGISTICS_INFO company;
    company.logisticsId = kCompanyId;
    // The company carries the name of the open template, and newTemplate expects its template to
    // be called by that name plus "_新版".
    company.logisticsName = QString::fromUtf8(kOpen);
    company.agreeFlag = true;
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(kCompanyId, company);
    Zentrova::core::plugin::PLUGIN_USER_INFO user;
    // The same value as in the row "QSA" of fieldTreePerMerchantType; the other tests rely on the
    // field tree that goes with it.
    user.model = 0;
    UserInfo::Instance()->SetUserInfo(user);
}

void tst_ExpressTemplateManager::init()
{
    // Both folders are removed, so each test starts with exactly two user templates and no
    // installed copies. Tests that need the system folder create it themselves.
    QDir(m_env.UserTemplatesDir()).removeRecursively();
    QDir(m_env.SystemTemplatesDir()).removeRecursively();
    for (const char *name : {kOpen, kOther}) {
        QVERIFY(WaybillTemplateFixture::Write(TemplateDir(name), Groups(), QSizeF(100, 60)));
        QVERIFY(WaybillTemplateFixture::WriteBackground(TemplateDir(name), Groups(), QSizeF(100, 60)));
    }
    // Only the open template gets a script.
    QVERIFY(AwbTemplateEnv::WriteScript(m_env.UserTemplatesDir(), QString::fromUtf8(kOpen), AwbTemplateEnv::DemoScript));
    Open();
}

void tst_ExpressTemplateManager::cleanup()
{
    // The manager goes before the next init() removes the folders it works on.
    m_manager.reset();
}

void tst_ExpressTemplateManager::Open()
{
    // The new manager is constructed before reset() deletes the old one, so for a moment both
    // exist; opening() empties the pointer first to avoid that.
    m_manager.reset(new expresstemplatemanager);
    m_manager->InitTemplate(QString());
    m_manager->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_manager.data()));
    // the text editor takes the focus in an active scene only
    QEvent activate(QEvent::WindowActivate);
    // The event is sent straight to the scene, so it does not matter whether the platform
    // activates the window. There may be no scene at all, as when opening() starts with an empty
    // list.
    if (QGraphicsScene *scene = m_manager->findChild<ExpressGraphicsView *>()->scene())
        QApplication::sendEvent(scene, &activate);
}

QString tst_ExpressTemplateManager::TemplateDir(const char *name) const
{
    return m_env.UserTemplatesDir() + QString::fromUtf8(name);
}

QString tst_ExpressTemplateManager::TemplateFile(const char *name) const
{
    return TemplateDir(name) + QStringLiteral("/template.ini");
}

QTreeWidgetItem *tst_ExpressTemplateManager::Field(const QString &key) const
{
    for (QTreeWidgetItemIterator it(m_manager->findChild<QTreeWidget *>(QStringLiteral("tree"))); *it; ++it) {
        // Items without a parent are the group headings and are skipped. The key is kept in the
        // user role; the text shown is a label.
        if ((*it)->parent() && (*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    }
    // Null means that the tree has no such field; deleteKey uses this for the custom text.
    return nullptr;
}

CustomItem *tst_ExpressTemplateManager::Item(const QString &type) const
{
    QGraphicsScene *scene = m_manager->findChild<ExpressGraphicsView *>()->scene();
    // items() also returns hidden items, so a hidden item is found here and the tests ask it for
    // isVisible(). Of several items with one type the topmost is returned.
    for (QGraphicsItem *graphic : scene ? scene->items() : QList<QGraphicsItem *>()) {
        auto *item = dynamic_cast<CustomItem *>(graphic);
        if (item && item->GetItemInfo().type == type)
            return item;
    }
    return nullptr;
}

QComboBox *tst_ExpressTemplateManager::List() const
{
    return m_manager->findChild<QComboBox *>(QStringLiteral("comboBoxExpressList"));
}

QPushButton *tst_ExpressTemplateManager::Button(const char *name) const
{
    return m_manager->findChild<QPushButton *>(QLatin1String(name));
}

QList<TEMPLATE_ITEM_INFO> tst_ExpressTemplateManager::Saved(const QString &file, const QString &group)
{
    // Reads the file with its own QSettings, so the result is what was stored and not what the
    // manager holds.
    QSettings ini(file, Zentrova::utils::IniTextFormat::Format());
    return TemplateItemEntry::ReadGroup(ini, group);
}

bool tst_ExpressTemplateManager::Has(const QList<TEMPLATE_ITEM_INFO> &records, const QString &type, const QString &text)
{
    for (const TEMPLATE_ITEM_INFO &record : records) {
        // An empty text matches a record of the type whatever its text is.
        if (record.type == type && (text.isEmpty() || record.text == text))
            return true;
    }
    return false;
}

void tst_ExpressTemplateManager::opening_data()
{
    QTest::addColumn<QString>("folders");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("listed");
    QTest::newRow("user folder empty") << "empty" << "用户目录为空，建议您下载快递单模板！" << 0;
    // The system folder holds copies of both templates, hence two entries after the user folder is
    // made again.
    QTest::newRow("user folder missing, installed there") << "installed" << "用户目录不存在，将从系统目录复制模版！" << 2;
    QTest::newRow("both missing") << "none" << "系统目录不存在，文件损坏，可能需要重新安装本程序！" << 0;
}

// What the merchant is told once when the folders are not as they should be.
void tst_ExpressTemplateManager::opening()
{
    QFETCH(QString, folders);
    QFETCH(QString, shown);
    // init() has already opened a manager over complete folders; it is dropped before they are
    // changed.
    m_manager.reset();
    QVERIFY(QDir().mkpath(m_env.SystemTemplatesDir()));
    // The copy has to be made while the user folder still exists; it is removed right below.
    if (folders == QLatin1String("installed"))
        QVERIFY(Zentrova::utils::CopyDirectory(m_env.UserTemplatesDir(), m_env.SystemTemplatesDir(), true));
    QVERIFY(QDir(m_env.UserTemplatesDir()).removeRecursively());
    // An empty user folder and an absent one are told apart, so for this row it is created again
    // after the removal.
    if (folders == QLatin1String("empty"))
        QVERIFY(QDir().mkpath(m_env.UserTemplatesDir()));
    if (folders == QLatin1String("none"))
        QVERIFY(QDir(m_env.SystemTemplatesDir()).removeRecursively());
    ModalAnswers answers;
    // One box is expected. The Dismiss behind it must still be pending, so a second box would fail
    // the test.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then(ModalAnswers::Dismiss());
    Open();
    QCOMPARE(answers.Pending(), 1);
    QVERIFY2(answers.Seen().join(QLatin1Char('\n')).contains(shown), qPrintable(answers.Seen().join(QLatin1Char('|'))));
    // QTEST compares with the column of the data row directly, without a QFETCH.
    QTEST(List()->count(), "listed");
    QCOMPARE(QDir(m_env.UserTemplatesDir() + QString::fromUtf8(kOpen)).exists(), folders == QLatin1String("installed"));
    if (List()->count() == 0)
        QVERIFY(!Item(QStringLiteral("senderName")));
}

void tst_ExpressTemplateManager::fieldTreePerMerchantType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("receiverFields");
    QTest::newRow("QSA") << 0 << QStringList{"发件人", "收件人", "商品", "其它"}
                         << QStringList{"收件人地址", "收件人所在城市", "收件人手机号码", "收件人姓名", "收件人邮编", "备注"};
    QTest::newRow("QSB") << 2 << QStringList{"发件人", "分拣中心", "其它"}
                         << QStringList{"分拣中心地址", "配送中心城市", "电话", "联系人"};
    QTest::newRow("QSAL") << 5 << QStringList{"发件人", "分拣中心", "其它"}
                          << QStringList{"分拣中心地址", "配送中心城市", "电话", "联系人"};
}

void tst_ExpressTemplateManager::fieldTreePerMerchantType()
{
    QFETCH(int, userType);
    Zentrova::core::plugin::PLUGIN_USER_INFO user;
    user.model = userType;
    // The merchant type is set before Open(), because the tree is built for the type found at that
    // time.
    UserInfo::Instance()->SetUserInfo(user);
    Open();
    // Put back before the first comparison: a failing one leaves the function, and the type would
    // otherwise carry over into the tests that follow.
    user.model = 0;
    UserInfo::Instance()->SetUserInfo(user);
    auto *tree = m_manager->findChild<QTreeWidget *>(QStringLiteral("tree"));
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("快递单信息"));
    QStringList groups;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        groups << tree->topLevelItem(i)->text(0);
    QTEST(groups, "groups");
    QStringList receiverFields;
    // The second group is the receiving side for each type, 收件人 in the first row and 分拣中心 in the
    // other two.
    for (int i = 0; i < tree->topLevelItem(1)->childCount(); ++i)
        receiverFields << tree->topLevelItem(1)->child(i)->text(0);
    QTEST(receiverFields, "receiverFields");
    QTreeWidgetItem *other = tree->topLevelItem(tree->topLevelItemCount() - 1);
    QTreeWidgetItem *drag = other->child(other->childCount() - 1);
    QCOMPARE(drag->text(0), QStringLiteral("用户自定义(拖动)"));
    // An invalid variant for the check state means that the entry has no check box; it is there
    // for dragging.
    QCOMPARE(drag->data(0, Qt::CheckStateRole), QVariant());
}

// The templates of company 2087 are not designed with the tree; the next
// template of another company is.
void tst_ExpressTemplateManager::companyTemplateWithoutTree()
{
    // The file is rewritten while the manager is open on the other template; it is read when the
    // list switches to it.
    QVERIFY(WaybillTemplateFixture::Write(TemplateDir(kOther), Groups(), QSizeF(100, 60), 2087));
    auto *tree = m_manager->findChild<QTreeWidget *>(QStringLiteral("tree"));
    QVERIFY(tree->isEnabled());
    List()->setCurrentText(QString::fromUtf8(kOther));
    QVERIFY(!tree->isEnabled());
    List()->setCurrentText(QString::fromUtf8(kOpen));
    QVERIFY(tree->isEnabled());
}

void tst_ExpressTemplateManager::fieldTheGroupLacksIsToldAndShown()
{
    WaybillTemplateFixture::Groups groups = Groups();
    // senderFax is a type the tree does not offer. The merchant is told once, and the item is put
    // on the canvas all the same.
    groups[QStringLiteral("SenderInfo")].append(
        WaybillTemplateFixture::Item(QStringLiteral("senderFax"), QStringLiteral("发件人传真"), QRect(20, 200, 120, 30)));
    QVERIFY(WaybillTemplateFixture::Write(TemplateDir(kOther), groups, QSizeF(100, 60)));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok)).Then(ModalAnswers::Dismiss());
    List()->setCurrentText(QString::fromUtf8(kOther));
    QCOMPARE(answers.Pending(), 1);
    QVERIFY(answers.Seen().join(QLatin1Char('\n')).contains(QString::fromUtf8(kOther) + QStringLiteral("模板不支持发件人传真信息！")));
    QVERIFY(Item(QStringLiteral("senderFax")));
    QVERIFY(Item(QStringLiteral("senderFax"))->isVisible());
}

void tst_ExpressTemplateManager::checkingAnOtherFieldAddsItsItem()
{
    QVERIFY(!Item(QStringLiteral("otherMsg_should_pay")));
    Field(QStringLiteral("otherMsg_should_pay"))->setCheckState(0, Qt::Checked);
    CustomItem *item = Item(QStringLiteral("otherMsg_should_pay"));
    QVERIFY(item);
    const TEMPLATE_ITEM_INFO info = item->GetItemInfo();
    // A field that the template file does not hold starts at the top left corner, 100 by 40, with
    // its label as text in bold 宋体 12.
    QCOMPARE(QRect(info.x, info.y, info.width, info.height), QRect(0, 0, 100, 40));
    QCOMPARE(info.text, QStringLiteral("应付金额"));
    QCOMPARE(info.FontName, QStringLiteral("宋体"));
    QCOMPARE(info.FontSize, 12);
    QVERIFY(info.FontBold);
    QVERIFY(item->isVisible());
    QCOMPARE(Undo()->count(), 1);
    QVERIFY(Button("btnSave")->isEnabled());
    // Undo hides the new item and does not delete it, so the pointer may still be used below.
    Undo()->undo();
    QVERIFY(!item->isVisible());
    QCOMPARE(Field(QStringLiteral("otherMsg_should_pay"))->checkState(0), Qt::Unchecked);
}

void tst_ExpressTemplateManager::checkingAMissingSenderFieldOnlyChecks()
{
    // Unlike a field of the last group, a sender field that the template lacks brings no item.
    // Comparing the number of scene items also rules out one created under another type.
    const int items = m_manager->findChild<ExpressGraphicsView *>()->scene()->items().size();
    Field(QStringLiteral("senderSign"))->setCheckState(0, Qt::Checked);
    QVERIFY(!Item(QStringLiteral("senderSign")));
    QCOMPARE(m_manager->findChild<ExpressGraphicsView *>()->scene()->items().size(), items);
    QCOMPARE(Field(QStringLiteral("senderSign"))->checkState(0), Qt::Checked);
    QCOMPARE(Undo()->count(), 0);
}

void tst_ExpressTemplateManager::uncheckingHidesAndUndoShowsWithoutASecondStep()
{
    CustomItem *item = Item(QStringLiteral("receiveName"));
    QCOMPARE(Field(QStringLiteral("receiveName"))->checkState(0), Qt::Checked);
    Field(QStringLiteral("receiveName"))->setCheckState(0, Qt::Unchecked);
    QVERIFY(!item->isVisible());
    QCOMPARE(Undo()->count(), 1);
    Undo()->undo();
    QVERIFY(item->isVisible());
    QCOMPARE(Field(QStringLiteral("receiveName"))->checkState(0), Qt::Checked);
    // Undo ticks the field again, and that tick must not be recorded as a new step. The count
    // stays 1, as the undone step is kept for redo, and index 0 says that it is undone.
    QCOMPARE(Undo()->count(), 1);
    QCOMPARE(Undo()->index(), 0);
}

void tst_ExpressTemplateManager::deleteKey_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("steps");
    QTest::newRow("catalogue field") << "receiveName" << 1;
    // Deleting the custom text leaves the undo stack empty but still enables saving, so the save
    // button cannot depend on the stack alone.
    QTest::newRow("custom text") << "otherMsg" << 0;
}

// A field's item deleted on the canvas unchecks its field as an undo step; a
// custom text has no field.
void tst_ExpressTemplateManager::deleteKey()
{
    QFETCH(QString, type);
    CustomItem *item = Item(type);
    item->setSelected(true);
    auto *view = m_manager->findChild<ExpressGraphicsView *>();
    QTest::keyClick(view, Qt::Key_Delete);
    QVERIFY(!item->isVisible());
    QTEST(Undo()->count(), "steps");
    QVERIFY(Button("btnSave")->isEnabled());
    if (QTreeWidgetItem *field = Field(type))
        QCOMPARE(field->checkState(0), Qt::Unchecked);
}

void tst_ExpressTemplateManager::droppedTextIsSavedAndReopened()
{
    auto *view = m_manager->findChild<ExpressGraphicsView *>();
    // The view's signal is emitted as if a text had been dropped at that point. The new editor
    // must then hold the scene's focus, which works because Open() has activated the scene.
    emit view->AddDefCustomTextItem(QPointF(200, 150));
    auto *textEditor = dynamic_cast<DefCustomTextItem *>(view->scene()->focusItem());
    QVERIFY(textEditor);
    textEditor->setPlainText(QStringLiteral("轻放"));
    // Editing ends with the loss of focus, so this comes before the click on save.
    textEditor->clearFocus();
    Button("btnSave")->click();
    QVERIFY(!Button("btnSave")->isEnabled());
    // The text is part of the search because the fixture already has an otherMsg record, 易碎品.
    QVERIFY(Has(Saved(TemplateFile(kOpen), QStringLiteral("OtherInfo")), QStringLiteral("otherMsg"),
                QStringLiteral("轻放")));
    // A new manager shows that the text comes back from the file and not from memory.
    Open();
    QCOMPARE(List()->currentText(), QString::fromUtf8(kOpen));
    QStringList texts;
    for (QGraphicsItem *graphic : m_manager->findChild<ExpressGraphicsView *>()->scene()->items()) {
        if (auto *item = dynamic_cast<CustomItem *>(graphic))
            texts << item->GetText();
    }
    QVERIFY(texts.contains(QStringLiteral("轻放")));
}

void tst_ExpressTemplateManager::switchingWithChangesAsksOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("hiddenInFile");
    QTest::newRow("No discards") << int(QMessageBox::No) << false;
    QTest::newRow("Yes saves the template that was open") << int(QMessageBox::Yes) << true;
}

void tst_ExpressTemplateManager::switchingWithChangesAsksOnce()
{
    QFETCH(int, answer);
    QFETCH(bool, hiddenInFile);
    // This is the pending change; the file has receiveAddr as shown until it is saved.
    Field(QStringLiteral("receiveAddr"))->setCheckState(0, Qt::Unchecked);
    ModalAnswers answers;
    // The Dismiss must be left over: switching asks one question, whatever the answer.
    answers.Then(ModalAnswers::Click(answer)).Then(ModalAnswers::Dismiss());
    List()->setCurrentText(QString::fromUtf8(kOther));
    QCOMPARE(answers.Pending(), 1);
    QVERIFY(answers.Seen().join(QLatin1Char('\n')).contains(QStringLiteral("模板有修改，是否保存？")));
    bool hidden = false;
    for (const TEMPLATE_ITEM_INFO &record : Saved(TemplateFile(kOpen), QStringLiteral("Receiver")))
        hidden = hidden || (record.type == QLatin1String("receiveAddr") && !record.show);
    QCOMPARE(hidden, hiddenInFile);
    // The change belongs to the template that was open, so the one switched to must keep all its
    // receiver records shown.
    for (const TEMPLATE_ITEM_INFO &record : Saved(TemplateFile(kOther), QStringLiteral("Receiver")))
        QVERIFY(record.show);
    QVERIFY(Item(QStringLiteral("receiveAddr"))->isVisible());
    QVERIFY(!Button("btnSave")->isEnabled());
}

void tst_ExpressTemplateManager::downloadedTemplateIsListedOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("listed already") << QString::fromUtf8(kOther) << QStringList{kOpen, kOther};
    // By code point 丙 comes before 乙, so its place at the end shows that a new name is appended
    // and not sorted in.
    QTest::newRow("new, at the end") << "丙快递" << QStringList{kOpen, kOther, "丙快递"};
}

void tst_ExpressTemplateManager::downloadedTemplateIsListedOnce()
{
    QFETCH(QString, name);
    // Called by name, so the method must be known to the meta-object system; otherwise
    // invokeMethod returns false and the check fails.
    QVERIFY(QMetaObject::invokeMethod(m_manager.data(), "OnDownTemplateFinished", Q_ARG(QString, name)));
    QStringList listed;
    for (int i = 0; i < List()->count(); ++i)
        listed << List()->itemText(i);
    QTEST(listed, "listed");
    // the downloaded template is not opened
    QCOMPARE(List()->currentText(), QString::fromUtf8(kOpen));
}

void tst_ExpressTemplateManager::restore_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("error");
    QTest::newRow("installed copy") << true << QString();
    QTest::newRow("none installed") << false << "该模板不可恢复，建议您重新下载该模板！";
}

void tst_ExpressTemplateManager::restore()
{
    QFETCH(bool, installed);
    QFETCH(QString, error);
    const QString name = List()->currentText();
    if (installed) {
        WaybillTemplateFixture::Groups groups = Groups();
        // The installed copy lacks receiveAddr, so the disappearance of that item proves that the
        // copy has replaced the user's template.
        groups[QStringLiteral("Receiver")].removeLast();
        const QString folder = m_env.SystemTemplatesDir() + name;
        QVERIFY(WaybillTemplateFixture::Write(folder, groups, QSizeF(100, 60)));
        QVERIFY(WaybillTemplateFixture::WriteBackground(folder, groups, QSizeF(100, 60)));
    }
    Field(QStringLiteral("senderName"))->setCheckState(0, Qt::Unchecked);
    ModalAnswers answers;
    // The question comes first in both rows; without an installed copy a second box with the error
    // follows.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    if (!error.isEmpty())
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Button("btnRecover")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(answers.Seen().join(QLatin1Char('\n')).contains(error), true);
    // After a restore nothing is left to save. When it is refused, the change to senderName stays
    // pending and receiveAddr stays on the canvas.
    QCOMPARE(Button("btnSave")->isEnabled(), !installed);
    QCOMPARE(Item(QStringLiteral("receiveAddr")) == nullptr, installed);
}

void tst_ExpressTemplateManager::closingWithChangesAsks()
{
    Field(QStringLiteral("receiveAddr"))->setCheckState(0, Qt::Unchecked);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));
    m_manager->close();
    QCOMPARE(answers.Pending(), 0);
    const QList<TEMPLATE_ITEM_INFO> receivers = Saved(TemplateFile(kOpen), QStringLiteral("Receiver"));
    // Both records are still written; hiding an item changes its show flag and does not remove it
    // from the file.
    QCOMPARE(receivers.size(), 2);
    QVERIFY(receivers.at(0).show);
    QVERIFY(!receivers.at(1).show);
}

void tst_ExpressTemplateManager::unansweredCloseQuestionKeepsTheChanges_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("the question's close button") << false;
}

void tst_ExpressTemplateManager::unansweredCloseQuestionKeepsTheChanges()
{
    QFETCH(bool, escape);
    const auto fileText = [this] {
        QFile file(TemplateFile(kOpen));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = fileText();
    // Without this check two failed reads would both give an empty array and compare as equal at
    // the end.
    QVERIFY(!stored.isEmpty());
    Field(QStringLiteral("receiveAddr"))->setCheckState(0, Qt::Unchecked);
    ModalAnswers answers;
    answers.Then(escape ? ModalAnswers::PressEscape() : ModalAnswers::CloseByTitleBar());
    // close() returns false when the window refuses to close, so a question left unanswered counts
    // as staying.
    QVERIFY(!m_manager->close());
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains("模板有修改，是否保存？"));
    QVERIFY(m_manager->isVisible());
    QVERIFY(Button("btnSave")->isEnabled());
    QCOMPARE(Field(QStringLiteral("receiveAddr"))->checkState(0), Qt::Unchecked);
    QCOMPARE(fileText(), stored);
}

void tst_ExpressTemplateManager::newTemplate_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("pending changes saved first") << int(QMessageBox::Yes);
    QTest::newRow("pending changes dropped") << int(QMessageBox::No);
}

// The question about pending changes comes before the new template opens,
// so a Yes writes them to the template that was open, never into the new one.
void tst_ExpressTemplateManager::newTemplate()
{
    QFETCH(int, answer);
    // Lives until the end of the test, so the picture is still there when the form reads it during
    // the click.
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("blank.jpg"));
    QImage blank(378, 227, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QVERIFY(blank.save(picture, "JPG"));
    Field(QStringLiteral("receiveAddr"))->setCheckState(0, Qt::Unchecked);
    ModalAnswers answers;
    for (const ModalAnswers::Answer &step : NewTemplateAnswers(QStringLiteral("新版"), picture))
        answers.Then(step);
    // The question about pending changes comes after the three steps of the form, and no box may
    // follow it.
    answers.Then(ModalAnswers::Click(answer)).Then(ModalAnswers::Dismiss());
    Button("btnNew")->click();
    QCOMPARE(answers.Pending(), 1);
    const QString name = QString::fromUtf8(kOpen) + QStringLiteral("_新版");
    // A template made here goes to the top of the list and is opened, unlike a downloaded one,
    // which is appended and left closed.
    QCOMPARE(List()->itemText(0), name);
    QCOMPARE(List()->currentText(), name);
    QCOMPARE(List()->count(), 3);
    QVERIFY(!Button("btnSave")->isEnabled());
    bool hidden = false;
    for (const TEMPLATE_ITEM_INFO &record : Saved(TemplateFile(kOpen), QStringLiteral("Receiver")))
        hidden = hidden || !record.show;
    QCOMPARE(hidden, answer == QMessageBox::Yes);
    const QString file = m_env.UserTemplatesDir() + name + QStringLiteral("/template.ini");
    QList<TEMPLATE_ITEM_INFO> written;
    // SenderInfo is read last, so written.last() below is the last sender item; another order
    // would change which position is compared.
    for (const char *group : {"CommodityInfo", "OtherInfo", "Receiver", "SenderInfo"})
        written += Saved(file, QLatin1String(group));
    QCOMPARE(written.size(), 22);
    QCOMPARE(QPoint(written.last().x, written.last().y), QPoint(310, 130));
    for (const TEMPLATE_ITEM_INFO &record : written)
        QVERIFY(record.show);
    // The opened template has an item the fixture lacks, so the canvas shows the new template and
    // not the previous one.
    QVERIFY(Item(QStringLiteral("senderUnit")));
    QCOMPARE(Field(QStringLiteral("senderUnit"))->checkState(0), Qt::Checked);
}

// 邮政EMS is never offered; deleting the open template opens the first one
// left without asking.
void tst_ExpressTemplateManager::deleteNeverOffersTheProtectedTemplate()
{
    QVERIFY(WaybillTemplateFixture::Write(m_env.UserTemplatesDir() + QStringLiteral("邮政EMS"), Groups(), QSizeF(100, 60)));
    // Opened again because 邮政EMS was written after init() had filled the list.
    Open();
    QCOMPARE(List()->count(), 3);
    const QString open = List()->currentText();
    Field(QStringLiteral("receiveAddr"))->setCheckState(0, Qt::Unchecked);
    QStringList offered;
    ModalAnswers answers;
    // The pending change belongs to the template being deleted, so no question about saving may
    // use up the Dismiss.
    answers.Then(DeleteAnswer({open}, offered)).Then(ModalAnswers::Dismiss());
    Button("btnDel")->click();
    QCOMPARE(answers.Pending(), 1);
    QVERIFY(!offered.contains(QStringLiteral("邮政EMS")));
    // The list shows three templates and the dialog offers two.
    QCOMPARE(offered.size(), 2);
    QVERIFY(!QDir(m_env.UserTemplatesDir() + open).exists());
    QCOMPARE(List()->findText(open), -1);
    QCOMPARE(List()->currentIndex(), 0);
    QVERIFY(List()->currentText() != open);
    // The item is visible again because it comes from the template opened next, not from the
    // deleted one with its hidden receiveAddr.
    QVERIFY(Item(QStringLiteral("receiveAddr"))->isVisible());
}

void tst_ExpressTemplateManager::deletingEveryTemplate()
{
    QStringList offered;
    ModalAnswers answers;
    answers.Then(DeleteAnswer({kOpen, kOther}, offered));
    Button("btnDel")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(List()->count(), 0);
    // The queue is empty after the first run and is used again. On an empty list the delete button
    // brings a notice instead of the dialog.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Button("btnDel")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join(QLatin1Char('\n')).contains(QStringLiteral("您已删除了所有模板，如有需要，请下载模板！")));
}

// A template file that cannot be written keeps the changes marked.
void tst_ExpressTemplateManager::failedSaveKeepsTheChanges()
{
    const QString file = TemplateFile(kOpen);
    Field(QStringLiteral("receiveAddr"))->setCheckState(0, Qt::Unchecked);
    // A folder takes the place of the file. Opening it for writing fails for every user, the
    // superuser too, which a read-only file would not ensure.
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Button("btnSave")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join(QLatin1Char('\n')).contains(QStringLiteral("无法写入配置文件！")));
    QVERIFY(Button("btnSave")->isEnabled());
    // The step stays on the undo stack, so the change can still be undone or saved again.
    QCOMPARE(Undo()->count(), 1);
}

QTEST_MAIN(tst_ExpressTemplateManager)
#include "tst_ExpressTemplateManager.moc"
