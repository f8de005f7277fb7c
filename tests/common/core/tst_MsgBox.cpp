/*
 * Opens real modal message boxes and checks their look, their button order and the code the
 * blocking call returns. Each test first queues a callback with WhenShown(), then calls a Show
 * function; the callback runs inside the box's own event loop, records what it sees in the test's
 * locals and closes the box by a click or a key. Only then does the call return, and the recorded
 * values are compared. The resource file registered in initTestCase() has to be in place before
 * the first box opens.
 */
#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/Button.h"
#include "common/core/ui/FramelessDialogBase.h"
#include "common/core/ui/MsgBox.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ShowMsgBox.h"
#include "support/TestPaths.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResource>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QtTest>

#include <functional>

using namespace Zentrova::core::ui;

namespace {

// Runs `act` on the box once its modal loop is running.
void WhenShown(const std::function<void(FramelessDialogBase *, MsgBox *)> &act)
{
    // The zero timer is queued before the box exists and fires once the blocking call runs its
    // event loop, so WhenShown() must come before the Show call. `act` has to close the box, or
    // that call does not return. Capturing locals by reference works because the test function is
    // still waiting inside the call. A failed QVERIFY here leaves this lambda, not the test
    // function.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<FramelessDialogBase *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog, dialog->findChild<MsgBox *>());
    });
}

QStringList ButtonTextsLeftToRight(MsgBox *box)
{
    QList<Button *> buttons = box->findChildren<Button *>();
    // findChildren() follows the object tree, not the screen, so the order has to come from x. The
    // positions compare meaningfully only among buttons that share a parent.
    std::sort(buttons.begin(), buttons.end(),
              [](Button *a, Button *b) { return a->x() < b->x(); });
    QStringList texts;
    for (Button *button : buttons)
        texts << button->text();
    return texts;
}

// The text must belong to a button the mask asks for: the result is null otherwise, and the
// callers use it directly.
Button *ButtonWithText(MsgBox *box, const QString &text)
{
    for (Button *button : box->findChildren<Button *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

class tst_MsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void informationBox();
    void answerCodes_data();
    void answerCodes();
    void closedWithoutAnswerIsZero_data();
    void closedWithoutAnswerIsZero();
    void questionButtonsInOrder();
    void enterPressesTheDefaultButton_data();
    void enterPressesTheDefaultButton();
    void noIconKeepsTextInSecondColumn();
    void longTextScrolls();
    void promptStandsUnderTheText_data();
    void promptStandsUnderTheText();
    void serverTextShowsWithoutItsPictures_data();
    void serverTextShowsWithoutItsPictures();
};

void tst_MsgBox::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so they do not run without the skin.
    QVERIFY(QResource::registerResource(Zentrova::test::AppDir() + "/skins/default/resource.rcc"));
}

void tst_MsgBox::informationBox()
{
    QString title;
    QStringList buttons;
    // Both flags start at the opposite of what is expected, so the checks below fail if the
    // callback never got as far as setting them.
    bool iconShown = false;
    bool resizable = true;
    WhenShown([&](FramelessDialogBase *dialog, MsgBox *box) {
        title = dialog->Title()->findChild<QLabel *>(QStringLiteral("ui_baseDialogTitleLable"))->text();
        buttons = ButtonTextsLeftToRight(box);
        // Row 0 of the grid holds the icon in column 0 and the text in column 1; other tests here
        // rely on the same places.
        const QLabel *icon = static_cast<QLabel *>(
            box->findChild<QGridLayout *>()->itemAtPosition(0, 0)->widget());
        iconShown = icon->isVisible() && !icon->pixmap(Qt::ReturnByValue).isNull() && icon->size() == QSize(48, 48);
        resizable = dialog->IsResizable();
        ButtonWithText(box, QStringLiteral("确定"))->click();
    });
    QCOMPARE(ShowAppMsgBox(QStringLiteral("商品已上架。"), nullptr, QMessageBox::Ok, false), 0x400);
    QCOMPARE(title, QStringLiteral("橙岭工作台"));
    QCOMPARE(buttons, QStringList{QStringLiteral("确定")});
    QVERIFY(iconShown);
    QVERIFY(!resizable);
}

void tst_MsgBox::answerCodes_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("code");
    // The code is the value of the QMessageBox button, not its position. The mask Yes | No is
    // 0x4000 | 0x10000 = 0x14000, and pressing the second button gives back 0x10000 alone.
    QTest::newRow("ok") << int(QMessageBox::Ok) << "确定" << 0x400;
    QTest::newRow("yes") << int(QMessageBox::Yes | QMessageBox::No) << "是" << 0x4000;
    QTest::newRow("no") << int(QMessageBox::Yes | QMessageBox::No) << "否" << 0x10000;
    QTest::newRow("cancel") << int(QMessageBox::Ok | QMessageBox::Cancel) << "取消" << 0x400000;
}

