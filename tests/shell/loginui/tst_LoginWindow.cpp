/*
 * Drives the login window as it is shown on a screen and checks its layout, its changes of face,
 * its dragging and its outline with and without a compositing manager. initTestCase saves one
 * account in a fixture that lasts for the whole run; each test then builds a LoginWidget of its
 * own. Dialog() gives the card, View() the graphics view that shows it, and the card's children
 * are found by object name. Positions come in two systems, the card's own and the view's, which
 * lie 10 and 110 pixels apart. Buttons are mostly clicked directly, while dragging is tested with
 * events sent to the view's viewport.
 */
#include "LoginFixture.h"
#include "shell/login/ModalAnswer.h"
#include "common/network/config/AppPaths.h"
#include "shell/DefaultAppSkin.h"
#include "shell/endtoend/ShellScreen.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/loginui/ComboBoxItemDelegate.h"
#include "shell/loginui/LoginDialog.h"
#include "shell/loginui/LoginView.h"
#include "shell/loginui/LoginWidget.h"
#include "shell/loginui/TwoSidedGraphicsWidget.h"
#include "support/ScreenLooks.h"
#include "support/TestPaths.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using Zentrova::shell::LoginDialog;
using Zentrova::shell::LoginView;
using Zentrova::shell::LoginWidget;
using Zentrova::shell::TwoSidedGraphicsWidget;
using Zentrova::test::LoginFixture;
namespace shellscreen = Zentrova::test::shellscreen;

namespace {

// Every visible text of the face fits the room its widget got.
void CheckTextsFit(QWidget *face)
{
    // Texts are measured as one line, so wrapped text needs a check of its own. A failed QVERIFY2
    // leaves just this helper: the test counts as failed, but its caller runs on.
    for (QLabel *label : face->findChildren<QLabel *>()) {
        // isVisibleTo() also works for a face that is not on the screen yet. Rich text is left out
        // because its markup would be measured along with the words.
        if (!label->isVisibleTo(face) || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        // contentsRect() leaves out frame and margins, so this is the room the letters really
        // have; an exact fit passes.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
        QVERIFY2(label->fontMetrics().height() <= label->contentsRect().height(), qPrintable(label->text()));
    }
    for (QAbstractButton *button : face->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(face) || button->text().isEmpty())
            continue;
        // A button's width includes its border, so here the text has to be narrower than the
        // widget and an exact fit fails.
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(),
                 qPrintable(button->text()));
        QVERIFY2(button->fontMetrics().height() <= button->height(), qPrintable(button->text()));
    }
}

// Widgets inside the face overlap neither each other nor its edges.
void CheckNoOverlap(QWidget *face, const QList<QWidget *> &widgets)
{
    // The inner loop starts at i + 1, so a pair is compared once and no widget with itself. The
    // list must hold no null pointers, and its widgets must be descendants of face, or mapTo() has
    // no path to follow.
    for (int i = 0; i < widgets.size(); ++i) {
        const QRect a(widgets[i]->mapTo(face, QPoint()), widgets[i]->size());
        QVERIFY2(face->rect().contains(a), qPrintable(widgets[i]->objectName()));
        for (int j = i + 1; j < widgets.size(); ++j) {
            const QRect b(widgets[j]->mapTo(face, QPoint()), widgets[j]->size());
            // Neighbours that merely touch pass: a widget covering x 0 to 9 does not intersect one
            // that begins at x 10.
            QVERIFY2(!a.intersects(b), qPrintable(widgets[i]->objectName() + QLatin1Char('/') + widgets[j]->objectName()));
        }
    }
}

// grab() renders the widget itself and not the screen, so what lies behind the window cannot show
// in these pictures. The two compositor tests take their shots from the screen for that reason.
void Shoot(QWidget *window, const QString &name)
{
    QVERIFY(window->grab().save(Zentrova::test::ScreenshotPath(name)));
}

// Searches the whole tree below parent and gives null when no widget has the name, so renaming a
// widget in the window means changing it here too.
QWidget *Named(QWidget *parent, const char *name)
{
    return parent->findChild<QWidget *>(QLatin1String(name));
}

