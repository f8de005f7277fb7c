/*
 * Fills a trade database with customised and offered logistics companies, then checks the looks of
 * three dialogs and the text fit of the shipping bar. Tables, companies and the template folder
 * are made once in initTestCase(), and the tests read that shared state. The template test adds an
 * ini file of its own to the folder before it loads the templates.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/CompanyCustomEntity.h"
#include "TradePlugin/logistics/AddLogisticsDlg.h"
#include "TradePlugin/logistics/LogisticsManagerDlg.h"
#include "TradePlugin/templates/ChooseTemplateDlg.h"
#include "TradePlugin/window/ShippingBar.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/IniSetting.h"
#include "support/AwbTemplateEnv.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/LooksWhole.h"
#include "support/TextsFit.h"
#include "trade/TradeDbEnv.h"

#include <QDir>
#include <QHBoxLayout>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::trade::AddLogisticsDlg;
using Zentrova::trade::ChooseTemplateDlg;
using Zentrova::trade::LogisticsManagerDlg;
using Zentrova::trade::ShippingBar;

// The logistics manager with its add and template dialogs, the shipping bar on a real X display
// with the default skin.
class tst_ShippingLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void managerShowsItsCompanies();
    void addDialogShowsItsForm();
    void templateChoiceShowsItsForm();
    void barShowsItsButton();

private:
    Zentrova::test::TradeDbEnv m_db;
    Zentrova::test::AwbTemplateEnv m_templates;
};

void tst_ShippingLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    // The tables have to exist before the saves below can put rows into them.
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->InitTables());
    QList<Zentrova::utils::entity::CompanyCustomEntityPtr> companies;
    // The size is read after the append, so the sequences run from 1 to 3 and the ids from 1001 to
    // 1003. 演示快递 gets 1001, the id used below for the default company and later for the template;
    // reordering the names would break that link.
    for (const QString &name : {QStringLiteral("演示快递"), QStringLiteral("岚港快递"), QStringLiteral("顺丰速运")}) {
        companies << Zentrova::utils::entity::CompanyCustomEntityPtr::create();
        companies.last()->SetLogisticsId(1000 + companies.size());
        companies.last()->SetLogisticsName(name);
        companies.last()->SetSequence(companies.size());
        companies.last()->SetDescription(name + QStringLiteral("的描述"));
    }
    // After the loop the last entry is 顺丰速运 with id 1003, so the list has one company with this
    // flag set beside two without it.
    companies.last()->SetIsCod(true);
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveCompanyCustoms(companies));
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetDefaultCompany(1001));
    QList<Zentrova::utils::entity::DeliveryCompanyEntityPtr> offered;
    for (const QString &name : {QStringLiteral("圆通速递"), QStringLiteral("邮政快递包裹")}) {
        offered << Zentrova::utils::entity::DeliveryCompanyEntityPtr::create();
        // These ids become 3001 and 3002, apart from the 1001 to 1003 of the companies above.
        offered.last()->SetId(3000 + offered.size());
        offered.last()->SetName(name);
    }
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveDeliveryCompanies(offered));
    QVERIFY(QDir().mkpath(m_templates.UserTemplatesDir() + QStringLiteral("演示快递")));
}

void tst_ShippingLooks::managerShowsItsCompanies()
{
    BaseDialog<LogisticsManagerDlg> dialog;
    dialog.show();
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_logistics_manager"));
}

void tst_ShippingLooks::addDialogShowsItsForm()
{
    BaseDialog<AddLogisticsDlg> dialog;
    dialog.show();
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_add_logistics"));
}

void tst_ShippingLooks::templateChoiceShowsItsForm()
{
    // The folder for this file was made in initTestCase(). The id and name written here match the
    // first saved company.
    Zentrova::utils::IniSetting ini(m_templates.UserTemplatesDir() + QStringLiteral("演示快递/template.ini"));
    ini.SetValue(QStringLiteral("Info"), QStringLiteral("LogisticsId"), 1001);
    ini.SetValue(QStringLiteral("Info"), QStringLiteral("CompanyName"), QStringLiteral("演示快递"));
    // The values are synced to disk before LoadTemplates() runs, so the dialog does not depend on
    // when the settings object would write them.
    QVERIFY(ini.Sync());
    BaseDialog<ChooseTemplateDlg> dialog;
    // The id is set before LoadTemplates(), which takes no argument and so cannot be told the
    // company in the call.
    dialog.Content()->m_nLogisticsId = 1001;
    dialog.Content()->LoadTemplates();
    dialog.show();
    Zentrova::test::CheckLooksWhole(&dialog, QStringLiteral("trade_choose_template"));
}

// In a row as wide as the order window's.
void tst_ShippingLooks::barShowsItsButton()
{
    QWidget row;
    // The stretch takes the spare width, so the bar stays at the left instead of being drawn out
    // over the row. The row lives on the stack and deletes the layout and the bar as its children.
    auto *layout = new QHBoxLayout(&row);
    auto *bar = new ShippingBar(&row);
    layout->addWidget(bar);
    layout->addStretch();
    row.resize(1237, 60);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    Zentrova::test::CheckTextsFit(&row);
    Zentrova::test::CheckNoOverlap(&row);
}

QTEST_MAIN(tst_ShippingLooks)
#include "tst_ShippingLooks.moc"
