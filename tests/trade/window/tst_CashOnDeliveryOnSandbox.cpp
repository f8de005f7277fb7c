#include "support/DemoTradeWindow.h"
#include "support/MenuChoice.h"
#include "support/ModalAnswers.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::test::ModalAnswers;

namespace {

// One merchant type per program (the build makes one for QSA, 0, and one for
// QSA_ABROAD, 911): the order module loads once per process.
const int kModel = ZV_MERCHANT_TYPE;
const QString kCodOrder = QStringLiteral("80900004");
const QString kNoMerging = QStringLiteral("提醒：货到付款订单不能进行合并");
// The merchant's companies that take cash on delivery, by id; 速达快运,
// 顺丰速运, 厂家自送 and 岚港快递 do not.
const QStringList kCodCompanies{QStringLiteral("演示快递"), QStringLiteral("货到付款速递")};

// What one dialog offered for the cash-on-delivery order.
struct Offer
{
    QString dialog;
    QStringList companies;
    bool mergeChecked = true;
    bool mergeEnabled = true;
    QString reminder;
};

QStringList Texts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Reads the offer of the dialog whose content is named content, then closes it.
ModalAnswers::Answer ReadOffer(const char *content, const char *combo, const char *merge, const char *reminder,
                               QList<Offer> &offers)
{
    return [=, &offers](QDialog *dialog) {
        QWidget *frame = dialog->findChild<QWidget *>(QLatin1String(content));
        auto *companies = frame ? frame->findChild<QComboBox *>(QLatin1String(combo)) : nullptr;
        if (!companies || companies->count() == 0)
            return false;
        auto *box = frame->findChild<QCheckBox *>(QLatin1String(merge));
        auto *label = frame->findChild<QLabel *>(QLatin1String(reminder));
        offers << Offer{QLatin1String(content), Texts(companies), box->isChecked(), box->isEnabled(),
                        label->isVisible() ? label->text() : QString()};
        dialog->reject();
        return true;
    };
}

} // namespace

// A cash-on-delivery order of a QSA (0) or a QSA_ABROAD (911) merchant in
// make demo's sandbox, which sends such orders to these merchant types: every
// dialog that takes the cash-on-delivery flag offers only the companies that
// take such orders, and merging is off with its reminder.
class tst_CashOnDeliveryOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyDialogOffersOnlyCodCompaniesAndNoMerging();

private:
    void RefreshCompanies();
    void ShowTab(const QString &text);
    QModelIndex RowOf(const QString &orderId) const;
    void TickCodOrder();
    void Press(const char *button, const QList<ModalAnswers::Answer> &answers);
    void ChooseFromMenu(const QString &entry, const ModalAnswers::Answer &answer);
    void ShipOverseas();

    Zentrova::test::DemoTradeWindow m_demo;
    QWidget *m_window = nullptr;
};

void tst_CashOnDeliveryOnSandbox::initTestCase()
{
    QVERIFY2(m_demo.Open(kModel), qPrintable(m_demo.ErrorString()));
    m_window = m_demo.Show();
    QVERIFY(m_window);
}

// The page 物流管理 fetches the merchant's companies as the marketplace lists
// them each time it is chosen; a refresh that failed on a busy machine is
// asked for again, as the merchant would.
void tst_CashOnDeliveryOnSandbox::RefreshCompanies()
{
    auto *tree = m_window->findChild<QTreeWidget *>();
    QTreeWidgetItem *orders = tree->findItems(QStringLiteral("订单管理"), Qt::MatchExactly).first();
    QTreeWidgetItem *companies = tree->findItems(QStringLiteral("物流管理"), Qt::MatchExactly).first();
    auto *result = m_window->findChild<QLabel *>(QStringLiteral("label_Msg"));
    for (int attempt = 0; attempt < 3 && result->text() != QStringLiteral("物流更新成功"); ++attempt) {
        result->clear();
        tree->setCurrentItem(companies);
        QVERIFY(QTest::qWaitFor([result] { return !result->text().isEmpty(); }, 60000));
        tree->setCurrentItem(orders);
    }
    QCOMPARE(result->text(), QStringLiteral("物流更新成功"));
}

void tst_CashOnDeliveryOnSandbox::ShowTab(const QString &text)
{
    auto *tabs = m_window->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == text)
            tabs->setCurrentIndex(i);
    }
    QCOMPARE(tabs->tabText(tabs->currentIndex()), text);
}

QModelIndex tst_CashOnDeliveryOnSandbox::RowOf(const QString &orderId) const
{
    QAbstractItemModel *model = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"))->model();
    return model->match(model->index(0, 0), Qt::DisplayRole, orderId, 1, Qt::MatchExactly).value(0);
}