// sendEvent() delivers at once, so the effect can be checked on the next line. The global position
// is worked out anew per call: after a move has shifted the window, the same local point lies
// elsewhere on the screen.
void SendMouse(QWidget *target, QEvent::Type type, const QPoint &local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Qt Test runs the slots in the order they are declared and calls a _data slot to get the rows for
// the test of the same name. The tests share the stored accounts, so one that adds an account has
// to take it away again.
class tst_LoginWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frontFace();
    void tabFromTheAccountReachesThePassword();
    void flipToSettingsAndBack();
    void mobileAndWeixinFaces_data();
    void mobileAndWeixinFaces();
    void deleteButtonInTheOpenList();
    void minimiseAndRestoreKeepTheCard();
    void noDragFromTheFields_data();
    void noDragFromTheFields();
    void dragWithRightButtonMovesNothing();
    void withoutCompositorCutToTheCard();
    void withCompositorSeeThroughAroundTheCard();

private:
    LoginFixture m_fixture;
};

void tst_LoginWindow::initTestCase()
{
    QVERIFY(Zentrova::test::LoadDefaultAppSkin());
    QVERIFY(m_fixture.Start());
    // The current time puts this account first in the list: deleteButtonInTheOpenList saves one
    // dated a day earlier and expects it at index 1.
    QVERIFY(m_fixture.SaveAccount(QStringLiteral("橙岭旗舰店shop01"), QString(), false, false,
                                   QDateTime::currentDateTime()));
}

