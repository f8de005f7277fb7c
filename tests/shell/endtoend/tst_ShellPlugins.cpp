#include "ShellSandboxRig.h"
#include "ShellScreen.h"
#include "support/BusyMachine.h"
#include "support/DemoSandbox.h"
#include "support/TestPaths.h"

#include <QtTest>

using namespace Zentrova::test::shellscreen;

namespace {

// The tool bar's "商品管理" category, from the main window's corner, and the
// entries of its choice panel: 店铺装修, 示例插件, 商品管理.
const QPoint kWareCategory(60, 370);
const QPoint kSampleChoice(132, 389);
const QPoint kGoodsChoice(132, 414);
// The sample plug-in's texts, and the goods window's class tree and its
// list, from the main window's corner.
const QRect kSampleTexts(104, 150, 200, 170);
const QRect kClassTree(104, 200, 230, 500);
const QRect kGoodsList(349, 330, 800, 80);
// The bottom rows of the plug-in area under the class tree: the goods
// window's status bar when the window ends inside the area.
const QRect kGoodsBottom(104, 698, 230, 16);
// The tool bar's "交易管理" category, whose one plug-in is 订单管理, and the
// order list of its waiting tab, from the main window's corner.
const QPoint kTradeCategory(60, 269);
const QRect kOrderList(300, 260, 700, 120);
// Qt's highlight colour: the class tree's chosen class.
const QColor kHighlight(0x30, 0x8c, 0xc6);

} // namespace

// The goods category's subscribed plug-ins opened from the main window's
// tool bar: the sample plug-in, then the goods window over it.
class tst_ShellPlugins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_rig.TearDown(); }
    void choicePanelOpensSamplePlugin();
    void goodsPluginShowsClassTreeAndList();
    void orderPluginDownloadsIntoItsWaitingTab();

private:
    // Opens the category's choice panel from the tool bar and clicks one of its entries.
    void ChooseFromWareCategory(const QPoint &choice);
    QPoint MainWindowCorner();

    Zentrova::test::ShellSandboxRig m_rig;
};

// The tool bar takes clicks once its buttons show their pictures.
void tst_ShellPlugins::initTestCase()
{
    m_rig.SetUp(false);
    m_rig.StartMainShell();
    QTRY_VERIFY_WITH_TIMEOUT(MainWindowOf(m_rig.MainShell().processId()) != 0, kStartTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(AllColoured(GrabScreen(), kToolPictures, MainWindowCorner(), kLeastPicturePixels),
                             kStartTimeoutMs);
}

QPoint tst_ShellPlugins::MainWindowCorner()
{
    return WindowPosition(MainWindowOf(m_rig.MainShell().processId()));
}

void tst_ShellPlugins::ChooseFromWareCategory(const QPoint &choice)
{
    const QPoint corner = MainWindowCorner();
    ClickAt(corner + kWareCategory);
    QTest::qWait(500);
    ClickAt(corner + choice);
}

// The goods category holds several subscribed plug-ins: its button opens the
// panel, and a real click on an entry opens that plug-in in its window.
void tst_ShellPlugins::choicePanelOpensSamplePlugin()
{
    QCOMPARE(m_rig.MainShell().state(), QProcess::Running);
    ChooseFromWareCategory(kSampleChoice);
    QTRY_VERIFY_WITH_TIMEOUT(m_rig.MainLog().contains(QStringLiteral("Open Plugin 示例插件")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_rig.MainLog().contains(QStringLiteral("Plugin Load Finished Result : 1 PluginId : 202")),
                             kStartTimeoutMs);
    QTest::qWait(500);
    const QImage shot = GrabScreen();
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-sample-plugin"))));
    QVERIFY2(DistinctColours(shot.copy(kSampleTexts.translated(MainWindowCorner()))) > 4,
             "the sample plug-in shows nothing");
}

// The goods plug-in installed in the application folder opens over the
// sample's window with the demo shop's class tree and goods list.
void tst_ShellPlugins::goodsPluginShowsClassTreeAndList()
{
    QCOMPARE(m_rig.MainShell().state(), QProcess::Running);
    ChooseFromWareCategory(kGoodsChoice);
    QTRY_VERIFY_WITH_TIMEOUT(m_rig.MainLog().contains(QStringLiteral("Open Plugin 商品管理")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_rig.MainLog().contains(QStringLiteral("Plugin Load Finished Result : 1 PluginId : 203")),
                             kStartTimeoutMs);
    const QPoint corner = MainWindowCorner();
    QImage shot;
    int highlighted = 0;
    int colours = 0;
    int white = 0;
    // The list is read in a worker after the tree shows, and the window takes
    // the area's height as it is laid out: a busy machine shows both later.
    const auto laidOut = [&] {
        shot = GrabScreen();
        highlighted = PixelsOf(shot.copy(kClassTree.translated(corner)), kHighlight);
        colours = DistinctColours(shot.copy(kGoodsList.translated(corner)));
        white = PixelsOf(shot.copy(kGoodsBottom.translated(corner)), Qt::white);
        return highlighted > 100 && colours > 8 && white == 0;
    };
    const bool shown = QTest::qWaitFor(laidOut, Zentrova::test::kProgramStartMs);
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-goods-plugin"))));
    // White under the tree: the goods window is cut off at the bottom of the plug-in area.
    QVERIFY2(shown, qPrintable(QStringLiteral("tree: %1 highlighted pixels, list: %2 colours, bottom: %3 white pixels")
                                   .arg(highlighted)
                                   .arg(colours)
                                   .arg(white)));
}

// The order plug-in opens on its root form; the demo merchant's configuration
// starts the automatic download, which brings the sandbox's waiting orders
// (60, 4 warehouse and 2 QSAL ones) beside the 505 stored into the order
// database and the waiting tab.
void tst_ShellPlugins::orderPluginDownloadsIntoItsWaitingTab()
{
    QCOMPARE(m_rig.MainShell().state(), QProcess::Running);
    ClickAt(MainWindowCorner() + kTradeCategory);
    QTRY_VERIFY_WITH_TIMEOUT(m_rig.MainLog().contains(QStringLiteral("Open Plugin 订单管理")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_rig.MainLog().contains(QStringLiteral("Plugin Load Finished Result : 1 PluginId : 101")),
                             kStartTimeoutMs);
    const QString appDir = m_rig.AppPath(QString());
    QTRY_COMPARE_WITH_TIMEOUT(
        Zentrova::test::DemoSandbox::OrderDbValue(appDir, QStringLiteral("SELECT COUNT(*) FROM order_data")).toInt(), 571,
        30000);
    const QRect list = kOrderList.translated(MainWindowCorner());
    QImage shot;
    (void)QTest::qWaitFor([&] { return DistinctColours((shot = GrabScreen()).copy(list)) > 8; }, 10000);
    QVERIFY(shot.save(Zentrova::test::ScreenshotPath(QStringLiteral("shell-order-plugin"))));
    QVERIFY2(DistinctColours(shot.copy(list)) > 8, "the order list shows nothing");
}

QTEST_MAIN(tst_ShellPlugins)
#include "tst_ShellPlugins.moc"
