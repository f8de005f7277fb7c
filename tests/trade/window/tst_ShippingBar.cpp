/*
 * Clicks the companies button of a bare ShippingBar and looks for a LogisticsManagerDlg inside the
 * dialog that comes up. The answer is queued before the click, because the dialog is met while
 * click() is still running.
 */
#include "TradePlugin/logistics/LogisticsManagerDlg.h"
#include "TradePlugin/window/ShippingBar.h"
#include "support/ModalAnswers.h"
#include "trade/TradeRequestEnv.h"

#include <QDialog>
#include <QPushButton>
#include <QtTest>

using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

QPushButton *Button(const QWidget &widget, const char *name)
{
    return widget.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// The order window's logistics companies button.
class tst_ShippingBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void companiesButtonOpensTheManager();

private:
    TradeRequestEnv m_env;
};

void tst_ShippingBar::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_ShippingBar::init()
{
    TradeRequestEnv::SetUser();
    QVERIFY(m_env.Reset());
}

// What the manager does is tst_LogisticsManagerDlg's.
void tst_ShippingBar::companiesButtonOpensTheManager()
{
    ShippingBar bar;
    bool managerShown = false;
    Zentrova::test::ModalAnswers answers;
    // The flag has to be set inside the answer, as the dialog is rejected right after. With no
    // answer left pending and the flag still false, some other dialog had opened.
    answers.Then([&managerShown](QDialog *dialog) {
        managerShown = dialog->findChild<LogisticsManagerDlg *>() != nullptr;
        dialog->reject();
        return true;
    });

    Button(bar, "companiesButton")->click();

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(managerShown);
}

QTEST_MAIN(tst_ShippingBar)
#include "tst_ShippingBar.moc"
