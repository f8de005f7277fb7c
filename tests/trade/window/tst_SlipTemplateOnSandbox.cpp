/*
 * Takes a slip template through its whole life in the demo window: it is created, edited on the
 * canvas, saved and used to print an order. MakeTemplate() comes first, as it finds the editor and
 * the canvas that ItemOf() and AddText() work on. The edits are made with mouse and input method
 * events sent to the canvas and its scene. The proof is the added text, which must turn up in the
 * printed PDF.
 */
#include "TradePlugin/templatecanvas/TemplateItem.h"
#include "support/DemoTradeWindow.h"
#include "support/ModalAnswers.h"
#include "support/PdfText.h"
#include "support/SceneMouse.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::test::ModalAnswers;
using Zentrova::trade::TemplateItem;

namespace {

// Typed as the new template's name, then expected in the editor's list and, followed by the size,
// in the paper list of the print dialog.
const QString kName = QStringLiteral("演示出库单");

} // namespace

// 出库单模板 as make demo shows it: in the module the sandbox installed the
// demo merchant makes a slip template, sets a field in bold, adds a text of
// its own and saves; the slip print dialog then prints an order with it.
class tst_SlipTemplateOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newTemplateEditedSavedAndPrinted();

private:
    TemplateItem *ItemOf(const QString &type) const;
    void MakeTemplate();
    void AddText(const QString &text);
    QString PrintFirstOrder();

    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
    // Both stay null until MakeTemplate() has opened the editor page.
    QWidget *m_editor = nullptr;
    QGraphicsView *m_view = nullptr;
};

void tst_SlipTemplateOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(0), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
}

TemplateItem *tst_SlipTemplateOnSandbox::ItemOf(const QString &type) const
{
    // The scene lists its items from the top down, so with several items of one type the topmost
    // is returned. Items that are not a TemplateItem fail the cast and are passed over; with no
    // match the result is null.
    for (QGraphicsItem *candidate : m_view->scene()->items()) {
        auto *item = dynamic_cast<TemplateItem *>(candidate);
        if (item && item->GetItemInfo().type == type)
            return item;
    }
    return nullptr;
}

void tst_SlipTemplateOnSandbox::MakeTemplate()
{
    auto *tree = m_window->findChild<QTreeWidget *>(QStringLiteral("tradeNavigation"));
    // The search is recursive because the entry may sit below a top-level one.
    const QList<QTreeWidgetItem *> found =
        tree->findItems(QStringLiteral("出库单模板"), Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.first());
    m_editor = m_window->findChild<QWidget *>(QStringLiteral("InvoiceTemplateDlg"));
    QVERIFY(m_editor && m_editor->isVisible());
    m_view = m_editor->findChild<QGraphicsView *>(QStringLiteral("graphicsViewBg"));
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("m_lineEditTemplateName"));
        if (!name)
            return false;
        name->setText(kName);
        // These sizes come back in the print dialog's list: 210 and 140 are shown there as
        // 210.0*140.0毫米.
        dialog->findChild<QLineEdit *>(QStringLiteral("m_lineEditWidth"))->setText(QStringLiteral("210"));
        dialog->findChild<QLineEdit *>(QStringLiteral("m_lineEditHeight"))->setText(QStringLiteral("140"));
        dialog->findChild<QPushButton *>(QStringLiteral("m_btnAdd"))->click();
        return true;
    });
    m_editor->findChild<QPushButton *>(QStringLiteral("m_pNewBtn"))->click();
    QCOMPARE(answers.Pending(), 0);
    // The new template must also be the current one, since the edits that follow go to whatever
    // the editor shows.
    QCOMPARE(m_editor->findChild<QComboBox *>(QStringLiteral("m_pTemplateList"))->currentText(), kName);
}

