/*
 * Opens the program's dialogs with the default skin, saves a screenshot of each and checks the
 * title bar, the fit of the texts and the pixels drawn. Message boxes block their caller, so
 * WhenShown() queues the checks before the box opens and they run inside its event loop. The other
 * dialogs are shown without blocking and checked directly. The translucent dialog is tested both
 * without and with a compositing manager, since its margin is drawn differently in each case.
 */
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/DownloadFileProgressDlg.h"
#include "common/core/ui/FramelessDialogBase.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/core/ui/TransBaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "shell/DefaultAppSkin.h"
#include "shell/appui/QXZekApplication.h"
#include "support/ScreenLooks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace Zentrova::core::ui;
using Zentrova::test::CheckTextsFit;

namespace {

// Needs a dialog that is already on screen, because a button counts as visible only when its
// parents are shown. The names given are the buttons that must be present; extra ones are not
// looked for.
void CheckTitleBar(FramelessDialogBase *dialog, const QStringList &buttons)
{
    BaseDialogTitle *title = dialog->Title();
    QCOMPARE(title->height(), 40);
    for (const QString &name : buttons) {
        auto *button = title->findChild<QPushButton *>(name);
        QVERIFY2(button && button->isVisible(), qPrintable(name));
        QCOMPARE(button->size(), QSize(21, 18));
        QVERIFY(title->rect().contains(button->geometry()));
    }
    const QLabel *icon = title->findChild<QLabel *>(QStringLiteral("ui_baseDialogIcoLable"));
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
    // The white title text and buttons need the orange band behind them.
    const QColor band = dialog->grab().toImage().pixelColor(title->geometry().topLeft() + QPoint(5, 3));
    // The limits accept a range of oranges: (255, 140, 0) passes, while white fails on green and
    // blue and black fails on red.
    QVERIFY2(band.red() > 200 && band.green() > 80 && band.green() < 170 && band.blue() < 100,
             qPrintable(band.name()));
}

// A resizable face for the translucent frame, as the settings frame has.
class SampleFrame : public QFrame
{
public:
    // The window flags ask for minimise, maximise and close, the three buttons that the
    // translucent tests then expect in the title bar.
    explicit SampleFrame(QWidget *parent)
        : QFrame(parent, Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    {
        setWindowTitle(QStringLiteral("系统设置"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("关闭主面板时最小化到系统托盘"), this));
        // The smallest size equals the starting size, so the frame can grow but not shrink.
        setMinimumSize(420, 260);
        resize(420, 260);
    }
};

// Called before the other checks, so a picture is there to look at when one of them fails.
// Grabbing waits until the window is exposed.
void Shoot(QWidget *dialog, const QString &name)
{
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(dialog->grab().save(Zentrova::test::ScreenshotPath(name)));
}

// Must be called before the blocking function that opens the dialog. The zero timer fires once
// that dialog's own event loop runs, and by then it is the active modal widget.
void WhenShown(const std::function<void(FramelessDialogBase *)> &act)
{
    // act is captured by copy because WhenShown() has returned long before the timer fires.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<FramelessDialogBase *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // A failed check inside act leaves act alone, so close() still runs and the blocked caller
        // gets control back.
        act(dialog);
        dialog->close();
    });
}

} // namespace

class tst_DialogLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBox();
    void questionBox();
    void longTextBox();
    void downloadDialog();
    void translucentDialog();
    void translucentDialogWithoutCompositor();
    void translucentDialogWithCompositor();
};

void tst_DialogLooks::initTestCase()
{
    QVERIFY(Zentrova::test::LoadDefaultAppSkin());
}

void tst_DialogLooks::messageBox()
{
    WhenShown([](FramelessDialogBase *dialog) {
        Shoot(dialog, QStringLiteral("msgbox"));
        CheckTitleBar(dialog, {QStringLiteral("CloseBtn")});
        CheckTextsFit(dialog);
        QVERIFY(dialog->width() >= 262);
    });
    ShowAppMsgBox(QStringLiteral("商品信息已保存，共有 12 件商品同步到橙岭工作台，其余商品将在下次同步时处理。"));
}

void tst_DialogLooks::questionBox()
{
    WhenShown([](FramelessDialogBase *dialog) {
        Shoot(dialog, QStringLiteral("question"));
        CheckTitleBar(dialog, {QStringLiteral("CloseBtn")});
        CheckTextsFit(dialog);
    });
    ShowAppQuestionMsgBox(QStringLiteral("确定要删除所选的 3 件商品吗？"));
}