void tst_MsgBox::answerCodes()
{
    QFETCH(int, mask);
    QFETCH(QString, press);
    QFETCH(int, code);
    WhenShown([press](FramelessDialogBase *, MsgBox *box) { ButtonWithText(box, press)->click(); });
    QCOMPARE(ShowAppErrorMsgBox(QStringLiteral("保存失败"), nullptr, mask, false), code);
}

void tst_MsgBox::closedWithoutAnswerIsZero_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("escape");
    QTest::newRow("escape") << int(QMessageBox::Ok) << true;
    QTest::newRow("title close button") << int(QMessageBox::Ok) << false;
    // A mask of 0 gives a box with nothing to press, and Escape must still end the call.
    QTest::newRow("no buttons, escape") << 0 << true;
}

void tst_MsgBox::closedWithoutAnswerIsZero()
{
    QFETCH(int, mask);
    QFETCH(bool, escape);
    // No count can be -1, so a callback that did not run cannot pass for a box without buttons.
    int buttonCount = -1;
    WhenShown([&](FramelessDialogBase *dialog, MsgBox *box) {
        buttonCount = box->findChildren<Button *>().size();
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            dialog->Title()->findChild<QPushButton *>(QStringLiteral("CloseBtn"))->click();
    });
    QCOMPARE(ShowAppMsgBox(QStringLiteral("提示"), nullptr, mask, false), 0);
    QCOMPARE(buttonCount, mask ? 1 : 0);
}

