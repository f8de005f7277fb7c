/*
 * Tests the layout and the small buttons of the UI, along with the lookup of a plug-in's folder.
 * The flow layout is given a rectangle directly and the positions of its boxes are compared with
 * sums worked out by hand. The badge is checked both as text and as painted pixels, and the hover
 * effect through events sent by hand. The folder test makes a real folder under the application's
 * own and removes it again.
 */
#include "common/core/plugin/PluginDir.h"
#include "common/core/ui/FlowLayout.h"
#include "common/core/ui/OverlayIconButton.h"
#include "common/core/ui/UnderlineButton.h"
#include "support/TestPaths.h"

#include <QResource>
#include <QtTest>

using Zentrova::core::plugin::GetPluginDir;
using Zentrova::core::ui::OverlayIconButton;
using Zentrova::core::ui::UnderlineButton;

namespace {

// With a fixed size the layout has no choice over the box, so the expected positions follow from
// the margins and gaps alone.
QWidget *FixedBox(QWidget *parent, int w, int h)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(w, h);
    return box;
}

} // namespace

class tst_SmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void flowWrapsRows();
    void flowNeverWrapsFirstOfRow();
    void flowEmptyHeightIsMargins();
    void flowHiddenWidgetsLeaveNoGap();
    void badgeText_data();
    void badgeText();
    void badgeFollowsNumber();
    void underlineWhileHovered();
    void pluginDir_data();
    void pluginDir();
};

void tst_SmallWidgets::initTestCase()
{
    // A failure here makes QtTest skip the remaining tests.
    QVERIFY(QResource::registerResource(Zentrova::test::AppDir() + "/skins/default/resource.rcc"));
}

void tst_SmallWidgets::flowWrapsRows()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 0, 10, 10);
    QWidget *a = FixedBox(&host, 60, 20);
    QWidget *b = FixedBox(&host, 60, 30);
    QWidget *c = FixedBox(&host, 60, 20);
    flow->addWidget(a);
    flow->addWidget(b);
    flow->addWidget(c);
    // Box b starts at 60 + 10 = 70 and ends at 130, within 135. Box c would end at 200, so it
    // wraps. The first row is as high as its tallest box, 30, which puts c at 30 + 10 = 40 and
    // makes the total height 40 + 20 = 60.
    flow->setGeometry(QRect(0, 0, 135, 200));

    QCOMPARE(a->geometry(), QRect(0, 0, 60, 20));
    QCOMPARE(b->geometry(), QRect(70, 0, 60, 30));
    QCOMPARE(c->geometry(), QRect(0, 40, 60, 20));
    QCOMPARE(flow->heightForWidth(135), 60);
    // Wide enough for the widest box and high enough for the tallest, not for the whole row.
    QCOMPARE(flow->minimumSize(), QSize(60, 30));
}

void tst_SmallWidgets::flowNeverWrapsFirstOfRow()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 5, 4, 6);
    QWidget *wide1 = FixedBox(&host, 300, 20);
    QWidget *wide2 = FixedBox(&host, 300, 20);
    flow->addWidget(wide1);
    flow->addWidget(wide2);
    flow->setGeometry(QRect(0, 0, 100, 100));

    QCOMPARE(wide1->pos(), QPoint(5, 5));
    // A box wider than the row keeps its place at the start of one, so no empty row comes first.
    // The second lies at margin 5 + height 20 + gap 6 = 31.
    QCOMPARE(wide2->pos(), QPoint(5, 31));
}

void tst_SmallWidgets::flowEmptyHeightIsMargins()
{
    FlowLayout flow(7, 3, 3);
    // Top and bottom margin, 7 + 7, with no gap added for rows that do not exist.
    QCOMPARE(flow.heightForWidth(200), 14);
    QWidget host;
    auto *onWidget = new FlowLayout(&host, 4, 3, 3);
    onWidget->setContentsMargins(4, 9, 4, 6);
    // Margins set later replace the constructor's 4: 9 + 6 = 15.
    QCOMPARE(onWidget->heightForWidth(200), 15);
}

