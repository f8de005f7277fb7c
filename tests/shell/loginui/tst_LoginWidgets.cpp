/*
 * Checks the small widgets around the login form: the delete button in the account list, the
 * removal of a saved account, and a password field that takes typing but no paste. The button is
 * tested by handing made-up mouse presses straight to the delegate, without a list on the screen.
 * The removal runs against the fixture's account database and compares it with the rows of the
 * combo box. The paste tests fill the clipboard first and then try each way in.
 */
#include "LoginFixture.h"
#include "shell/login/ModalAnswer.h"
#include "shell/loginui/ComboBoxItemDelegate.h"
#include "shell/loginui/LineEditNoCopy.h"
#include "shell/loginui/UserAccountCombo.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStandardItemModel>
#include <QtTest>

using Zentrova::shell::ComboBoxItemDelegate;
using Zentrova::shell::LineEditNoCopy;
using Zentrova::shell::UserAccountCombo;
using Zentrova::test::ModalAnswer;
using Zentrova::test::LoginFixture;

namespace {

// Built from two corner points, both inside the rectangle: the item is 200 pixels wide and 30
// high.
const QRect kItemRect(QPoint(0, 0), QPoint(199, 29));

// The same button is given as the one pressed and as the one held, as in a real press.
QMouseEvent Press(const QPoint &pos, Qt::MouseButton button)
{
    return QMouseEvent(QEvent::MouseButtonPress, pos, button, button, Qt::NoModifier);
}

} // namespace

class tst_LoginWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deleteButtonRect();
    void deleteButtonPress_data();
    void deleteButtonPress();
    void removeAccount_data();
    void removeAccount();
    void passwordFieldTakesNoPaste_data();
    void passwordFieldTakesNoPaste();
    void contextMenuOffersNoPaste();

private:
    LoginFixture m_fixture;
};

void tst_LoginWidgets::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_LoginWidgets::deleteButtonRect()
{
    // The button is 16 by 16 pixels: x runs from 178 to 193, which leaves 6 pixels on the right,
    // and y from 7 to 22, which leaves 7 above and below.
    QCOMPARE(ComboBoxItemDelegate::DeleteButtonRect(kItemRect), QRect(QPoint(178, 7), QPoint(193, 22)));
}

void tst_LoginWidgets::deleteButtonPress_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("clicked");
    // Both corners belong to the button, while x = 177, one pixel further left, no longer does.
    QTest::newRow("top left corner") << QPoint(178, 7) << int(Qt::LeftButton) << true;
    QTest::newRow("bottom right corner") << QPoint(193, 22) << int(Qt::LeftButton) << true;
    QTest::newRow("left of it") << QPoint(177, 7) << int(Qt::LeftButton) << false;
    QTest::newRow("right button") << QPoint(185, 15) << int(Qt::RightButton) << false;
}

void tst_LoginWidgets::deleteButtonPress()
{
    QFETCH(QPoint, pos);
    QFETCH(int, button);
    QFETCH(bool, clicked);
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("a")));
    // The press goes to the second row, so a reported row of 1 cannot be mistaken for a default of
    // 0.
    model.appendRow(new QStandardItem(QStringLiteral("b")));
    ComboBoxItemDelegate delegate;
    QSignalSpy spy(&delegate, &ComboBoxItemDelegate::DelBtnClicked);
    QStyleOptionViewItem option;
    option.rect = kItemRect;
    QMouseEvent press = Press(pos, Qt::MouseButton(button));
    // The return value tells the view whether the press was used up by the button.
    QCOMPARE(delegate.editorEvent(&press, &model, option, model.index(1, 0)), clicked);
    QCOMPARE(spy.count(), clicked ? 1 : 0);
    if (clicked)
        QCOMPARE(spy.first().first().toInt(), 1);
    // Without a valid row there is nothing to delete, so even a press on the button is refused.
    QVERIFY(!delegate.editorEvent(&press, &model, option, QModelIndex()));
}

