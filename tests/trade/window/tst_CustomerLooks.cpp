#include "TradePlugin/window/CustomerBar.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/TextsFit.h"
#include "trade/TradeRequestEnv.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QtTest>

using Zentrova::trade::CustomerBar;

// The customer buttons on a real X display with the default skin.
class tst_CustomerLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void barShowsItsButtonsAndStatus();

private:
    Zentrova::test::TradeRequestEnv m_env;
};

void tst_CustomerLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_env.Start());
}

// In a row as wide as the order window's, with the text a click without a
// current order shows.
void tst_CustomerLooks::barShowsItsButtonsAndStatus()
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *bar = new CustomerBar(&row);
    layout->addWidget(bar);
    layout->addStretch();
    row.resize(1237, 60);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));

    bar->findChild<QPushButton *>(QStringLiteral("regularButton"))->click();

    QCOMPARE(bar->Status(), QStringLiteral("请先选中订单"));
    const QWidget *status = bar->findChild<QWidget *>(QStringLiteral("customerStatus"));
    QTRY_VERIFY(status->width() >= status->sizeHint().width());
    Zentrova::test::CheckTextsFit(&row);
    Zentrova::test::CheckNoOverlap(&row);
}

QTEST_MAIN(tst_CustomerLooks)
#include "tst_CustomerLooks.moc"
