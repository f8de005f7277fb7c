/*
 * Shows the state pick and the download bar under the default skin and measures whether their
 * texts fit and their widgets keep apart. The skin is loaded before either is built, since it
 * affects the sizes being measured. Each test makes its own window and waits until it is exposed
 * before checking it.
 */
#include "TradePlugin/window/DownloadByStatePage.h"
#include "TradePlugin/window/OrderDownloadBar.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QHBoxLayout>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::trade::DownloadByStatePage;
using Zentrova::trade::OrderDownloadBar;

// The pick of "按状态下载…" and the download bar on a real X display with
// the default skin.
class tst_DownloadByStateLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pickShowsEveryStateAndTheRange();
    void barShowsItsButtonsAndStatus();
};

void tst_DownloadByStateLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

void tst_DownloadByStateLooks::pickShowsEveryStateAndTheRange()
{
    BaseDialog<DownloadByStatePage> dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Read before any click, so this is the value the page starts with.
    QCOMPARE(dialog.Content()->States(), 1);
    Zentrova::test::CheckTextsFit(&dialog);
    Zentrova::test::CheckInsideParents(&dialog);
    Zentrova::test::CheckNoOverlap(&dialog);
    QVERIFY(dialog.grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("trade_download_by_state"))));
}

// In a row as wide as the order window's, with the longest text it shows
// without a download.
void tst_DownloadByStateLooks::barShowsItsButtonsAndStatus()
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *bar = new OrderDownloadBar(&row);
    layout->addWidget(bar);
    // The stretch takes the spare width, so the bar is measured at its own width and not widened
    // to fill the row.
    layout->addStretch();
    // With 0 as the current order, the refresh click below leads to a status text and not to a
    // download.
    bar->SetCurrentOrder([] { return qint64(0); });
    row.resize(1237, 60);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    QTest::mouseClick(bar->findChild<QWidget *>(QStringLiteral("refreshStateButton")), Qt::LeftButton);
    // Lets the new status text and the layout that follows it settle before they are measured.
    QTest::qWait(50);

    Zentrova::test::CheckTextsFit(&row);
    Zentrova::test::CheckNoOverlap(&row);
}

QTEST_MAIN(tst_DownloadByStateLooks)
#include "tst_DownloadByStateLooks.moc"