void tst_SlipTemplateOnSandbox::AddText(const QString &text)
{
    // Typing goes to the canvas of the active window only, which the
    // closed template dialog left inactive.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // The method is called by name through the meta-object, so the compiler does not check it. A
    // renamed method or a changed argument type makes invokeMethod() return false and fails here.
    QVERIFY(QMetaObject::invokeMethod(m_view, "AddDefCustomTextItem", Q_ARG(QPointF, QPointF(302, 402))));
    // Chinese comes typed through the input method.
    QInputMethodEvent typed;
    // A commit string delivers the whole text in one event, with no key presses.
    typed.setCommitString(text);
    QApplication::sendEvent(m_view, &typed);
    // A press on empty paper ends the typing.
    Zentrova::test::SendSceneMouse(*m_view->scene(), QEvent::GraphicsSceneMousePress, QPointF(700, 480));
    Zentrova::test::SendSceneMouse(*m_view->scene(), QEvent::GraphicsSceneMouseRelease, QPointF(700, 480));
    // The item is looked up by type again on every try, so no pointer is kept from before the
    // typing ended.
    QTRY_VERIFY(ItemOf(QStringLiteral("otherMsg")) && ItemOf(QStringLiteral("otherMsg"))->isVisible());
    QCOMPARE(ItemOf(QStringLiteral("otherMsg"))->GetText(), text);
}

QString tst_SlipTemplateOnSandbox::PrintFirstOrder()
{
    auto *orders = m_window->findChild<QTreeWidget *>(QStringLiteral("tradeNavigation"));
    // Without the recursive flag just the top-level entries are searched. This leaves the template
    // editor for the order page, whose table and print button are used next.
    orders->setCurrentItem(orders->findItems(QStringLiteral("订单管理"), Qt::MatchExactly).value(0));
    auto *table = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    // The QTRY macros contain a bare return, which does not compile in a function returning
    // QString. The lambda gives them a void function to return from.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(table->model()->rowCount() > 0, 30000); }();
    table->model()->setData(table->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    auto *slipButton = m_window->findChild<QToolButton *>(QStringLiteral("printInvoiceButton"));
    [&] { QTRY_VERIFY(slipButton->isEnabled()); }();
    QString result;
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("m_PaperTypeCombo"));
        if (!combo)
            return false;
        // findText() wants the whole entry by default, so the space and the decimals must match
        // the list exactly.
        combo->setCurrentIndex(combo->findText(kName + QStringLiteral(" 210.0*140.0毫米")));
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("m_PrintBtn")), &QPushButton::click);
        return true;
    });
    answers.Then(ModalAnswers::CloseWhenPrinted(result));
    slipButton->click();
    [&] { QTRY_COMPARE(answers.Pending(), 0); }();
    const QDir pdfs(m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/PDF"));
    // Sorted by time, the newest PDF comes first. With no PDF the dialog's message is returned
    // instead, so the failed check in the test prints what the run reported.
    const QStringList files = pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    // Its goods lines may carry what follows them onto a second page.
    return files.isEmpty() ? result : Zentrova::test::PdfText::Read(pdfs.filePath(files.first()));
}

void tst_SlipTemplateOnSandbox::newTemplateEditedSavedAndPrinted()
{
    MakeTemplate();
    TemplateItem *orderId = ItemOf(QStringLiteral("OrderId"));
    QVERIFY(orderId);
    // The press and release on the item's middle select it, which the bold action needs in order
    // to have a target.
    const QPointF centre = orderId->GetRect().center();
    Zentrova::test::SendSceneMouse(*m_view->scene(), QEvent::GraphicsSceneMousePress, centre);
    Zentrova::test::SendSceneMouse(*m_view->scene(), QEvent::GraphicsSceneMouseRelease, centre);
    auto *toolBar = m_editor->findChild<QToolBar *>(QStringLiteral("templates_main_toolbar"));
    QAction *bold = nullptr;
    // A match is kept while the loop runs on, and without one the pointer stays null and the check
    // below fails.
    for (QAction *action : toolBar->actions())
        bold = action->text() == QStringLiteral("粗体") ? action : bold;
    QVERIFY(bold && bold->isEnabled());
    bold->trigger();
    QVERIFY(orderId->GetItemInfo().FontBold);
    AddText(QStringLiteral("多谢惠顾"));
    auto *save = m_editor->findChild<QPushButton *>(QStringLiteral("m_pSaveBtn"));
    QVERIFY(save->isEnabled());
    save->click();
    // The button was enabled by the edits and goes grey again once they are saved. Printing comes
    // after this, because the print dialog is to find the template with its added text.
    QVERIFY(!save->isEnabled());

    const QString page = PrintFirstOrder();
    QVERIFY2(page.contains(QStringLiteral("多谢惠顾")), qPrintable(page));
}

QTEST_MAIN(tst_SlipTemplateOnSandbox)
#include "tst_SlipTemplateOnSandbox.moc"
