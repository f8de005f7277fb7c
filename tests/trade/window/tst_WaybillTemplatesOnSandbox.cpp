/*
 * Drives the waybill template page of a demo trade window through one round of edits and checks
 * what survives a save and a new window. The setup slot opens the demo and keeps its window in a
 * shared pointer, through which the helpers find the page, its canvas and its field tree by object
 * name. The test reads the template's ini file before the edits and after the save, so the
 * gestures made on screen are compared with what was stored as well as with what the new window
 * shows.
 */
#include "TradePlugin/core/TemplateItemEntry.h"
#include "common/utils/IniTextFormat.h"
#include "support/DemoTradeWindow.h"
#include "support/TestPaths.h"

#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::trade::TEMPLATE_ITEM_INFO;
using Zentrova::trade::TemplateItemEntry;

namespace {

const char kDemoTemplate[] = "演示快递";

// The last record of the type: a text added comes after the template's own.
TEMPLATE_ITEM_INFO Record(const QString &ini, const QString &group, const QString &type)
{
    QSettings settings(ini, Zentrova::utils::IniTextFormat::Format());
    TEMPLATE_ITEM_INFO found;
    // ReadGroup's order matters here: each match overwrites the one before it, so the loop must
    // run to the end.
    for (const TEMPLATE_ITEM_INFO &record : TemplateItemEntry::ReadGroup(settings, group)) {
        if (record.type == type)
            found = record;
    }
    // When the group has no such type this is still the default-built record, which the test
    // recognises by its empty type.
    return found;
}

QPointF Centre(const TEMPLATE_ITEM_INFO &record)
{
    return QRectF(record.x, record.y, record.width, record.height).center();
}

} // namespace

// 快递单模板 as make demo shows it, on a real X display with the default
// skin: the demo merchant moves a field with the arrow keys, makes it bold,
// hides another, adds a text of its own, saves, leaves the page and comes
// back in a new window: everything is kept. A screenshot of the page.
class tst_WaybillTemplatesOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editsAreKeptAfterSaveAndReopen();

private:
    void Select(const QString &entry);
    QWidget *Manager() const;
    QGraphicsView *View() const;
    QTreeWidgetItem *Field(const QString &caption) const;

    Zentrova::test::DemoTradeWindow m_demo;
    // Points at the window in use. The helpers look everything up from it on each call, so after
    // it is replaced they find the new window's widgets.
    QWidget *m_window = nullptr;
};

void tst_WaybillTemplatesOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(0, Zentrova::test::DemoTradeWindow::Looks::DefaultSkin), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
    // no window manager activates it on Xvfb; typing reaches the canvas's text only in an active window
    QApplication::setActiveWindow(m_window);
}

void tst_WaybillTemplatesOnSandbox::Select(const QString &entry)
{
    auto *tree = m_window->findChild<QTreeWidget *>(QStringLiteral("tradeNavigation"));
    const QList<QTreeWidgetItem *> found = tree->findItems(entry, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!found.isEmpty());
    // Making the entry current stands in for the user's click in the navigation and brings up its
    // page.
    tree->setCurrentItem(found.first());
}

QWidget *tst_WaybillTemplatesOnSandbox::Manager() const
{
    return m_window->findChild<QWidget *>(QStringLiteral("expresstemplatemanagerClass"));
}

QGraphicsView *tst_WaybillTemplatesOnSandbox::View() const
{
    return Manager()->findChild<QGraphicsView *>(QStringLiteral("graphicsViewBg"));
}