void tst_DialogLooks::longTextBox()
{
    WhenShown([](FramelessDialogBase *dialog) {
        Shoot(dialog, QStringLiteral("longtext"));
        CheckTitleBar(dialog, {QStringLiteral("CloseBtn")});
        CheckTextsFit(dialog);
    });
    QStringList lines;
    // Twenty lines, numbered 202401 to 202420, make the text long enough to test the box with many
    // rows.
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("订单 %1：收货地址不完整，未能发货。").arg(202400 + i);
    ShowAppErrorMsgBox(lines.join('\n'), nullptr, QMessageBox::Ok, true);
}

void tst_DialogLooks::downloadDialog()
{
    BaseDialog<DownloadFileProgressDlg> dialog;
    // 45 of 100 should show as 45 on the bar, which is compared at the end.
    dialog.Content()->SetProgress(45, 100);
    dialog.show();
    Shoot(&dialog, QStringLiteral("download"));
    QCOMPARE(dialog.Content()->size(), QSize(410, 120));
    CheckTitleBar(&dialog, {QStringLiteral("CloseBtn")});
    CheckTextsFit(&dialog);
    QCOMPARE(dialog.findChild<QProgressBar *>()->value(), 45);
}

void tst_DialogLooks::translucentDialog()
{
    TransBaseDialog<SampleFrame> dialog;
    dialog.show();
    Shoot(&dialog, QStringLiteral("translucent"));
    CheckTitleBar(&dialog, {QStringLiteral("MiniBtn"), QStringLiteral("MaxBtn"), QStringLiteral("CloseBtn")});
    CheckTextsFit(&dialog);
}

// Without a compositing manager the see-through margin would show black: the
// dialog draws a plain frame instead, and no black shows on the screen.
void tst_DialogLooks::translucentDialogWithoutCompositor()
{
    // The background is a blue, so black pixels near the edge can only come from the dialog.
    Zentrova::test::PaintScreenBackground(0x3060A0);
    TransBaseDialog<SampleFrame> dialog;
    dialog.move(200, 150);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.DrawsShadow());
    QVERIFY(!dialog.testAttribute(Qt::WA_TranslucentBackground));
    QImage shot;
    // The screenshot is taken inside the compared expression, so every retry looks at a fresh one
    // and shot ends up holding the last.
    QTRY_COMPARE(Zentrova::test::BlackPixelsInBand(shot = Zentrova::test::ScreenShotOf(&dialog), 12), 0);
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("translucent-no-compositor"))));
    CheckTitleBar(&dialog, {QStringLiteral("MiniBtn"), QStringLiteral("MaxBtn"), QStringLiteral("CloseBtn")});
    CheckTextsFit(&dialog);
}

// With one, the margin lets the screen through, darkened by the shadow.
void tst_DialogLooks::translucentDialogWithCompositor()
{
    Zentrova::test::CompositorProcess compositor;
    // Started before the dialog is built, so compositing is available when the dialog chooses
    // between shadow and plain frame.
    QVERIFY(compositor.Start());
    TransBaseDialog<SampleFrame> dialog;
    dialog.move(200, 150);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.DrawsShadow());
    // The grabbed area starts 20 pixels left of the dialog. Column 5 is therefore 15 pixels
    // outside it, column 22 lies 2 pixels inside its edge, in the margin, and column 40 lies 20
    // pixels inside, on the card.
    const QRect area = dialog.frameGeometry().adjusted(-20, 0, 0, 0);
    const int y = area.height() / 2;
    // Beside the dialog, in its shadow and on its card.
    int beside = 0;
    int shadow = 0;
    int card = 0;
    QImage shot;
    const auto shadowShows = [&] {
        shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        beside = qGray(shot.pixel(5, y));
        shadow = qGray(shot.pixel(22, y));
        card = qGray(shot.pixel(40, y));
        // The shadow must be at least 3 grey levels darker than the screen beside it: with 100
        // beside, 97 passes and 98 does not. The lower limit of 40 rules out a black margin, and
        // the card has to be nearly white.
        return shadow < beside - 2 && shadow > 40 && card > 230;
    };
    // Polled because the compositor is a separate process and draws in its own time. The result is
    // kept until the picture has been saved.
    const bool shows = QTest::qWaitFor(shadowShows, 5000);
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("translucent-compositor"))));
    QVERIFY2(shows, qPrintable(QStringLiteral("beside %1, shadow %2, card %3").arg(beside).arg(shadow).arg(card)));
    QCOMPARE(Zentrova::test::BlackPixelsInBand(shot, 30), 0);
}

int main(int argc, char **argv)
{
    // The tests need this class and not a plain QApplication: loading the skin casts qApp to it.
    QXZekApplication app(argc, argv);
    tst_DialogLooks test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DialogLooks.moc"
