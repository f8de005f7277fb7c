/*
 * Compares the sender page's table with the sender file on disk and works its button by mouse.
 * Each test writes the file first and then builds the page, which fills its one row from it. Cells
 * are read through the table's model, and mouse events go to the table's viewport, whose
 * coordinates the cell rectangles use. The editor that the button opens is modal, so its answer is
 * queued before the click.
 */
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/request/ZekAreaRequest.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "TradePlugin/window/SenderManageWidget.h"
#include "TradePlugin/window/SenderTableDelegate.h"
#include "common/utils/HubnestHelp.h"
#include "support/ModalAnswers.h"
#include "trade/TradeRequestEnv.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

// Depends on the current uid, so initTestCase has to set the user before this is called.
QString SenderPath()
{
    return GetSenderInfoIniPath(CurrentUid());
}

// The four region names belong to the ids 2, 202, 20201 and 2020102 that the tests write with
// them, from province down to town. A changed name needs its id changed too.
SENDER_INFO Sender(const QString &name)
{
    SENDER_INFO sender;
    sender.Name = name;
    sender.TelPhone = "13800000000";
    sender.CodeZip = "210000";
    sender.Address = "中山路1号";
    sender.Province = "江苏";
    sender.City = "江苏2市";
    sender.CityArea = "江苏2市1区";
    sender.Town = "江苏2市1区2镇";
    return sender;
}

// The five text columns, without the button's column. The sender's name comes last, which the
// editor test relies on.
QStringList Row(const SenderManageWidget &page)
{
    QStringList row;
    for (int column = 0; column < 5; ++column)
        row << page.Table()->model()->index(0, column).data().toString();
    return row;
}

// In viewport coordinates, and dependent on the layout, so it has to be asked for again after the
// table changes.
QRect ButtonCell(const SenderManageWidget &page)
{
    return page.Table()->visualRect(page.Table()->model()->index(0, SenderTableDelegate::ButtonColumn));
}

} // namespace

// The sender page's one row and its "修改" button over the fake order service.
class tst_SenderManageWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rowShowsTheFileUnderItsHeaders();
    void buttonIsTheLeftHalfOfItsCell_data();
    void buttonIsTheLeftHalfOfItsCell();
    void pressAndReleaseOnTheButtonOpenTheEditor();
    void noCellOpensAnEditorByMouse();

private:
    TradeRequestEnv m_env;
};

void tst_SenderManageWidget::initTestCase()
{
    QVERIFY(m_env.Start());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("senderpage1"));
}

void tst_SenderManageWidget::init()
{
    QVERIFY(m_env.Reset());
    QVERIFY(!SenderPath().isEmpty());
    QFile::remove(SenderPath());
}

void tst_SenderManageWidget::rowShowsTheFileUnderItsHeaders()
{
    // The blanks around the name, and the one before the postcode below, must be gone in the row.
    SENDER_INFO sender = Sender(" 张三 ");
    sender.CodeZip = " 210000";
    QVERIFY(WriteSenderInfo(SenderPath(), sender, {2, 202, 20201, 2020102}));
    SenderManageWidget page;
    QStringList headers;
    for (int column = 0; column < 6; ++column)
        headers << page.Table()->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"所在地区", "详细地址", "邮编", "联系电话", "发货人姓名", "操作"}));
    // The second column repeats the whole region before the street: 江苏江苏2市江苏2市1区江苏2市1区2镇 and then
    // 中山路1号.
    QCOMPARE(Row(page), (QStringList{"江苏江苏2市江苏2市1区江苏2市1区2镇", "江苏江苏2市江苏2市1区江苏2市1区2镇中山路1号",
                                     "210000", "13800000000", "张三"}));
    QCOMPARE(page.Table()->columnWidth(0), 200);
    QCOMPARE(page.Table()->columnWidth(1), 200);
}

void tst_SenderManageWidget::buttonIsTheLeftHalfOfItsCell_data()
{
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QRect>("button");
    // The button keeps 4 pixels from the cell's left, top and bottom edges and from its middle.
    // The cell spans x 600 to 699, so its middle is 649 and the button ends at 645; the bottom is
    // 59, which gives 55.
    QTest::newRow("even") << QRect(600, 30, 100, 30) << QRect(QPoint(604, 34), QPoint(645, 55));
    // The cell spans x 0 to 100 with its middle at 50, so the button ends at 46; the bottom is 24,
    // which gives 20.
    QTest::newRow("odd") << QRect(0, 0, 101, 25) << QRect(QPoint(4, 4), QPoint(46, 20));
}

void tst_SenderManageWidget::buttonIsTheLeftHalfOfItsCell()
{
    QFETCH(QRect, cell);
    QFETCH(QRect, button);
    QCOMPARE(SenderTableDelegate::ButtonRect(cell), button);
}

// Nothing saved in the editor: the row still shows the file as it is now,
// and the page still announces the change.
void tst_SenderManageWidget::pressAndReleaseOnTheButtonOpenTheEditor()
{
    QVERIFY(WriteSenderInfo(SenderPath(), Sender("张三"), {2, 202, 20201, 2020102}));
    SenderManageWidget page;
    page.resize(1000, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy changed(&page, &SenderManageWidget::SenderInfoChanged);
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *editor = dialog->findChild<SenderInfo *>();
        // The town must already be chosen from the file, without any area request under the
        // editor.
        if (!editor || !editor->findChildren<ZekAreaRequest *>().isEmpty()
            || editor->RegionBox(SenderInfo::Town)->currentText() != "江苏2市1区2镇")
            return false;
        // Changes the file behind the open editor and then closes it unsaved, so a new name in the
        // row can come from nowhere but a fresh read.
        if (!WriteSenderInfo(SenderPath(), Sender("李四"), {2, 202, 20201, 2020102}))
            return false;
        dialog->close();
        return true;
    });
    const QRect button = SenderTableDelegate::ButtonRect(ButtonCell(page));
    QTest::mousePress(page.Table()->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    // The press alone must not open the editor; the answer is still waiting.
    QCOMPARE(answers.Pending(), 1);
    // Returns after the editor has been closed, since the answer is used up on the next line.
    QTest::mouseRelease(page.Table()->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(Row(page).last(), QStringLiteral("李四"));

    // Three pixels from the cell's right edge and at the button's height: inside the cell but
    // outside the button, so the click must announce nothing.
    const QPoint rightHalf(ButtonCell(page).right() - 3, button.center().y());
    QTest::mouseClick(page.Table()->viewport(), Qt::LeftButton, Qt::NoModifier, rightHalf);
    QCOMPARE(changed.size(), 1);
}

void tst_SenderManageWidget::noCellOpensAnEditorByMouse()
{
    QVERIFY(WriteSenderInfo(SenderPath(), Sender("张三"), {2, 202, 20201, 2020102}));
    SenderManageWidget page;
    page.resize(1000, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Stops before the button's column. A double click is what usually starts editing in an item
    // view.
    for (int column = 0; column < 5; ++column) {
        const QPoint centre = page.Table()->visualRect(page.Table()->model()->index(0, column)).center();
        QTest::mouseDClick(page.Table()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(!page.Table()->indexWidget(page.Table()->model()->index(0, column)));
        QVERIFY(page.Table()->findChildren<QLineEdit *>().isEmpty());
    }
}

QTEST_MAIN(tst_SenderManageWidget)
#include "tst_SenderManageWidget.moc"
