#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/CompanyCustomEntity.h"
#include "TradePlugin/window/LogisticsCompanyPage.h"
#include "TradePlugin/window/OutStoragePage.h"
#include "TradePlugin/window/ShippingBar.h"
#include "TradePlugin/window/WaybillChangePage.h"
#include "common/core/ui/BaseDialog.h"
#include "support/AwbTemplateEnv.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/LooksWhole.h"
#include "support/TextsFit.h"
#include "trade/TradeDbEnv.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::trade::LogisticsCompanyPage;
using Zentrova::trade::OutStoragePage;
using Zentrova::trade::ShippingBar;
using Zentrova::trade::WaybillChangePage;

// The logistics companies' page and the shipping bar on a real X display
// with the default skin.
class tst_ShippingLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageShowsBothListsAndItsButtons();
    void barShowsItsButtonsAndStatus();
    void outStoragePageShowsCompanyNumberAndTemplate();
    void waybillChangePageLeavesOutTheTemplate();

private:
    static void CheckLooks(QWidget *dialog, const QString &screenshot);

    Zentrova::test::TradeDbEnv m_db;
    Zentrova::test::AwbTemplateEnv m_templates;
};

void tst_ShippingLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->InitTables());
    QList<Zentrova::utils::entity::CompanyCustomEntityPtr> companies;
    for (const QString &name : {QStringLiteral("演示快递"), QStringLiteral("岚港快递"), QStringLiteral("顺丰速运")}) {
        companies << Zentrova::utils::entity::CompanyCustomEntityPtr::create();
        companies.last()->SetLogisticsId(1000 + companies.size());
        companies.last()->SetLogisticsName(name);
    }
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveCompanyCustoms(companies));
    QVERIFY(QDir().mkpath(m_templates.UserTemplatesDir() + QStringLiteral("演示快递")));
}

void tst_ShippingLooks::CheckLooks(QWidget *dialog, const QString &screenshot)
{
    dialog->show();
    Zentrova::test::CheckLooksWhole(dialog, screenshot);
}

void tst_ShippingLooks::pageShowsBothListsAndItsButtons()
{
    BaseDialog<LogisticsCompanyPage> dialog;
    dialog.show();
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_logistics_companies"));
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

void tst_ShippingLooks::outStoragePageShowsCompanyNumberAndTemplate()
{
    BaseDialog<OutStoragePage> dialog;
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("companyBox"))->count(), 3);
    QCOMPARE(dialog.Content()->TemplateName(), QStringLiteral("演示快递"));
    CheckLooks(&dialog, QStringLiteral("trade_out_storage"));
}

void tst_ShippingLooks::waybillChangePageLeavesOutTheTemplate()
{
    BaseDialog<WaybillChangePage> dialog;
    CheckLooks(&dialog, QStringLiteral("trade_waybill_change"));
    QVERIFY(!dialog.findChild<QComboBox *>(QStringLiteral("templateBox"))->isVisible());
    QVERIFY(dialog.findChild<QComboBox *>(QStringLiteral("companyBox"))->isVisible());
}

QTEST_MAIN(tst_ShippingLooks)
#include "tst_ShippingLooks.moc"
