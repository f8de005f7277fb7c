#include "TradePlugin/window/LogisticsCompanyPage.h"
#include "TradePlugin/window/ShippingBar.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::trade::LogisticsCompanyPage;
using Zentrova::trade::ShippingBar;

// The logistics companies' page and the shipping bar on a real X display
// with the default skin.
class tst_ShippingLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageShowsBothListsAndItsButtons();
    void barShowsItsButtonsAndStatus();
};

void tst_ShippingLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

void tst_ShippingLooks::pageShowsBothListsAndItsButtons()
{
    BaseDialog<LogisticsCompanyPage> dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    Zentrova::test::CheckTextsFit(&dialog);
    Zentrova::test::CheckInsideParents(&dialog);
    Zentrova::test::CheckNoOverlap(&dialog);
    QVERIFY(dialog.grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("trade_logistics_companies"))));
}

// In a row as wide as the order window's, with the text a click without
// checked orders shows.
void tst_ShippingLooks::barShowsItsButtonsAndStatus()
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *bar = new ShippingBar(&row);
    layout->addWidget(bar);
    layout->addStretch();
    row.resize(1237, 60);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    bar->findChild<QPushButton *>(QStringLiteral("expressButton"))->click();

    QCOMPARE(bar->Status(), QStringLiteral("请先勾选订单"));
    // The layouts take the new text on their next turn.
    const QWidget *status = bar->findChild<QWidget *>(QStringLiteral("shippingStatus"));
    QTRY_VERIFY(status->width() >= status->sizeHint().width());
    Zentrova::test::CheckTextsFit(&row);
    Zentrova::test::CheckNoOverlap(&row);
}

QTEST_MAIN(tst_ShippingLooks)
#include "tst_ShippingLooks.moc"
