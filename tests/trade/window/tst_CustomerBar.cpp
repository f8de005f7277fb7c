/*
 * Clicks the buttons of a CustomerBar and checks what follows: a status text in one test, a modal
 * editor in the other. Before each test the environment is reset and one order is put both into
 * the trade database and into the fake order service under the same id.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/window/CustomerBar.h"
#include "TradePlugin/request/ZekAreaRequest.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "support/ModalAnswers.h"
#include "trade/TradeRequestEnv.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using Zentrova::test::FakeCustomerService;
using Zentrova::test::FakeOrderService;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::OrderDataEntity;
using namespace Zentrova::trade;

namespace {

const qint64 kOrder = 86000001;

// A failed QVERIFY here returns from this helper only; the calling test goes on and fails at its
// own comparison.
void Click(CustomerBar &bar, const char *name)
{
    QPushButton *button = bar.findChild<QPushButton *>(QLatin1String(name));
    QVERIFY(button);
    button->click();
}

} // namespace

class tst_CustomerBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void regularCustomerAnswerIsShown();
    void senderButtonOpensTheSenderEditor();

private:
    TradeRequestEnv m_env;
};

void tst_CustomerBar::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_CustomerBar::init()
{
    QVERIFY(m_env.Reset());
    OrderDataEntity order;
    order.SetOrderId(kOrder);
    // Differs in case from the member "lan" that the fake service is given, so the expected status
    // also shows that the two spellings are matched.
    order.SetPin(QStringLiteral("Lan"));
    order.SetOrderStartTime(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    bool existed = false;
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false));
    m_env.Orders().AddOrder(FakeOrderService::WaitingOrder(kOrder, 0));
}

void tst_CustomerBar::regularCustomerAnswerIsShown()
{
    m_env.Orders().Customers().SetMembers({{QStringLiteral("lan"), 3, QDateTime(QDate(2026, 11, 1), QTime(8, 0))}});
    CustomerBar bar;
    // The bar takes a function, not an id, so the order is supplied through a call.
    bar.SetCurrentOrder([] { return kOrder; });
    Click(bar, "regularButton");
    QTRY_COMPARE(bar.Status(), QStringLiteral("买家lan 是老客户"));
}

// Closed once its regions have come, asking whether to keep them.
void tst_CustomerBar::senderButtonOpensTheSenderEditor()
{
    CustomerBar bar;
    QString town;
    ModalAnswers answers;
    // Returns false while the editor is absent, while a ZekAreaRequest is still among its
    // children, or while the town box is empty. Only then is the town read, before the dialog
    // closes.
    answers.Then([&town](QDialog *dialog) {
        auto *editor = dialog->findChild<SenderInfo *>();
        if (!editor || !editor->findChildren<ZekAreaRequest *>().isEmpty()
            || !editor->RegionBox(SenderInfo::Town)->count())
            return false;
        town = editor->RegionBox(SenderInfo::Town)->currentText();
        // Later, so that the question it asks meets the next answer.
        QTimer::singleShot(0, dialog, &QDialog::close);
        return true;
    });
    answers.Then(ModalAnswers::Click(QMessageBox::No));
    // Both answers are queued before this click, because the modal dialogs run inside it; that is
    // also why Pending() can be compared straight afterwards.
    Click(bar, "senderButton");
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(town, QStringLiteral("浙江1市1区1镇"));
}

QTEST_MAIN(tst_CustomerBar)
#include "tst_CustomerBar.moc"
