/*
 * Checks the order detail panel against a real trade database: what it shows of an order, what it
 * stores when a field loses focus and what it refuses. init saves two orders that differ in their
 * id alone, builds a new panel, and makes it load kOrder by telling it that it became visible.
 * Edit then plays the merchant's part with focus events, Stored reads the database without going
 * through the panel, and m_rows collects the rows the panel signals to the order list. Sender data
 * comes from a file instead, which init removes.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/widgets/CustomReceiverInfo.h"
#include "TradePlugin/window/ExpressDetailDialog.h"
#include "common/utils/HubnestHelp.h"
#include "support/ModalAnswers.h"
#include "trade/DetailPanelFixture.h"
#include "trade/TradeDbEnv.h"

#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

using Zentrova::test::DetailPanelFixture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeDbEnv;
using Zentrova::utils::entity::OrderDataEntity;
using namespace Zentrova::trade;

namespace {

const qint64 kOrder = 88000001;
const qint64 kOther = 88000002;
const int kCompany = 3046;

QSharedPointer<Zentrova::database::TradeInterface> Orders()
{
    return Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

// Sends the focus event straight to the widget and returns once it has been handled. The panel is
// not shown in these tests, so setFocus would not bring about a real change of focus.
void Focus(QWidget *field, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(field, &event);
}

} // namespace

class tst_ExpressDetailDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsTheOrderWithPhonesMasked();
    void invoiceOfNoneShowsItsTextTwice();
    void refusedFieldsAreNotStored_data();
    void refusedFieldsAreNotStored();
    void editedFieldsAreStoredAsTyped_data();
    void editedFieldsAreStoredAsTyped();
    void sendersFollowTheSenderFile();
    void updateOrderShowsTheRecordOnce();
    void errorLineFallsBackToTheDialogsText();

private:
    QString Stored(const QString &column);
    QString Text(const char *name) const;
    CustomReceiverInfo *Field(const char *name) const;
    void Edit(const char *name, const QString &text);

    TradeDbEnv m_db;
    QScopedPointer<ExpressDetailDialog> m_panel;
    // Filled by the connection made in init, with one entry for each update the panel signals.
    QList<ORDER_LIST_STRUCT> m_rows;
};

void tst_ExpressDetailDialog::initTestCase()
{
    QVERIFY(m_db.IsValid());
    LOGISTICS_INFO company;
    company.logisticsId = kCompany;
    company.logisticsName = QStringLiteral("演示快递");
    // The panel turns an order's company number into a name through this table, so the entry has
    // to exist before the first order is shown.
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(kCompany, company);
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("panel105"));
}

void tst_ExpressDetailDialog::init()
{
    // The order of these calls matters: the tables are created for the user just switched to, and
    // they must exist before SaveOrder is used.
    m_db.UseNewUser();
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->InitTables());
    // Removes a sender file that another test may have written; the sender test expects both combo
    // boxes to start empty.
    QFile::remove(GetSenderInfoIniPath(CurrentUid()));
    for (qint64 id : {kOrder, kOther}) {
        OrderDataEntity order;
        order.SetOrderId(id);
        order.SetFullname(QStringLiteral("李四"));
        order.SetFullAddress(QStringLiteral("北京市朝阳区一号"));
        // Letters that differ at each position, unlike repeated digits, reveal exactly which
        // places the mask covers.
        order.SetMobile(QStringLiteral("abcdefghijk"));
        order.SetTelephone(QStringLiteral("abc-defghijk"));
        order.SetLogisticsId(kCompany);
        order.SetAwbNo(QStringLiteral("YD1001"));
        order.SetInvoiceInfo(QStringLiteral("发票类型:普通发票;发票内容:明细;发票抬头:个人"));
        order.SetOrderStartTime(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        bool existed = false;
        QVERIFY(Orders()->SaveOrder(&order, existed, false));
    }
    // The test object lives on from one test to the next, so rows collected earlier have to go.
    m_rows.clear();
    m_panel.reset(new ExpressDetailDialog);
    // Connected before the order is loaded, so a test that expects no rows also proves that
    // loading alone sends no update.
    connect(m_panel.data(), &ExpressDetailDialog::UpdateModelReceiverInfo, this,
            [this](ORDER_LIST_STRUCT &row) { m_rows << row; });
    ORDER_LIST_STRUCT row;
    row.order_id = kOrder;
    m_panel->SetOrderListRow(row);
    m_panel->SetOrderId(kOrder);
    // This call loads the order from the database; tests repeat it to have the panel read a
    // changed record again.
    m_panel->VisibilityChanged(true);
}

QString tst_ExpressDetailDialog::Stored(const QString &column)
{
    return m_db.Scalar(QStringLiteral("SELECT %1 FROM order_data WHERE order_id=%2").arg(column).arg(kOrder)).toString();
}

// Looks for a label first and falls back to an edit field. The name has to belong to one of the
// two, since the result of Field is used unchecked.
QString tst_ExpressDetailDialog::Text(const char *name) const
{
    if (auto *label = m_panel->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    return Field(name)->text();
}

CustomReceiverInfo *tst_ExpressDetailDialog::Field(const char *name) const
{
    return m_panel->findChild<CustomReceiverInfo *>(QLatin1String(name));
}

// What the merchant does: into the field, a new text, out of it.
void tst_ExpressDetailDialog::Edit(const char *name, const QString &text)
{
    CustomReceiverInfo *field = Field(name);
    Focus(field, QEvent::FocusIn);
    field->setText(text);
    // Losing focus triggers the check and the storing. A refused text opens a message box within
    // this call, so its answer has to be queued before Edit is called.
    Focus(field, QEvent::FocusOut);
}

void tst_ExpressDetailDialog::showsTheOrderWithPhonesMasked()
{
    QCOMPARE(Text("label_logisticsName"), QStringLiteral("演示快递"));
    QCOMPARE(Text("label_awb_Number"), QStringLiteral("YD1001"));
    QCOMPARE(Text("lineEdit_receiverName"), QStringLiteral("李四"));
    QCOMPARE(Text("lineEdit_receierAddr"), QStringLiteral("北京市朝阳区一号"));
    // The mask hides the fourth to seventh characters: abcdefghijk becomes abc****hijk. In the
    // fixed number below, the part before the dash stays, and of the rest the last four remain
    // readable.
    QCOMPARE(Text("lineEdit_receiver_MobilePhone"), QStringLiteral("abc****hijk"));
    QCOMPARE(Text("lineEdit_receiver_FixedPhone"), QStringLiteral("abc-****hijk"));
    // The stored invoice text is a list of pairs split by semicolons, with a colon between key and
    // value; each label gets the value of its pair.
    QCOMPARE((QStringList{Text("label_invoiceType"), Text("label_invoiceContents"), Text("label_invoiceTitle")}),
             (QStringList{QStringLiteral("普通发票"), QStringLiteral("明细"), QStringLiteral("个人")}));
    // Entering the field brings back the full number, so that the merchant edits the real text and
    // not the stars.
    Focus(Field("lineEdit_receiver_MobilePhone"), QEvent::FocusIn);
    QCOMPARE(Text("lineEdit_receiver_MobilePhone"), QStringLiteral("abcdefghijk"));
    // isHidden asks whether the widget itself was hidden. isVisible would be false for every child
    // here, because the panel is not on screen.
    QVERIFY(m_panel->findChild<QLabel *>(QStringLiteral("label_Errormsg"))->isHidden());
    QVERIFY(!m_panel->findChild<QComboBox *>(QStringLiteral("comboBox_senderName"))->isEnabled());
    QVERIFY(Field("lineEdit_receiverName")->isEnabled());
}

void tst_ExpressDetailDialog::invoiceOfNoneShowsItsTextTwice()
{
    // This text has no key and value pairs to split, so the type falls back to its own word for
    // none and the whole text goes into both other labels.
    QVERIFY(m_db.Exec(QStringLiteral("UPDATE order_data SET invoice_info='不开发票' WHERE order_id=%1").arg(kOrder)));
    m_panel->VisibilityChanged(true);
    QCOMPARE((QStringList{Text("label_invoiceType"), Text("label_invoiceContents"), Text("label_invoiceTitle")}),
             (QStringList{QStringLiteral("无"), QStringLiteral("不开发票"), QStringLiteral("不开发票")}));
}

void tst_ExpressDetailDialog::refusedFieldsAreNotStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // A single space counts as empty, so a check for zero length alone would not be enough.
    QTest::newRow("emptied") << QStringLiteral(" ") << QStringLiteral("发件人信息不能为空");
    QTest::newRow("star") << QStringLiteral("李*") << QStringLiteral("收件人信息中包含非法字符");
}

void tst_ExpressDetailDialog::refusedFieldsAreNotStored()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    ModalAnswers answers;
    // The box is modal and blocks inside Edit; without a queued answer the call would wait for a
    // click.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Edit("lineEdit_receiverName", text);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains(message));
    QCOMPARE(Stored(QStringLiteral("fullname")), QStringLiteral("李四"));
    // The field keeps the refused text while the database keeps the old name, so the two differ
    // until the merchant corrects the entry.
    QCOMPARE(Text("lineEdit_receiverName"), text);
    QVERIFY(m_rows.isEmpty());
}

void tst_ExpressDetailDialog::editedFieldsAreStoredAsTyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("signalled");
    // The fixed number is stored like the others but sends no row to the order list, unlike the
    // three cases after it.
    QTest::newRow("fixed phone") << "lineEdit_receiver_FixedPhone" << "telephone" << "010-66668888" << false;
    QTest::newRow("mobile") << "lineEdit_receiver_MobilePhone" << "mobile" << "13900001111" << true;
    // Quotes in the name, and in the address below, would break an SQL statement or be altered if
    // the text were put into it without care; the column has to hold exactly what was typed.
    QTest::newRow("name with quote") << "lineEdit_receiverName" << "fullname" << "O'Neil" << true;
    QTest::newRow("address") << "lineEdit_receierAddr" << "full_address" << "上海市 \"二号\"" << true;
}

void tst_ExpressDetailDialog::editedFieldsAreStoredAsTyped()
{
    QFETCH(QString, field);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(bool, signalled);
    // The temporary byte array lives until the end of this statement, which covers the whole call
    // to Edit.
    Edit(field.toLatin1().constData(), text);
    QCOMPARE(Stored(column), text);
    QCOMPARE(m_rows.size(), signalled ? 1 : 0);
    if (!signalled)
        return;
    const ORDER_LIST_STRUCT &row = m_rows.first();
    QCOMPARE(row.order_id, kOrder);
    // The signalled row takes both name and address from the fields, whichever of them was edited.
    QCOMPARE(row.fullname, Text("lineEdit_receiverName"));
    QCOMPARE(row.full_address, Text("lineEdit_receierAddr"));
    // The number is compared only in its own case, because in the others the field shows a masked
    // number and not a typed one.
    if (column == QLatin1String("mobile"))
        QCOMPARE(row.mobile, text);
}

// The address is shortened to the width the combo has when it is filled.
void tst_ExpressDetailDialog::sendersFollowTheSenderFile()
{
    auto *names = m_panel->findChild<QComboBox *>(QStringLiteral("comboBox_senderName"));
    auto *addresses = m_panel->findChild<QComboBox *>(QStringLiteral("comboBox_senderAddr"));
    QCOMPARE(names->count(), 0);
    QCOMPARE(addresses->count(), 0);
    const SENDER_INFO sender = DetailPanelFixture::Sender();
    QVERIFY(DetailPanelFixture::WriteSender(GetSenderInfoIniPath(CurrentUid())));
    // The width has to be set before UpdateSenderInfo, as a later resize would not be reflected in
    // an item already shortened.
    addresses->resize(250, addresses->height());
    m_panel->UpdateSenderInfo();
    QCOMPARE(names->count(), 1);
    QCOMPARE(names->currentText(), sender.Name);
    QCOMPARE(addresses->count(), 1);
    const QString shown = addresses->itemText(0);
    const QString full = sender.Province + sender.City + sender.CityArea + sender.Town + sender.Address;
    QVERIFY(shown.endsWith(QStringLiteral("...")));
    QVERIFY(full.startsWith(shown.chopped(3)));
    const QFontMetrics metrics(addresses->font());
    // As many characters as fit the width are allowed, and three of them give way to the dots. At
    // a width of 250 with characters 12 wide, 250 / 12 is 20, which leaves 17 characters before
    // the dots.
    QCOMPARE(shown.size() - 3, addresses->width() / metrics.horizontalAdvance(full.at(0)) - 3);
}

void tst_ExpressDetailDialog::updateOrderShowsTheRecordOnce()
{
    OrderDataEntity downloaded;
    downloaded.SetOrderId(kOrder);
    downloaded.SetFullname(QStringLiteral("王五"));
    m_panel->UpdateOrder(&downloaded);
    QCOMPARE(Text("lineEdit_receiverName"), QStringLiteral("王五"));
    // A second record for the same order is ignored: the first name stays until the panel becomes
    // visible again.
    downloaded.SetFullname(QStringLiteral("赵六"));
    m_panel->UpdateOrder(&downloaded);
    QCOMPARE(Text("lineEdit_receiverName"), QStringLiteral("王五"));
    OrderDataEntity other;
    other.SetOrderId(kOther);
    // Becoming visible reads the stored name again and lets the panel accept one more record. The
    // next record is thus passed over for its foreign id, not because one was already shown.
    m_panel->VisibilityChanged(true);
    m_panel->UpdateOrder(&other);
    QCOMPARE(Text("lineEdit_receiverName"), QStringLiteral("李四"));
}

// The order as read for printing carries no error text: the dialogs' one shows.
void tst_ExpressDetailDialog::errorLineFallsBackToTheDialogsText()
{
    auto *line = m_panel->findChild<QLabel *>(QStringLiteral("label_Errormsg"));
    m_panel->SetErrorText(QStringLiteral("超时"));
    QVERIFY(!line->isHidden());
    // The label holds an icon from the resources along with the message, so both are searched for
    // instead of comparing the whole text.
    QVERIFY(line->text().contains(QStringLiteral("超时")) && line->text().contains(QStringLiteral(":/images/err.png")));
    m_panel->SetErrorText(QString());
    QVERIFY(line->isHidden());
}

QTEST_MAIN(tst_ExpressDetailDialog)
#include "tst_ExpressDetailDialog.moc"