void tst_SmallWidgets::flowHiddenWidgetsLeaveNoGap()
{
    QWidget host;
    auto *flow = new FlowLayout(&host, 0, 10, 10);
    QWidget *a = FixedBox(&host, 40, 20);
    QWidget *hidden = FixedBox(&host, 40, 20);
    QWidget *c = FixedBox(&host, 40, 20);
    hidden->hide();
    flow->addWidget(a);
    flow->addWidget(hidden);
    flow->addWidget(c);
    flow->setGeometry(QRect(0, 0, 400, 100));
    // 40 + 10 = 50; if the hidden box or its gap counted, c would lie further right.
    QCOMPARE(c->pos(), QPoint(50, 0));
}

void tst_SmallWidgets::badgeText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("cap");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << 10 << QString();
    QTest::newRow("negative") << -3 << 10 << QString();
    QTest::newRow("seven") << 7 << 10 << "7";
    // A number equal to the cap is still written out; the plus sign starts one above it.
    QTest::newRow("at the first cap") << 10 << 10 << "10";
    QTest::newRow("above the first cap") << 11 << 10 << "10+";
    QTest::newRow("at cap 99") << 99 << 99 << "99";
    QTest::newRow("above cap 99") << 120 << 99 << "99+";
}

void tst_SmallWidgets::badgeText()
{
    QFETCH(int, number);
    QFETCH(int, cap);
    QFETCH(QString, text);
    OverlayIconButton button;
    QCOMPARE(button.maxNumber, 10);
    button.maxNumber = cap;

    button.SetMsgNumer(number);

    QCOMPARE(button.BadgeText(), text);
}

void tst_SmallWidgets::badgeFollowsNumber()
{
    OverlayIconButton button;
    button.setStyleSheet(QStringLiteral("background: white; border: none;"));
    button.resize(60, 30);
    button.maxNumber = 99;
    // The badge covers x 45 to 58 in a button 60 wide, which leaves one pixel free on the right.
    QCOMPARE(button.BadgeRect(), QRect(45, 0, 14, 14));
    // Above the digits' tops, inside the badge.
    auto badgeColour = [&] {
        const QRect badge = button.BadgeRect();
        return button.grab().toImage().pixelColor(badge.center().x(), badge.top() + 2);
    };

    QCOMPARE(badgeColour(), QColor(Qt::white));
    button.SetMsgNumer(7);
    const QColor shown = badgeColour();
    // A loose test for red, so that smoothing and the exact shade do not matter.
    QVERIFY2(shown.red() > 200 && shown.green() < 120, qPrintable(shown.name()));
    button.SetMsgNumer(120);
    QVERIFY(button.BadgeRect().width() > button.BadgeRect().height());
    // The right edge stays at 58 as for one digit, so a longer text makes the badge grow to the
    // left.
    QCOMPARE(button.BadgeRect().right(), 58);
    const QColor wide = badgeColour();
    QVERIFY2(wide.red() > 200 && wide.green() < 120, qPrintable(wide.name()));
    button.SetMsgNumer(0);
    QCOMPARE(badgeColour(), QColor(Qt::white));
}

void tst_SmallWidgets::underlineWhileHovered()
{
    UnderlineButton button;
    QEvent enter(QEvent::Enter);
    // Sent straight to the button, so neither a window on screen nor a real mouse is needed.
    QApplication::sendEvent(&button, &enter);
    QVERIFY(button.font().underline());
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QVERIFY(!button.font().underline());
    QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
}

void tst_SmallWidgets::pluginDir_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Category" << true;
    QTest::newRow("parent folder") << ".." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("current folder") << "." << false;
    QTest::newRow("nested escape") << "../../etc" << false;
    // Joined as a QString because a plain C string would end at the null character and leave just
    // "bad".
    QTest::newRow("invalid file name") << QString(QStringLiteral("bad") + QChar(0) + "name") << false;
}

void tst_SmallWidgets::pluginDir()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    const QString dir = GetPluginDir(name);
    if (!valid) {
        QVERIFY(dir.isEmpty());
        return;
    }
    const QString expected = QCoreApplication::applicationDirPath() + "/plugin/" + name;
    QCOMPARE(dir, expected);
    QVERIFY(QFileInfo(dir).isDir());
    // The folder exists by now; asking again must give the same path.
    QCOMPARE(GetPluginDir(name), expected);
    // Removed so that the next run starts without it.
    QDir(dir).removeRecursively();
}

QTEST_MAIN(tst_SmallWidgets)
#include "tst_SmallWidgets.moc"