void tst_MsgBox::questionButtonsInOrder()
{
    QStringList buttons;
    bool rightAligned = false;
    WhenShown([&](FramelessDialogBase *, MsgBox *box) {
        buttons = ButtonTextsLeftToRight(box);
        const QWidget *row = box->findChild<QWidget *>(QStringLiteral("msgbox_btnctr"));
        Button *no = ButtonWithText(box, QStringLiteral("否"));
        // Measures the gap between the right edge of the last button and that of the row: in a row
        // 300 wide, a button at x 216 with width 75 ends at 291 and leaves 9, the largest gap
        // accepted.
        rightAligned = row->width() - (no->x() + no->width()) <= 9;
        no->click();
    });
    QCOMPARE(ShowAppQuestionMsgBox(QStringLiteral("确定删除所选商品吗？"), nullptr,
                                   QMessageBox::Yes | QMessageBox::No, false),
             0x10000);
    QCOMPARE(buttons, (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    QVERIFY(rightAligned);
}

void tst_MsgBox::enterPressesTheDefaultButton_data()
{
    QTest::addColumn<int>("defaultButton");
    QTest::newRow("no") << int(QMessageBox::No);
    QTest::newRow("yes") << int(QMessageBox::Yes);
}

void tst_MsgBox::enterPressesTheDefaultButton()
{
    QFETCH(int, defaultButton);
    bool isDefault = false;
    WhenShown([&](FramelessDialogBase *dialog, MsgBox *box) {
        // Both conditions must hold for the same button: it is marked as default and it carries
        // the requested code.
        for (Button *button : box->findChildren<Button *>())
            isDefault = isDefault || (button->isDefault() && button->Code() == defaultButton);
        // The key goes to the dialog, not to a button, so the code returned shows that the dialog
        // passes Return on to its default button.
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    const auto code = QMessageBox::StandardButton(defaultButton);
    QCOMPARE(ShowAppQuestionMsgBox(QStringLiteral("是否继续上传？"), nullptr, QMessageBox::Yes | QMessageBox::No, code),
             defaultButton);
    QVERIFY(isDefault);
    // A timer fires once, so the second box needs a callback of its own. This round checks that
    // ShowAppMsgBox() honours the default button as well.
    WhenShown([](FramelessDialogBase *dialog, MsgBox *) { QTest::keyClick(dialog, Qt::Key_Return); });
    QCOMPARE(ShowAppMsgBox(QStringLiteral("提示"), nullptr, QMessageBox::Yes | QMessageBox::No, code), defaultButton);
}

void tst_MsgBox::noIconKeepsTextInSecondColumn()
{
    bool iconHidden = false;
    QString textInColumn1;
    WhenShown([&](FramelessDialogBase *, MsgBox *box) {
        const QGridLayout *grid = box->findChild<QGridLayout *>();
        // An empty cell yields null, so this proves that no icon item was laid out, while the text
        // still keeps column 1 rather than moving into the free place.
        iconHidden = !grid->itemAtPosition(0, 0);
        textInColumn1 = qobject_cast<QLabel *>(grid->itemAtPosition(0, 1)->widget())->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowMsgBox(MsgBox::NoIcon, QStringLiteral("标题"), QStringLiteral("无图标"), QMessageBox::Ok);
    QVERIFY(iconHidden);
    QCOMPARE(textInColumn1, QStringLiteral("无图标"));
}

void tst_MsgBox::longTextScrolls()
{
    bool readOnly = false;
    int boxWidth = 0;
    WhenShown([&](FramelessDialogBase *, MsgBox *box) {
        const QTextEdit *view = box->findChild<QTextEdit *>();
        // Without a text edit the flag stays false and the test fails at its check instead of
        // dereferencing null.
        readOnly = view && view->isReadOnly() && view->toPlainText().startsWith(QStringLiteral("第1行"));
        boxWidth = box->width();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("第%1行：订单同步失败").arg(i);
    ShowAppErrorMsgBox(lines.join('\n'), nullptr, QMessageBox::Ok, true);
    QVERIFY(readOnly);
    QVERIFY(boxWidth >= 330);
}

void tst_MsgBox::promptStandsUnderTheText_data()
{
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<int>("code");
    QTest::newRow("ok") << true << 0x400;
    QTest::newRow("closed") << false << 0;
}

void tst_MsgBox::promptStandsUnderTheText()
{
    QFETCH(bool, pressOk);
    QFETCH(int, code);
    QString title, text, prompt;
    bool promptBelow = false;
    WhenShown([&](FramelessDialogBase *dialog, MsgBox *box) {
        title = dialog->Title()->findChild<QLabel *>(QStringLiteral("ui_baseDialogTitleLable"))->text();
        text = qobject_cast<QLabel *>(box->findChild<QGridLayout *>()->itemAtPosition(0, 1)->widget())->text();
        const auto *label = box->findChild<QLabel *>(QStringLiteral("msgbox_promptctrl"));
        const auto *splitter = box->findChild<QFrame *>(QStringLiteral("msgbox_promptsplitter"));
        const QWidget *info = box->findChild<QWidget *>(QStringLiteral("msgbox_infoctr"));
        // The label and the splitter may be absent if the prompt was not built; the guards turn
        // that into an empty text and a false flag.
        prompt = label ? label->text() : QString();
        // bottom() is the last row inside the rectangle: for an info area at y 0 with height 50 it
        // is 49, so a splitter placed directly below at 50 passes. The prompt must then start
        // further down than the splitter.
        promptBelow = label && splitter && splitter->y() >= info->geometry().bottom()
                      && label->y() > splitter->y();
        if (pressOk)
            ButtonWithText(box, QStringLiteral("确定"))->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(ShowAppMsgBoxWithPrompt(QStringLiteral("1. 商品描述不能为空！"), QStringLiteral("提示:<br>请填写带*的内容。"),
                                     nullptr, QMessageBox::Ok, false),
             code);
    QCOMPARE(title, QStringLiteral("橙岭工作台"));
    QCOMPARE(text, QStringLiteral("1. 商品描述不能为空！"));
    QCOMPARE(prompt, QStringLiteral("提示:<br>请填写带*的内容。"));
    QVERIFY(promptBelow);
}

void tst_MsgBox::serverTextShowsWithoutItsPictures_data()
{
    QTest::addColumn<bool>("longText");
    QTest::newRow("label") << false;
    QTest::newRow("scrolled text") << true;
}

// A box tells the server's error text as it came: a picture in its markup
// is not decoded, a note stands in its place.
void tst_MsgBox::serverTextShowsWithoutItsPictures()
{
    QFETCH(bool, longText);
    QString shown;
    WhenShown([&](FramelessDialogBase *, MsgBox *box) {
        const QTextEdit *view = box->findChild<QTextEdit *>();
        const QWidget *text = box->findChild<QGridLayout *>()->itemAtPosition(0, 1)->widget();
        // The scrolled form shows its text in a QTextEdit, the short form in a label. The label's
        // text() is still markup, so it is parsed to plain text to make both rows comparable with
        // the same expected string.
        shown = view ? view->toPlainText() : QTextDocumentFragment::fromHtml(qobject_cast<const QLabel *>(text)->text()).toPlainText();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowAppErrorMsgBox(QStringLiteral("<p>失败<img src=\"data:image/png;base64,iVBORw0KGgo=\"></p>"), nullptr,
                       QMessageBox::Ok, longText);
    QCOMPARE(shown.trimmed(), QStringLiteral("失败") + Zentrova::core::ui::OutsideRichText::PictureNote());
}

QTEST_MAIN(tst_MsgBox)
#include "tst_MsgBox.moc"