void tst_CashOnDeliveryOnSandbox::TickCodOrder()
{
    QTRY_VERIFY_WITH_TIMEOUT(RowOf(kCodOrder).isValid(), 30000);
    auto *table = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    QVERIFY(table->model()->setData(RowOf(kCodOrder), Qt::Checked, Qt::CheckStateRole));
}

void tst_CashOnDeliveryOnSandbox::Press(const char *button, const QList<ModalAnswers::Answer> &answer)
{
    ModalAnswers answers;
    for (const ModalAnswers::Answer &next : answer)
        answers.Then(next);
    auto *tool = m_window->findChild<QToolButton *>(QLatin1String(button));
    QTRY_VERIFY(tool->isEnabled());
    tool->click();
    QTRY_COMPARE_WITH_TIMEOUT(answers.Pending(), 0, 30000);
}

void tst_CashOnDeliveryOnSandbox::ChooseFromMenu(const QString &entry, const ModalAnswers::Answer &answer)
{
    ModalAnswers answers;
    answers.Then(answer);
    // The menu's commands take the selected rows.
    auto *table = m_window->findChild<QTableView *>(QStringLiteral("m_tableView"));
    table->selectionModel()->select(RowOf(kCodOrder), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QWidget *view = m_window->findChild<QWidget *>(QStringLiteral("TradeMainWidget"));
    const QPoint at = table->visualRect(RowOf(kCodOrder)).center();
    const QStringList entries = Zentrova::test::EntriesOfMenuShownBy(
        [&] { QMetaObject::invokeMethod(view, "OnViewContextMenu", Q_ARG(QPoint, at)); }, entry);
    QVERIFY2(entries.contains(entry), qPrintable(entries.join(' ')));
    QTRY_COMPARE(answers.Pending(), 0);
}

// A QSA_ABROAD merchant ships the order abroad first; at home it waits for 发货.
void tst_CashOnDeliveryOnSandbox::ShipOverseas()
{
    const ModalAnswers::Answer start = [](QDialog *dialog) {
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("m_pStockOutBtn"));
        if (!button)
            return false;
        QTimer::singleShot(0, button, &QPushButton::click);
        return true;
    };
    const ModalAnswers::Answer close = [](QDialog *dialog) {
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("m_pCancelBtn"));
        if (!button || button->text() != QStringLiteral("关闭"))
            return false;
        button->click();
        return true;
    };
    Press("stockOutButton", {start, close});
    ShowTab(QStringLiteral("  等待境内发货  "));
}

void tst_CashOnDeliveryOnSandbox::everyDialogOffersOnlyCodCompaniesAndNoMerging()
{
    RefreshCompanies();
    ShowTab(kModel == 911 ? QStringLiteral("  等待境外出库  ") : QStringLiteral("  等待出库  "));
    TickCodOrder();

    QList<Offer> offers;
    Press("easyProcessButton",
          {ReadOffer("EasyProcessingDlg", "companyComboBox", "combineCheckBox", "m_pExpressReminder", offers)});
    if (kModel == 911) {
        ShipOverseas();
        TickCodOrder();
    }
    Press("stockOutButton", {ReadOffer("StockOutDialog", "m_ExpressComboBox", "m_MergeOrder", "m_SFLabelInfo", offers)});
    Press("stockOutPrintButton",
          {ReadOffer("StockOutPrintDialog", "m_ExpressComboBox", "m_MergeOrder", "m_SFLabelInfo", offers)});
    ChooseFromMenu(QStringLiteral("修改快递单号"),
                   ReadOffer("ModifySingleAWD", "LogisticsNameCombox", "m_MergeCheckBox", "m_SFLabelInfo", offers));

    QCOMPARE(offers.size(), 4);
    // One-step processing lists templates: of the two companies only 演示快递 has one.
    QCOMPARE(offers.at(0).companies, QStringList{QStringLiteral("演示快递")});
    for (const Offer &offer : offers) {
        if (offer.dialog != QLatin1String("EasyProcessingDlg"))
            QVERIFY2(offer.companies == kCodCompanies, qPrintable(offer.dialog + ": " + offer.companies.join(' ')));
        QVERIFY2(!offer.mergeChecked && !offer.mergeEnabled, qPrintable(offer.dialog));
        QVERIFY2(offer.reminder == kNoMerging, qPrintable(offer.dialog + ": " + offer.reminder));
    }
}

QTEST_MAIN(tst_CashOnDeliveryOnSandbox)
#include "tst_CashOnDeliveryOnSandbox.moc"