void tst_LoginWindow::frontFace()
{
    LoginWidget window(QByteArray(), true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window is larger than the card by 10 pixels on the left and right and 110 above and
    // below: 640 + 20 = 660 and 470 + 220 = 690. The card outgrows its own height while it turns,
    // and that room takes it up.
    QCOMPARE(window.size(), QSize(660, 690));
    LoginDialog *dialog = window.Dialog();
    QCOMPARE(dialog->size(), QSize(640, 470));
    Shoot(&window, QStringLiteral("front"));
    CheckTextsFit(dialog);
    CheckNoOverlap(dialog, {Named(dialog, "logindlg_name"), Named(dialog, "logindlg_password"),
                            Named(dialog, "logindlg_savepass"), Named(dialog, "logindlg_autologin"),
                            Named(dialog, "logindlg_loginbutton"), Named(dialog, "m_LoginInfo"),
                            Named(dialog, "m_LoginLogo"), Named(dialog, "labelCopyright"),
                            Named(dialog, "logindlg_BtnWeixin"), Named(dialog, "logindlg_BtnMobile"),
                            Named(dialog, "logindlg_closebutton")});
    // Empty fields say what goes into them.
    QCOMPARE(Named(dialog, "logindlg_name")->findChild<QLineEdit *>()->placeholderText(), QStringLiteral("请输入用户名"));
    // The password widget is a line edit itself, so a cast is enough; the account is a combo box
    // whose editor has to be looked up among its children.
    QCOMPARE(qobject_cast<QLineEdit *>(Named(dialog, "logindlg_password"))->placeholderText(), QStringLiteral("请输入密码"));
    // The fields, but for their frames, lie where a press starts no drag of
    // the window: the card sits 10 pixels in and 110 down in the view.
    const QRect noDrag = LoginView::NoDragArea().translated(-10, -110);
    for (const char *field : {"logindlg_name", "logindlg_password"}) {
        QWidget *widget = Named(dialog, field);
        // Two pixels are taken off the left and right for the frames, none off the top and bottom.
        // By the corners in noDragFromTheFields_data the area runs from (182, 277) to (477, 369)
        // in the view, which is (172, 167) to (467, 259) on the card.
        QVERIFY(noDrag.contains(QRect(widget->mapTo(dialog, QPoint()), widget->size()).adjusted(2, 0, -2, 0)));
    }

    // A message with the account's name still fits in the form.
    Named(dialog, "logindlg_name")->findChild<QLineEdit *>()->setText(QStringLiteral("橙岭旗舰店shop01"));
    qobject_cast<QLineEdit *>(Named(dialog, "logindlg_password"))->setText(QStringLiteral("pw"));
    // Takes the account's lock before the window tries to log in, so the click below ends in the
    // message that the account is already logged in on this machine.
    Zentrova::shell::AccountLock firstShell;
    QCOMPARE(firstShell.Take(QStringLiteral("橙岭旗舰店shop01")), Zentrova::shell::AccountLock::Taken);
    qobject_cast<QAbstractButton *>(Named(dialog, "logindlg_loginbutton"))->click();
    auto *info = qobject_cast<QLabel *>(Named(dialog, "m_LoginInfo"));
    // Read straight after the click: the refusal has to be shown within the click itself, without
    // waiting for an answer from a server.
    QVERIFY(info->text().contains(QStringLiteral("已经在本地登录")));
    // heightForWidth() gives the height of the text once it is wrapped to the label's width, so a
    // message of several lines is judged correctly here, where CheckTextsFit would ask for a
    // single line.
    QVERIFY(info->heightForWidth(info->width()) <= info->height());
    // Runs the event loop briefly, so that pending layout and paint events are dealt with before
    // the picture is taken.
    QTest::qWait(50);
    Shoot(&window, QStringLiteral("front-message"));
}

// Real key presses reach the card through the view it is shown in: what is
// typed after Tab from the account goes into the password.
void tst_LoginWindow::tabFromTheAccountReachesThePassword()
{
    LoginWidget window(QByteArray(), true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LoginDialog *dialog = window.Dialog();
    QWidget *name = Named(dialog, "logindlg_name");
    auto *password = qobject_cast<QLineEdit *>(Named(dialog, "logindlg_password"));
    // The keys below go to whichever window has the keyboard, so this one must get it before
    // anything is typed.
    shellscreen::Focus(quint32(window.winId()));
    shellscreen::ClickAt(name->mapToGlobal(name->rect().center()));
    QTRY_VERIFY(name->hasFocus());
    // Selects what the field already holds, such as the saved account, so that the typed name
    // replaces it instead of being added to it.
    shellscreen::Press(QStringLiteral("ctrl+a"));
    shellscreen::Type(QStringLiteral("shop02"));
    shellscreen::Press(QStringLiteral("Tab"));
    shellscreen::Type(QStringLiteral("pw"));
    // Keys arrive through the event loop, hence the wait. They arrive in order, so once the
    // password is complete the account and the Tab have been handled as well, and the two checks
    // below need no waiting.
    QTRY_COMPARE(password->text(), QStringLiteral("pw"));
    QVERIFY(password->hasFocus());
    QCOMPARE(name->findChild<QLineEdit *>()->text(), QStringLiteral("shop02"));
}

void tst_LoginWindow::flipToSettingsAndBack()
{
    LoginWidget window(QByteArray(), true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LoginDialog *dialog = window.Dialog();
    auto *flipper = window.findChild<QGraphicsScene *>()->findChild<TwoSidedGraphicsWidget *>();
    QVERIFY(flipper);
    // The signal's first argument tells which face is up after a turn: 1 for the settings, 0 for
    // the front.
    QSignalSpy changed(flipper, &TwoSidedGraphicsWidget::SigWidgetChanged);

    qobject_cast<QAbstractButton *>(Named(dialog, "logindlg_settingbutton"))->click();
    // The turn is animated. Waiting for 50 of its 180 degrees makes sure that it is under way when
    // the picture is taken and the second flip() comes.
    QTRY_VERIFY(flipper->Angle() >= 50);
    Shoot(&window, QStringLiteral("turning"));
    // A second request while the card turns is ignored.
    flipper->flip();
    // The change is reported at the end of a turn, so nothing has been sent yet. Together with the
    // single signal at 180 degrees below, this shows that the extra flip() neither restarted nor
    // reversed the turn.
    QCOMPARE(changed.count(), 0);
    QTRY_COMPARE(flipper->Angle(), 180);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 1);
    // Angle() stays at 180, but the proxy must be left without a transform, or the settings face
    // would be drawn turned.
    QCOMPARE(dialog->graphicsProxyWidget()->transform(), QTransform());
    QTest::qWait(50);
    Shoot(&window, QStringLiteral("settings"));

    QWidget *face = Named(dialog, "NetworkSettingsDlg");
    QVERIFY(face->isVisible());
    QVERIFY(!Named(dialog, "mainWidget")->isVisible());
    // The close button belongs to the card and not to one face, so it stays when the settings
    // button goes; its click then means going back.
    QVERIFY(!Named(dialog, "logindlg_settingbutton")->isVisible());
    QVERIFY(Named(dialog, "logindlg_closebutton")->isVisible());
    CheckTextsFit(face);
    QVERIFY(QRect(QPoint(), dialog->size()).contains(QRect(face->mapTo(dialog, QPoint()), face->size())));
    auto *types = face->findChild<QComboBox *>(QStringLiteral("proxytype_ComBox"));
    // Picks the entry by its stored proxy type, so the test does not depend on the order of the
    // list.
    types->setCurrentIndex(types->findData(int(QNetworkProxy::HttpProxy)));
    face->findChild<QLineEdit *>(QStringLiteral("address_lineEdit"))->setText(QStringLiteral("proxy.example.lan"));
    face->findChild<QLineEdit *>(QStringLiteral("port_lineEdit"))->setText(QStringLiteral("3128"));
    face->findChild<QPushButton *>(QStringLiteral("m_pOKBtn"))->click();
    QCOMPARE(face->findChild<QLabel *>(QStringLiteral("m_infoLabel"))->text(), QStringLiteral("更改成功"));
    QTest::qWait(50);
    // Checked a second time because the message label has a text now, and empty labels are passed
    // over.
    CheckTextsFit(face);
    Shoot(&window, QStringLiteral("settings-applied"));

    // Close on the settings face turns the card back.
    qobject_cast<QAbstractButton *>(Named(dialog, "logindlg_closebutton"))->click();
    // The way back ends at 0 and not at 360, and adds one signal to the first, which makes two.
    QTRY_COMPARE(flipper->Angle(), 0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().toInt(), 0);
    QVERIFY(Named(dialog, "mainWidget")->isVisible());
    QVERIFY(!face->isVisible());
    QVERIFY(window.isVisible());

    // After a turn the card stands where it stood, also while the window is
    // dragged by the card's background.
    const QPoint cardInView = window.View()->mapFromScene(dialog->graphicsProxyWidget()->pos());
    QCOMPARE(cardInView, QPoint(10, 110));
    const QPoint start = window.pos();
    QWidget *viewport = window.View()->viewport();
    // View point (100, 200) is (90, 90) on the card and lies left of and above the fields, so a
    // press there may start a drag. Moving to (130, 260) shifts the window by (30, 60).
    SendMouse(viewport, QEvent::MouseButtonPress, QPoint(100, 200), Qt::LeftButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseMove, QPoint(130, 260), Qt::NoButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(130, 260), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(window.pos(), start + QPoint(30, 60));
    // The window has to move as a whole; the card must not slide inside the view at the same time.
    QCOMPARE(window.View()->mapFromScene(dialog->graphicsProxyWidget()->pos()), cardInView);
    QTest::qWait(50);
    Shoot(&window, QStringLiteral("front-again"));
}

void tst_LoginWindow::mobileAndWeixinFaces_data()
{
    // Both columns hold object names: the button to click and the picture label it should bring
    // up. The second also names the screenshot.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("face");
    QTest::newRow("mobile") << "logindlg_BtnMobile" << "mobileLabel";
    QTest::newRow("weixin") << "logindlg_BtnWeixin" << "weixinLabel";
}

void tst_LoginWindow::mobileAndWeixinFaces()
{
    QFETCH(QString, button);
    QFETCH(QString, face);
    LoginWidget window(QByteArray(), true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LoginDialog *dialog = window.Dialog();
    qobject_cast<QAbstractButton *>(Named(dialog, qPrintable(button)))->click();
    auto *picture = qobject_cast<QLabel *>(Named(dialog, qPrintable(face)));
    // Checked without waiting, as these faces are swapped in at once and not turned to like the
    // settings.
    QVERIFY(picture->isVisible());
    // A label can be visible with nothing in it, so the picture is checked separately.
    QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!Named(dialog, "mainWidget")->isVisible());
    QTest::qWait(50);
    Shoot(&window, face);
    // Close leads back to the login face, not out of the window.
    qobject_cast<QAbstractButton *>(Named(dialog, "logindlg_closebutton"))->click();
    QVERIFY(Named(dialog, "mainWidget")->isVisible());
    QVERIFY(!picture->isVisible());
    QVERIFY(window.isVisible());
}

void tst_LoginWindow::deleteButtonInTheOpenList()
{
    // Saved before the window is built, so that its list holds two accounts from the start.
    QVERIFY(m_fixture.SaveAccount(QStringLiteral("shop-delete-me"), QString(), false, false,
                                  QDateTime::currentDateTime().addDays(-1)));
    LoginWidget window(QByteArray(), true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *accounts = window.Dialog()->findChild<QComboBox *>(QStringLiteral("logindlg_name"));
    QCOMPARE(accounts->itemText(1), QStringLiteral("shop-delete-me"));
    accounts->showPopup();
    QAbstractItemView *list = accounts->view();
    QTRY_VERIFY(list->isVisible());
    QTest::qWait(50);
    Shoot(&window, QStringLiteral("accounts"));
    const QRect row = list->visualRect(list->model()->index(1, 0));
    // Has to stand ready before the click, because a modal question holds up the code that raised
    // it until it is answered.
    Zentrova::test::ModalAnswer confirm(QStringLiteral("是"));
    // visualRect() and the click both use the viewport's coordinates. Asking the delegate for the
    // button's place keeps the test right when the button is laid out differently.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Zentrova::shell::ComboBoxItemDelegate::DeleteButtonRect(row).center());
    QTRY_COMPARE(accounts->count(), 1);
    // The account must be gone from the store as well, not just from the list on the screen.
    QVERIFY(!m_fixture.AccountColumn(QStringLiteral("shop-delete-me"), QStringLiteral("uid")).isValid());
    QCOMPARE(accounts->itemText(0), QStringLiteral("橙岭旗舰店shop01"));
}

void tst_LoginWindow::minimiseAndRestoreKeepTheCard()
{
    LoginWidget window(QByteArray(), true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    qobject_cast<QAbstractButton *>(Named(window.Dialog(), "logindlg_minibutton"))->click();
    window.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    // The proxy has a visibility of its own, so the window could come back while the card inside
    // it stays hidden.
    QVERIFY(window.Dialog()->graphicsProxyWidget()->isVisible());
    QVERIFY(Named(window.Dialog(), "logindlg_loginbutton")->isVisible());
    Shoot(&window, QStringLiteral("restored"));
}

void tst_LoginWindow::noDragFromTheFields_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("drags");
    // The corners belong to the area, which is therefore 296 by 93 pixels. The last two rows press
    // one pixel to the left and to the right of it.
    QTest::newRow("top left of the fields") << QPoint(182, 277) << false;
    QTest::newRow("bottom right of the fields") << QPoint(477, 369) << false;
    QTest::newRow("left of the fields") << QPoint(181, 277) << true;
    QTest::newRow("right of the fields") << QPoint(478, 369) << true;
}

void tst_LoginWindow::noDragFromTheFields()
{
    QFETCH(QPoint, press);
    QFETCH(bool, drags);
    LoginWidget window(QByteArray(), true);
    window.move(100, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *viewport = window.View()->viewport();
    // Read back after showing, since a window manager may put the window somewhere other than
    // asked.
    const QPoint start = window.pos();
    SendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseMove, press + QPoint(30, 12), Qt::NoButton, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, press + QPoint(30, 12), Qt::LeftButton, Qt::NoButton);
    // For the row (181, 277) the pointer goes to (211, 289) and the window follows by (30, 12).
    // The two distances differ, so mixed-up axes would be noticed.
    QCOMPARE(window.pos(), drags ? start + QPoint(30, 12) : start);
}

void tst_LoginWindow::dragWithRightButtonMovesNothing()
{
    LoginWidget window(QByteArray(), true);
    window.move(100, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *viewport = window.View()->viewport();
    const QPoint start = window.pos();
    // The point lies above the card, whose top is at 110, and away from the fields, so it is not
    // the no-drag area that keeps the window still.
    SendMouse(viewport, QEvent::MouseButtonPress, QPoint(40, 60), Qt::RightButton, Qt::RightButton);
    SendMouse(viewport, QEvent::MouseMove, QPoint(90, 70), Qt::NoButton, Qt::RightButton);
    QCOMPARE(window.pos(), start);
}

// Without a compositing manager the window has no see-through room around
// the card: it is cut to the card's outline, also while the card turns, and
// no black shows on the screen.
void tst_LoginWindow::withoutCompositorCutToTheCard()
{
    // A known colour other than black behind the window makes black pixels in the shot a sign of
    // parts left unpainted.
    Zentrova::test::PaintScreenBackground(0x3060A0);
    LoginWidget window(QByteArray(), true);
    window.move(100, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Holds while no compositing manager runs on the display, which the rest of this test builds
    // on.
    QVERIFY(!window.IsTranslucent());
    const QRect card(10, 110, 640, 470);
    QCOMPARE(window.mask(), QRegion(card));
    QImage shot;
    // The assignment inside the macro takes a new shot at each try, and the one that passes is the
    // one saved below.
    QTRY_COMPARE(Zentrova::test::BlackPixelsInBand(shot = Zentrova::test::ScreenShotOf(&window), 700), 0);
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("login-no-compositor"))));
    // Beside the card the screen's own background shows.
    QCOMPARE(shot.pixel(330, 50) & 0xFFFFFF, 0x3060A0u);

    auto *flipper = window.findChild<QGraphicsScene *>()->findChild<TwoSidedGraphicsWidget *>();
    qobject_cast<QAbstractButton *>(Named(window.Dialog(), "logindlg_settingbutton"))->click();
    // Catches the card in mid-turn. The upper limit matters too: close to 90 degrees the card is
    // seen almost edge on.
    QTRY_VERIFY(flipper->Angle() >= 40 && flipper->Angle() <= 80);
    const QRect turning = window.mask().boundingRect();
    QVERIFY2(turning != card && turning.height() > card.height(), qPrintable(QStringLiteral("%1 x %2").arg(turning.width()).arg(turning.height())));
    QTRY_COMPARE(flipper->Angle(), 180);
    // The mask may be set back a moment after the angle reaches its end, so this waits for it.
    QTRY_COMPARE(window.mask(), QRegion(card));
    QTRY_COMPARE(Zentrova::test::BlackPixelsInBand(Zentrova::test::ScreenShotOf(&window), 700), 0);
}

// With one, the window is translucent around the card and uncut.
void tst_LoginWindow::withCompositorSeeThroughAroundTheCard()
{
    // Must run before the window is built. Being declared first, it is also destroyed last and
    // outlives the window.
    Zentrova::test::CompositorProcess compositor;
    QVERIFY(compositor.Start());
    LoginWidget window(QByteArray(), true);
    window.move(100, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.IsTranslucent());
    QVERIFY(window.mask().isEmpty());
    // The shot starts 20 pixels left of the window, so window column 330 is shot column 350, and
    // column 5 lies 15 pixels outside the window. Row 50 is above the card in both cases.
    const QRect area = window.frameGeometry();
    QImage shot;
    // Above the card the screen shows through as it does beside the window.
    QTRY_VERIFY((shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, area.x() - 20, area.y(), area.width() + 20, area.height())
                            .toImage())
                    .pixel(20 + 330, 50)
                == shot.pixel(5, 50));
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("login-compositor"))));
    // Inside the card the picture must be bright, which rules out a window that is see-through all
    // over.
    QVERIFY(qGray(shot.pixel(20 + 330, 300)) > 200);
}

int main(int argc, char **argv)
{
    // Written out instead of using QTEST_MAIN, because the widgets are to run under the shell's
    // own application class. It has to exist before the first widget.
    QXZekApplication app(argc, argv);
    tst_LoginWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LoginWindow.moc"