void tst_LoginWidgets::removeAccount_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("rowsLeft");
    QTest::newRow("yes") << QStringLiteral("是") << QStringList{QStringLiteral("shop-a"), QStringLiteral("shop-c")};
    QTest::newRow("no") << QStringLiteral("否")
                        << QStringList{QStringLiteral("shop-a"), QStringLiteral("shop-b"), QStringLiteral("shop-c")};
}

void tst_LoginWidgets::removeAccount()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, rowsLeft);
    // This class has no init(), so each data row clears what the one before it left in the
    // database.
    m_fixture.Clear();
    UserAccountCombo combo;
    // Each name goes into the database and into the combo box, because a removal has to take it
    // out of both.
    for (const QString &uid : {QStringLiteral("shop-a"), QStringLiteral("shop-b"), QStringLiteral("shop-c")}) {
        QVERIFY(m_fixture.SaveAccount(uid));
        combo.addItem(uid);
    }
    QSignalSpy told(&combo, &UserAccountCombo::SigRemoveAccountBuf);
    ModalAnswer confirm(answer);
    combo.OnRemoveAccount(1);

    QVERIFY(confirm.Shown().join(QLatin1Char('|')).contains(QStringLiteral(" 提示：请确认是否删除该账号？ ")));
    QStringList rows;
    for (int row = 0; row < combo.count(); ++row)
        rows << combo.itemText(row);
    QCOMPARE(rows, rowsLeft);
    QCOMPARE(m_fixture.AccountRows(), rowsLeft.size());
    // Three rows left means the answer was no, and only then may shop-b still be in the database.
    QCOMPARE(m_fixture.AccountColumn(QStringLiteral("shop-b"), QStringLiteral("uid")).isValid(), rowsLeft.size() == 3);
    // One signal for yes (3 - 2) and none for no (3 - 3).
    QCOMPARE(told.count(), 3 - rowsLeft.size());
}

void tst_LoginWidgets::passwordFieldTakesNoPaste_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("ctrl+v") << QStringLiteral("ctrl+v");
    QTest::newRow("shift+insert") << QStringLiteral("shift+insert");
    QTest::newRow("middle button") << QStringLiteral("middle");
}

void tst_LoginWidgets::passwordFieldTakesNoPaste()
{
    QFETCH(QString, way);
    QApplication::clipboard()->setText(QStringLiteral("pasted"), QClipboard::Clipboard);
    // A middle click pastes from the selection, a second clipboard that only some platforms have.
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(QStringLiteral("pasted"), QClipboard::Selection);
    LineEditNoCopy field;
    field.setEchoMode(QLineEdit::Password);
    field.setText(QStringLiteral("ab"));
    if (way == QLatin1String("ctrl+v"))
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    else if (way == QLatin1String("shift+insert"))
        QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
    else
        QTest::mouseClick(&field, Qt::MiddleButton);
    QCOMPARE(field.text(), QStringLiteral("ab"));
    // Typing must still work, so a field that ignored all input would fail here.
    QTest::keyClicks(&field, QStringLiteral("cd"));
    QCOMPARE(field.text(), QStringLiteral("abcd"));
}

void tst_LoginWidgets::contextMenuOffersNoPaste()
{
    QApplication::clipboard()->setText(QStringLiteral("kept"), QClipboard::Clipboard);
    LineEditNoCopy field;
    field.show();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&field, &event);
    QMenu *menu = nullptr;
    // The menu is found as a child of the field and polled for, since it need not exist as soon as
    // the event has been handled.
    QTRY_VERIFY((menu = field.findChild<QMenu *>()) != nullptr);
    bool sawPaste = false;
    for (QAction *action : menu->actions()) {
        if (action->text().contains(QStringLiteral("Paste"))) {
            sawPaste = true;
            QVERIFY(!action->isEnabled());
        }
    }
    // Without this the loop would also pass on a menu that has no such entry or names it in
    // another language.
    QVERIFY(sawPaste);
    QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("kept"));
    // The popup is closed before the field it belongs to goes out of scope.
    menu->close();
}

QTEST_MAIN(tst_LoginWidgets)

#include "tst_LoginWidgets.moc"
