#include "TradePlugin/window/CustomerBar.h"
#include "TradePlugin/window/SenderRegionsPage.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/LooksWhole.h"
#include "support/TextsFit.h"
#include "trade/TradeRequestEnv.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::trade::CustomerBar;
using Zentrova::trade::SenderRegionsPage;

// The sender address's pickers and the customer buttons on a real X display
// with the default skin.
class tst_CustomerLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pickersShowTheRegionsPicked();
    void barShowsItsButtonsAndStatus();

private:
    Zentrova::test::TradeRequestEnv m_env;
};

void tst_CustomerLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(m_env.Start());
}

void tst_CustomerLooks::pickersShowTheRegionsPicked()
{
    BaseDialog<SenderRegionsPage> dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int level = 0; level < 4; ++level) {
        QComboBox *picker = dialog.Content()->Picker(level);
        QTRY_VERIFY(picker->count() > 0);
        picker->setCurrentIndex(picker->count() - 1);
        emit picker->activated(picker->count() - 1);
    }

    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_sender_regions"));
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
