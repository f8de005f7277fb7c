#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/utils/HubnestHelp.h"
#include "shell/mainframeui/About.h"
#include "shell/mainframeui/MainTitleBar.h"
#include "shell/mainframeui/SecurityWarningFrame.h"
#include "shell/mainframeui/SetWhenCloseDialog.h"
#include "support/NamedChild.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

using Zentrova::core::ui::BaseDialog;
using Zentrova::mainframe::About;
using Zentrova::mainframe::MainTitleBar;
using Zentrova::mainframe::SecurityWarningFrame;
using Zentrova::mainframe::SetWhenCloseDialog;
using Zentrova::test::NamedChild;

Q_DECLARE_METATYPE(std::function<void(QDialog *)>)

namespace {

// Runs the dialog modally, as the main frame does, and acts on it once it is up.
template <typename T>
int RunModal(BaseDialog<T> &dialog, const std::function<void(QDialog *)> &act)
{
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        act(&dialog);
    });
    return dialog.exec();
}

void ClickTitleClose(QDialog *dialog)
{
    static_cast<Zentrova::core::ui::FramelessDialogBase *>(dialog)
        ->Title()
        ->findChild<QPushButton *>(QStringLiteral("CloseBtn"))
        ->click();
}

void PressEscape(QDialog *dialog)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
    QTest::keyClick(target, Qt::Key_Escape);
}

} // namespace

class tst_SmallFrames : public QObject
{
    Q_OBJECT

private slots:
    void titleBarWithoutParentStaysSilent();
    void titleBarReportsClicksToItsWindow_data();
    void titleBarReportsClicksToItsWindow();
    void topLevelWidgetIsTheOutermost();
    void titleShowsBarAndText();
    void restoreButtonFollowsState();
    void closeChoiceRejectedWithoutOk_data();
    void closeChoiceRejectedWithoutOk();
    void closeChoiceOkAccepts();
    void closeChoiceShowsGivenOptions();
    void restartDelayOfChoice_data();
    void restartDelayOfChoice();
    void restartDelayWithoutButtonIsZero();
    void aboutShowsVersionAndIdentifier();
};

void tst_SmallFrames::titleBarWithoutParentStaysSilent()
{
    MainTitleBar bar;
    QSignalSpy close(&bar, &MainTitleBar::CloseWindowSignal);
    QSignalSpy mini(&bar, &MainTitleBar::MiniWindowSignal);
    QSignalSpy max(&bar, &MainTitleBar::MaxNormalWindowSignal);
    for (const char *name : {"MiniBtn", "RestoreBtn", "CloseBtn"})
        NamedChild<QPushButton>(&bar, name)->click();
    QCOMPARE(close.count() + mini.count() + max.count(), 0);
    QVERIFY(bar.IsNormalState());
}

void tst_SmallFrames::titleBarReportsClicksToItsWindow_data()
{
    QTest::addColumn<bool>("nested");
    QTest::newRow("window as parent") << false;
    QTest::newRow("inside a widget of the window") << true;
}

void tst_SmallFrames::titleBarReportsClicksToItsWindow()
{
    QFETCH(bool, nested);
    QWidget window;
    QWidget *holder = nested ? new QWidget(&window) : &window;
    auto *bar = new MainTitleBar(holder);
    QSignalSpy close(bar, &MainTitleBar::CloseWindowSignal);
    QSignalSpy mini(bar, &MainTitleBar::MiniWindowSignal);
    QSignalSpy max(bar, &MainTitleBar::MaxNormalWindowSignal);
    NamedChild<QPushButton>(bar, "MiniBtn")->click();
    QCOMPARE(mini.count(), 1);
    NamedChild<QPushButton>(bar, "RestoreBtn")->click();
    QCOMPARE(max.count(), 1);
    NamedChild<QPushButton>(bar, "CloseBtn")->click();
    QCOMPARE(close.count(), 1);
    QCOMPARE(mini.count() + max.count(), 2);
}

void tst_SmallFrames::topLevelWidgetIsTheOutermost()
{
    QWidget window;
    auto *middle = new QWidget(&window);
    auto *inner = new QWidget(middle);
    QCOMPARE(MainTitleBar::GetTopLevelWidget(inner), &window);
    QCOMPARE(MainTitleBar::GetTopLevelWidget(&window), &window);
    QCOMPARE(MainTitleBar::GetTopLevelWidget(nullptr), static_cast<QWidget *>(nullptr));
}

void tst_SmallFrames::titleShowsBarAndText()
{
    MainTitleBar bar;
    QCOMPARE(bar.height(), 60);
    bar.SetTitle(QStringLiteral("橙岭小店:li"));
    auto *title = NamedChild<QLabel>(&bar, "Title_label");
    QCOMPARE(title->text(), QStringLiteral("| 橙岭小店:li"));
    QCOMPARE(title->toolTip(), QStringLiteral("橙岭小店:li"));
}

