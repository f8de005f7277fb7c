/*
 * Edits one order's receiver through the dialog's own widgets and checks the outcome in three
 * places: the emitted signal, the database row and the caller's order struct. init stores a fresh
 * row, Open fills m_row with the same values and shows the dialog, and Save clicks its button. A
 * test that counts signals has to call Record between Open and Save. Message boxes block the call
 * that raises them, so their answers are queued beforehand.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/window/ModifyConsigneeInfo.h"
#include "common/core/ui/BaseDialog.h"
#include "support/ModalAnswers.h"
#include "trade/TradeDbEnv.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeDbEnv;
using Zentrova::trade::ModifyConsigneeInfo;

namespace {

// Ties together the row init inserts, the struct Open hands over and the row Stored reads back.
const qint64 kOrder = 84000201;

// What one saveModifyConsigneeInfoSignal handed out.
using Saved = QPair<QVariantMap, qint64>;

} // namespace

// The receiver's edit as the merchant uses it, over a real order database:
// what it shows, what its fields take, what a save writes, hands back and
// refuses.
class tst_ModifyConsigneeInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheMaskedMobile_data();
    void showsTheMaskedMobile();
    void nameTakesChineseCharacters();
    void addressChangeStoresAndHandsBackThatColumnOnly();
    void unchangedSaveClosesUnmodified();
    void refusedSaveSaysWhyAndStaysOpen_data();
    void refusedSaveSaysWhyAndStaysOpen();
    void addressFieldKeepsOneLineOfTwoHundred_data();
    void addressFieldKeepsOneLineOfTwoHundred();

private:
    ModifyConsigneeInfo *Open(const QString &mobile = QStringLiteral("13812345678"));
    QLineEdit *Name() const;
    QLineEdit *Mobile() const;
    QPlainTextEdit *Address() const;
    void Save();
    QString Stored(const QString &column) const;
    // The signal passes its map by reference, which QSignalSpy cannot keep.
    const QList<Saved> &Record(ModifyConsigneeInfo *content);

    // Filled while a test runs. Record returns a reference to this list, so a count read after
    // Save sees the signals that Save caused.
    QList<Saved> m_saved;
    TradeDbEnv m_db;
    // The dialog is given this struct's address and writes saved values back into it, so it has to
    // outlive the dialog. Declared before m_dialog, it is destroyed after it.
    ORDER_LIST_STRUCT m_row;
    QScopedPointer<BaseDialog<ModifyConsigneeInfo>> m_dialog;
};

void tst_ModifyConsigneeInfo::initTestCase()
{
    QVERIFY(m_db.IsValid());
}

void tst_ModifyConsigneeInfo::init()
{
    // A new user comes first, so the tables and the row that follow belong to this test and no
    // edit carries over from an earlier one.
    m_db.UseNewUser();
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->InitTables());
    QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO order_data (order_id,fullname,mobile,full_address) "
                                     "VALUES (%1,'李四','13812345678','北京市朝阳区一号')")
                          .arg(kOrder)));
}

void tst_ModifyConsigneeInfo::cleanup()
{
    // The connection made by Record ends here too, because its sender is destroyed with the
    // dialog.
    m_dialog.reset();
}

ModifyConsigneeInfo *tst_ModifyConsigneeInfo::Open(const QString &mobile)
{
    // Starts from a default struct, so a value written back by an earlier save cannot leak into
    // this dialog.
    m_row = ORDER_LIST_STRUCT();
    m_row.order_id = kOrder;
    m_row.fullname = QStringLiteral("李四");
    m_row.mobile = mobile;
    m_row.full_address = QStringLiteral("北京市朝阳区一号");
    m_dialog.reset(new BaseDialog<ModifyConsigneeInfo>);
    m_dialog->Content()->SetOrderInfo(&m_row);
    m_dialog->show();
    return m_dialog->Content();
}

QLineEdit *tst_ModifyConsigneeInfo::Name() const
{
    return m_dialog->findChild<QLineEdit *>(QStringLiteral("Customername_value"));
}

QLineEdit *tst_ModifyConsigneeInfo::Mobile() const
{
    return m_dialog->findChild<QLineEdit *>(QStringLiteral("Phonenumber_value"));
}

QPlainTextEdit *tst_ModifyConsigneeInfo::Address() const
{
    return m_dialog->findChild<QPlainTextEdit *>(QStringLiteral("Customeraddress_value"));
}

void tst_ModifyConsigneeInfo::Save()
{
    m_dialog->findChild<QPushButton *>(QStringLiteral("saveModifyBtn"))->click();
}

QString tst_ModifyConsigneeInfo::Stored(const QString &column) const
{
    return m_db.Scalar(QStringLiteral("SELECT %1 FROM order_data WHERE order_id=%2").arg(column).arg(kOrder))
        .toString();
}

const QList<Saved> &tst_ModifyConsigneeInfo::Record(ModifyConsigneeInfo *content)
{
    m_saved.clear();
    // The lambda copies the map into the pair while the signal is being delivered, so the record
    // stays valid after the emitter's map is gone.
    connect(content, &ModifyConsigneeInfo::saveModifyConsigneeInfoSignal, this,
            [this](QVariantMap &changes, qint64 orderId) { m_saved.append(Saved(changes, orderId)); });
    return m_saved;
}

void tst_ModifyConsigneeInfo::showsTheMaskedMobile_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("shown");
    // Eleven digits keep the first three and the last four with four stars between: 138, ****,
    // 5678. The ten and twelve digit rows are shown whole, so the mask applies to the length of
    // eleven and not to long numbers in general.
    QTest::newRow("11") << "13812345678" << "138****5678";
    QTest::newRow("10") << "1381234567" << "1381234567";
    QTest::newRow("12") << "138123456789" << "138123456789";
}

void tst_ModifyConsigneeInfo::showsTheMaskedMobile()
{
    QFETCH(QString, mobile);
    QFETCH(QString, shown);
    Open(mobile);
    QCOMPARE(Mobile()->text(), shown);
    QCOMPARE(Name()->text(), QStringLiteral("李四"));
    QCOMPARE(Address()->toPlainText(), QStringLiteral("北京市朝阳区一号"));
}

// Chinese arrives as an input method's commit, checked by the validator as typing is.
void tst_ModifyConsigneeInfo::nameTakesChineseCharacters()
{
    Open();
    // Emptied first, so the committed text is the whole content and not an addition to 李四.
    Name()->clear();
    Name()->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("张三"));
    QApplication::sendEvent(Name(), &commit);
    QCOMPARE(Name()->text(), QStringLiteral("张三"));
    // An exclamation mark typed as a key leaves the name as it was, which shows that the validator
    // filters characters and does not merely accept input method commits.
    QTest::keyClicks(Name(), QStringLiteral("!"));
    QCOMPARE(Name()->text(), QStringLiteral("张三"));
}

// The masked mobile stays untouched and is never written; a quote is kept.
void tst_ModifyConsigneeInfo::addressChangeStoresAndHandsBackThatColumnOnly()
{
    ModifyConsigneeInfo *content = Open();
    const QList<Saved> &saved = Record(content);
    // The apostrophe would end an SQL string literal early if the address were pasted into the
    // statement unescaped.
    const QString address = QStringLiteral("上海市 O'Brien 路 1号");
    Address()->setPlainText(address);
    Save();
    QCOMPARE(saved.count(), 1);
    // Compares the whole map, so a second key, such as an untouched name or the masked mobile,
    // would fail here.
    QCOMPARE(saved.at(0).first, (QVariantMap{{QStringLiteral("full_address"), address}}));
    QCOMPARE(saved.at(0).second, kOrder);
    QCOMPARE(Stored(QStringLiteral("full_address")), address);
    QCOMPARE(Stored(QStringLiteral("mobile")), QStringLiteral("13812345678"));
    QCOMPARE(m_row.full_address, address);
    // The field showed 138****5678, yet both the row and the struct still hold the full number;
    // writing the field's text back would have destroyed it.
    QCOMPARE(m_row.mobile, QStringLiteral("13812345678"));
    QVERIFY(content->IsModified());
    // Polled, since the window may close only after the event loop has run again.
    QTRY_VERIFY(!m_dialog->isVisible());
}

void tst_ModifyConsigneeInfo::unchangedSaveClosesUnmodified()
{
    ModifyConsigneeInfo *content = Open();
    const QList<Saved> &saved = Record(content);
    Save();
    QTRY_VERIFY(!m_dialog->isVisible());
    // IsModified tells the opener whether anything was written, so closing by Save alone must not
    // set it.
    QVERIFY(!content->IsModified());
    QCOMPARE(saved.count(), 0);
}

void tst_ModifyConsigneeInfo::refusedSaveSaysWhyAndStaysOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("message");
    // The text lacks the last digit of the shown 138****5678, so it counts as an edit, and an
    // edited number may not contain a star.
    QTest::newRow("edited mobile with *") << "李四" << "138****567" << false << "手机号码包含非法字符";
    QTest::newRow("empty name") << "" << "138****5678" << false << "收件人信息中一项或多项内容为空！";
    QTest::newRow("empty mobile") << "李四" << "" << false << "收件人信息中一项或多项内容为空！";
    // The name differs from the stored 李四; without a change there would be nothing to write and
    // the refusal would not be reached.
    QTest::newRow("read-only database") << "张三" << "138****5678" << true << "更新收件人信息：保存数据库失败！";
}

void tst_ModifyConsigneeInfo::refusedSaveSaysWhyAndStaysOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    QFETCH(bool, readOnly);
    QFETCH(QString, message);
    // Writes are blocked after init has inserted the row and before the dialog opens, so the
    // failing write is the one made by Save.
    if (readOnly)
        QVERIFY(m_db.RefuseWrites(QStringLiteral("order_data")));
    ModifyConsigneeInfo *content = Open();
    const QList<Saved> &saved = Record(content);
    Name()->setText(name);
    // Rows that keep the mask leave the field alone, so it counts as unedited and its stars are
    // not taken for illegal characters.
    if (mobile != Mobile()->text())
        Mobile()->setText(mobile);
    ModalAnswers answers;
    // Queued before Save, because the click does not return until the message box is answered.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Save();
    // Nothing pending means the box really came up and was closed with OK.
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join('\n').contains(message), qPrintable(answers.Seen().join('\n')));
    QVERIFY(m_dialog->isVisible());
    // After a refusal the fields have to be usable again, so the merchant can correct the input
    // and save once more.
    QVERIFY(Name()->isEnabled());
    QCOMPARE(saved.count(), 0);
    QVERIFY(!content->IsModified());
    QCOMPARE(Stored(QStringLiteral("fullname")), QStringLiteral("李四"));
    // The struct keeps the old name as well, so the opener's list does not show a value that was
    // not stored.
    QCOMPARE(m_row.fullname, QStringLiteral("李四"));
}

void tst_ModifyConsigneeInfo::addressFieldKeepsOneLineOfTwoHundred_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("message");
    // Two hundred a's are followed by fifty b's, so the kept text shows both the length and that
    // the tail is what gets cut.
    QTest::newRow("250 characters") << QString(200, QLatin1Char('a')) + QString(50, QLatin1Char('b'))
                                    << QString(200, QLatin1Char('a')) << "地址过长，将被截断！";
    // Eight characters go in and six remain, the two tabs being removed without a space in their
    // place.
    QTest::newRow("tabs") << "北京\t朝阳\t一号" << "北京朝阳一号" << "存在空字符！";
}

void tst_ModifyConsigneeInfo::addressFieldKeepsOneLineOfTwoHundred()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, message);
    Open();
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // Setting the text raises the box by itself, with no Save involved, so the answer has to be
    // waiting already.
    Address()->setPlainText(pasted);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join('\n').contains(message), qPrintable(answers.Seen().join('\n')));
    QCOMPARE(Address()->toPlainText(), kept);
    // The cursor ends behind the corrected text, at 200 or at 6, so typing goes on where the paste
    // stopped.
    QCOMPARE(Address()->textCursor().position(), kept.size());
}

QTEST_MAIN(tst_ModifyConsigneeInfo)
#include "tst_ModifyConsigneeInfo.moc"