QTreeWidgetItem *tst_WaybillTemplatesOnSandbox::Field(const QString &caption) const
{
    auto *tree = Manager()->findChild<QTreeWidget *>(QStringLiteral("tree"));
    // Gives a null pointer when no field has the caption, as value(0) on an empty list does.
    return tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

void tst_WaybillTemplatesOnSandbox::editsAreKeptAfterSaveAndReopen()
{
    Select(QStringLiteral("快递单模板"));
    QVERIFY(Manager()->isVisible());
    Manager()->findChild<QComboBox *>(QStringLiteral("comboBoxExpressList"))->setCurrentText(kDemoTemplate);
    const QString ini = m_demo.AppDir() + QStringLiteral("/users/zentrova_demo/plugin/订单管理/Templates/") + kDemoTemplate
                        + QStringLiteral("/template.ini");
    const TEMPLATE_ITEM_INFO before = Record(ini, QStringLiteral("SenderInfo"), QStringLiteral("senderName"));
    QVERIFY(!before.type.isEmpty());
    QVERIFY(Field(QStringLiteral("发件人手机号码"))->checkState(0) == Qt::Checked);

    QGraphicsView *view = View();
    // Scene coordinates are mapped to the viewport, which is the widget that receives mouse
    // events. The click picks the field, so it must come before the arrow keys.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(Centre(before)));
    // Each key press moves the field by one unit: five presses take x to before.x + 5 and leave y
    // alone.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(view, Qt::Key_Right);
    QAction *bold = nullptr;
    // Keeps the match while the loop goes on; without one, bold stays null and the next check
    // stops the test.
    for (QAction *action : Manager()->findChild<QToolBar *>(QStringLiteral("templates_main_toolbar"))->actions())
        bold = action->text() == QStringLiteral("粗体") ? action : bold;
    QVERIFY(bold && bold->isEnabled());
    bold->trigger();
    Field(QStringLiteral("发件人手机号码"))->setCheckState(0, Qt::Unchecked);
    // what the view reports for the drag row dropped there
    QVERIFY(QMetaObject::invokeMethod(view, "AddDefCustomTextItem", Q_ARG(QPointF, QPointF(300, 200))));
    QTest::keyClicks(view, QStringLiteral("Handle with care"));
    // A click near the corner, away from the new text, comes between the typing and the save.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(5, 5)));
    auto *save = Manager()->findChild<QPushButton *>(QStringLiteral("btnSave"));
    QVERIFY(save->isEnabled());
    save->click();
    // The button goes grey once nothing is left to save, which shows that the click was handled.
    QVERIFY(!save->isEnabled());

    // From here on the helpers work in the new window, while view and save still point into the
    // first one. The page and the template have to be chosen again.
    m_window = m_demo.Show();
    QVERIFY(m_window);
    Select(QStringLiteral("快递单模板"));
    Manager()->findChild<QComboBox *>(QStringLiteral("comboBoxExpressList"))->setCurrentText(kDemoTemplate);
    const TEMPLATE_ITEM_INFO moved = Record(ini, QStringLiteral("SenderInfo"), QStringLiteral("senderName"));
    QCOMPARE(QPoint(moved.x, moved.y), QPoint(before.x + 5, before.y));
    // The action toggles, so the expected value is the opposite of what the template held.
    QCOMPARE(moved.FontBold, !before.FontBold);
    QVERIFY(!Record(ini, QStringLiteral("SenderInfo"), QStringLiteral("senderMobile")).show);
    const TEMPLATE_ITEM_INFO text = Record(ini, QStringLiteral("OtherInfo"), QStringLiteral("otherMsg"));
    QCOMPARE(text.text, QStringLiteral("Handle with care"));
    // The text was dropped at (300, 200) and is stored two units less each way, at (298, 198).
    QCOMPARE(QPoint(text.x, text.y), QPoint(298, 198));
    QCOMPARE(Field(QStringLiteral("发件人手机号码"))->checkState(0), Qt::Unchecked);
    QGraphicsItem *shown = View()->scene()->itemAt(Centre(moved), QTransform());
    QVERIFY(shown);
    // The item's own rectangle starts at the stored x and y, so this compares what is drawn with
    // what was saved.
    QCOMPARE(shown->boundingRect().topLeft(), QPointF(moved.x, moved.y));
    QVERIFY(m_window->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("trade_waybill_templates_on_sandbox"))));
}

QTEST_MAIN(tst_WaybillTemplatesOnSandbox)
#include "tst_WaybillTemplatesOnSandbox.moc"