void tst_SmallFrames::restoreButtonFollowsState()
{
    MainTitleBar bar;
    auto *restore = NamedChild<QPushButton>(&bar, "RestoreBtn");
    QCOMPARE(restore->toolTip(), QStringLiteral("最大化"));
    QVERIFY(restore->styleSheet().contains(QStringLiteral(":/images/maxbtn_normal.png")));
    bar.SetNormalState(false);
    QVERIFY(!bar.IsNormalState());
    QCOMPARE(restore->toolTip(), QStringLiteral("还原"));
    QVERIFY(restore->styleSheet().contains(QStringLiteral(":/images/normalbtn_pressed.png")));
    bar.SetNormalState(true);
    QCOMPARE(restore->toolTip(), QStringLiteral("最大化"));
    QCOMPARE(NamedChild<QPushButton>(&bar, "CloseBtn")->toolTip(), QStringLiteral("关闭"));
    QCOMPARE(NamedChild<QPushButton>(&bar, "MiniBtn")->toolTip(), QStringLiteral("最小化"));
}

void tst_SmallFrames::closeChoiceRejectedWithoutOk_data()
{
    QTest::addColumn<std::function<void(QDialog *)>>("leave");
    QTest::newRow("title close button") << std::function<void(QDialog *)>(ClickTitleClose);
    QTest::newRow("escape") << std::function<void(QDialog *)>(PressEscape);
    QTest::newRow("cancel") << std::function<void(QDialog *)>(
        [](QDialog *dialog) { NamedChild<QPushButton>(dialog, "m_CancelBtn")->click(); });
}

void tst_SmallFrames::closeChoiceRejectedWithoutOk()
{
    QFETCH(std::function<void(QDialog *)>, leave);
    BaseDialog<SetWhenCloseDialog> dialog;
    QCOMPARE(RunModal(dialog, leave), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void tst_SmallFrames::closeChoiceOkAccepts()
{
    BaseDialog<SetWhenCloseDialog> dialog;
    QVERIFY(dialog.Content()->IsQuit());
    QVERIFY(dialog.Content()->IsAskAgain());
    const int result = RunModal(dialog, [](QDialog *shown) {
        NamedChild<QRadioButton>(shown, "m_MiniToTrayRadioBtn")->click();
        NamedChild<QPushButton>(shown, "m_OkBtn")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!dialog.Content()->IsQuit());
}

void tst_SmallFrames::closeChoiceShowsGivenOptions()
{
    SetWhenCloseDialog frame;
    frame.SetQuit(false);
    frame.SetAskAgain(false);
    QVERIFY(NamedChild<QRadioButton>(&frame, "m_MiniToTrayRadioBtn")->isChecked());
    QVERIFY(NamedChild<QCheckBox>(&frame, "m_NoClue")->isChecked());
    QVERIFY(!frame.IsQuit());
    QVERIFY(!frame.IsAskAgain());
    frame.SetQuit(true);
    frame.SetAskAgain(true);
    QVERIFY(frame.IsQuit());
    QVERIFY(frame.IsAskAgain());
    QCOMPARE(NamedChild<QLabel>(&frame, "m_InfoIcon")->size(), QSize(48, 48));
}

void tst_SmallFrames::restartDelayOfChoice_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("delay");
    QTest::newRow("five minutes") << 0 << 300;
    QTest::newRow("two hours") << 1 << 7200;
    QTest::newRow("at once") << 2 << 0;
}

void tst_SmallFrames::restartDelayOfChoice()
{
    QFETCH(int, choice);
    QFETCH(int, delay);
    BaseDialog<SecurityWarningFrame> dialog;
    const int result = RunModal(dialog, [choice](QDialog *shown) {
        NamedChild<QComboBox>(shown, "comboBox")->setCurrentIndex(choice);
        NamedChild<QPushButton>(shown, "m_pOKButton")->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.Content()->RestartDelay(), delay);
}

void tst_SmallFrames::restartDelayWithoutButtonIsZero()
{
    BaseDialog<SecurityWarningFrame> dialog;
    dialog.Content()->SetTitleText(QStringLiteral("安全警告"));
    QCOMPARE(NamedChild<QLabel>(&dialog, "m_pTitleLabel")->text(), QStringLiteral("安全警告"));
    RunModal(dialog, [](QDialog *shown) {
        NamedChild<QComboBox>(shown, "comboBox")->setCurrentIndex(1);
        shown->close();
    });
    QCOMPARE(dialog.Content()->RestartDelay(), 0);
    QCOMPARE(NamedChild<QComboBox>(&dialog, "comboBox")->count(), 3);
}

void tst_SmallFrames::aboutShowsVersionAndIdentifier()
{
    Zentrova::utils::HubnestHelp::Instance()->SetUUID(QStringLiteral("7f3c2a10-client"));
    BaseDialog<About> dialog;
    QCOMPARE(NamedChild<QLabel>(&dialog, "versionLabel")->text(), QStringLiteral("版本：4.2.1.0"));
    QCOMPARE(NamedChild<QLabel>(&dialog, "label_5")->text(), QStringLiteral("7f3c2a10-client"));
    QVERIFY(NamedChild<QLabel>(&dialog, "label_5")->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(dialog.Content()->size(), QSize(435, 200));
    const int result = RunModal(dialog, [](QDialog *shown) { NamedChild<QPushButton>(shown, "pushButton")->click(); });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(tst_SmallFrames)
#include "tst_SmallFrames.moc"
