/*
 * Drives the sender address editor inside its dialog against a fake order service, and compares
 * what the region boxes and edits show with what lands in the user's sender file. Choosing an
 * entry in one region box refills the boxes below it, often through requests, so the cases wait
 * with Settled before they read Texts. Modal questions hold up the call that raises them, so their
 * answers are queued in ModalAnswers before close() or the save click. The service environment is
 * started once for the class; init resets it and clears the sender path before a case runs.
 */
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/request/ZekAreaRequest.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "support/ModalAnswers.h"
#include "support/NamedChild.h"
#include "support/TypeText.h"
#include "trade/TradeRequestEnv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FakeOrderService;
using Zentrova::test::ModalAnswers;
using Zentrova::test::NamedChild;
using Zentrova::test::TradeRequestEnv;
using Zentrova::test::TypeText;
using namespace Zentrova::trade;

namespace {

typedef BaseDialog<SenderInfo> SenderDialog;

QString SenderPath()
{
    // The path depends on the current user, so it is worked out afresh at a call; initTestCase
    // must have set the user id before.
    return GetSenderInfoIniPath(CurrentUid());
}

QByteArray SenderFileText()
{
    QFile file(SenderPath());
    // A file that cannot be opened gives an empty array, the same as an empty file. Cases that
    // need to know whether the file is there ask QFile::exists instead.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills the fields that saving requires with fixed values, so a case varies just the region names.
// The region ids are not part of it: they go to WriteSenderInfo as a separate list, province
// first.
SENDER_INFO Saved(const QString &province, const QString &city, const QString &county, const QString &town)
{
    SENDER_INFO sender;
    sender.Name = "张三";
    sender.TelPhone = "13800000000";
    sender.CodeZip = "210000";
    sender.Address = "中山路1号";
    sender.Province = province;
    sender.City = city;
    sender.CityArea = county;
    sender.Town = town;
    return sender;
}

// No region request is out: the cascade has come to rest.
bool Settled(const SenderDialog &dialog)
{
    // Having no request out is not enough, since that also holds before the first one is sent; a
    // filled province box shows that the cascade has begun.
    return dialog.Content()->findChildren<ZekAreaRequest *>().isEmpty()
           && dialog.Content()->RegionBox(SenderInfo::Province)->count() > 0;
}

// One text per level, from province to town. An empty box adds an empty string, so the list keeps
// its length and at(3) or last() can be read even when a city has no counties.
QStringList Texts(const SenderDialog &dialog)
{
    QStringList texts;
    for (int level = 0; level < SenderInfo::LevelCount; ++level)
        texts << dialog.Content()->RegionBox(level)->currentText();
    return texts;
}

QLineEdit *Edit(const SenderDialog &dialog, const char *name)
{
    return NamedChild<QLineEdit>(dialog, name);
}

// Answers the close question with button, noting what the file held then.
ModalAnswers::Answer AnswerQuestion(int button, QByteArray *fileThen = nullptr)
{
    // The file is read before the click, because the click is what lets the save go on; read
    // afterwards, it would already show the new contents. fileThen must outlive the answer, as the
    // lambda keeps just the pointer.
    return [button, fileThen](QDialog *dialog) {
        if (fileThen)
            *fileThen = SenderFileText();
        return ModalAnswers::Click(button)(dialog);
    };
}

} // namespace

// The sender address editor over the fake order service's regions.
class tst_SenderInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void noFileAsksOnCloseAndWantsTheAddress();
    void savedFileIsRestoredAndClosesWithoutQuestion();
    void unansweredCloseQuestionKeepsTheDialog_data();
    void unansweredCloseQuestionKeepsTheDialog();
    void savedTownNoLongerOfferedFallsToTheFirstAndAsks();
    void lateCitiesOfALeftProvinceAreDropped();
    void lateEmptyCountiesOfALeftCityAreDropped();
    void countyWithoutTownsWritesNoTown();
    void cityWithoutCountiesEmptiesTheBoxesBelow();
    void visitedProvinceComesFromTheKeptLists();
    void requiredFieldsAreCheckedInOrder_data();
    void requiredFieldsAreCheckedInOrder();
    void typingIsLimited_data();
    void typingIsLimited();
    void regionChangeIsWrittenOnlyAfterTheQuestion();
    void unwritableFileKeepsTheDialogOpen();

private:
    TradeRequestEnv m_env;
};

void tst_SenderInfo::initTestCase()
{
    QVERIFY(m_env.Start());
    // The sender file's path is built from this id, so it has to be set before SenderPath is first
    // used in init.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("sender1"));
}

void tst_SenderInfo::init()
{
    QVERIFY(m_env.Reset());
    // An empty path must stop here: QDir takes an empty path as the current directory, and the
    // recursive removal below would then empty that.
    QVERIFY(!SenderPath().isEmpty());
    // The path may hold a folder, left by unwritableFileKeepsTheDialogOpen, or a plain file. The
    // first call removes the folder and the second the file; either does nothing where its kind is
    // absent.
    QDir(SenderPath()).removeRecursively();
    QFile::remove(SenderPath());
}

void tst_SenderInfo::noFileAsksOnCloseAndWantsTheAddress()
{
    SenderDialog dialog;
    dialog.show();
    QTRY_VERIFY(Settled(dialog));
    // With nothing saved, each level falls to its first entry, which in turn decides the list of
    // the level below.
    QCOMPARE(Texts(dialog), (QStringList{"浙江", "浙江1市", "浙江1市1区", "浙江1市1区1镇"}));
    QCOMPARE(Edit(dialog, "sAddrEdit")->text(), QString());
    QCOMPARE(Edit(dialog, "QxExpressCode")->text(), QString());

    ModalAnswers answers;
    // One close() raises two dialogs in turn: Yes to the question starts the save, the save is
    // refused for the missing address, and Ok leaves that message. Both answers must be queued
    // before the call.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes)).Then(ModalAnswers::Click(QMessageBox::Ok));
    dialog.close();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains("发件人信息有改变，是否需要保存？"));
    QVERIFY(answers.Seen().join('\n').contains("发件人街道地址为必填项！"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget(), Edit(dialog, "sAddrEdit"));

    // The refused save left the changes unsaved, so a second close asks again; No drops them and
    // lets the dialog go without writing a file.
    ModalAnswers no;
    no.Then(ModalAnswers::Click(QMessageBox::No));
    dialog.close();
    QCOMPARE(no.Pending(), 0);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!QFile::exists(SenderPath()));
}

void tst_SenderInfo::unansweredCloseQuestionKeepsTheDialog_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("the question's close button") << false;
}

void tst_SenderInfo::unansweredCloseQuestionKeepsTheDialog()
{
    QFETCH(bool, escape);
    SenderDialog dialog;
    dialog.show();
    QTRY_VERIFY(Settled(dialog));
    TypeText(Edit(dialog, "sAddrEdit"), QStringLiteral("文一路1号"));
    ModalAnswers answers;
    // Both ways leave the question without choosing a button. Neither may count as No, which would
    // close the dialog and lose the typed address.
    answers.Then(escape ? ModalAnswers::PressEscape() : ModalAnswers::CloseByTitleBar());
    dialog.close();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains("发件人信息有改变，是否需要保存？"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(Edit(dialog, "sAddrEdit")->text(), QStringLiteral("文一路1号"));
    QVERIFY(!QFile::exists(SenderPath()));
}

void tst_SenderInfo::savedFileIsRestoredAndClosesWithoutQuestion()
{
    SENDER_INFO saved = Saved("江苏", "江苏2市", "江苏2市1区", "江苏2市1区2镇");
    saved.Name = " 张三 ";
    // The fake service's ids append two digits per level: province 2, city 202, county 20201, town
    // 2020102 for the second town of the first county of the second city.
    QVERIFY(WriteSenderInfo(SenderPath(), saved, {2, 202, 20201, 2020102}));
    SenderDialog dialog;
    dialog.show();
    // Settled alone could hold between two levels, so the wait also names the last town expected.
    QTRY_VERIFY(Settled(dialog) && Texts(dialog).last() == "江苏2市1区2镇");
    QCOMPARE(Texts(dialog), (QStringList{"江苏", "江苏2市", "江苏2市1区", "江苏2市1区2镇"}));
    // The blanks stored around the name are gone in the edit, yet the close below asks nothing:
    // trimming while loading must not count as a change by the user.
    QCOMPARE(Edit(dialog, "sNameEdit")->text(), QStringLiteral("张三"));
    const QByteArray before = SenderFileText();

    ModalAnswers answers;
    // The answer is expected to stay unused, hence Pending() of 1 below. It is queued so that an
    // unexpected question is dismissed and fails the test instead of hanging it.
    answers.Then(ModalAnswers::Dismiss());
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(answers.Pending(), 1);
    QCOMPARE(SenderFileText(), before);
}

void tst_SenderInfo::savedTownNoLongerOfferedFallsToTheFirstAndAsks()
{
    // Town id 9 is not among the county's towns, while the three levels above still match. Those
    // are restored and the town alone falls to the first entry.
    QVERIFY(WriteSenderInfo(SenderPath(), Saved("江苏", "江苏2市", "江苏2市1区", "已撤销镇"), {2, 202, 20201, 9}));
    SenderDialog dialog;
    dialog.show();
    QTRY_VERIFY(Settled(dialog) && !Texts(dialog).last().isEmpty());
    QCOMPARE(Texts(dialog), (QStringList{"江苏", "江苏2市", "江苏2市1区", "江苏2市1区1镇"}));

    ModalAnswers answers;
    // The user touched nothing, but the shown town now differs from the saved one, so closing has
    // to ask.
    answers.Then(ModalAnswers::Click(QMessageBox::No));
    dialog.close();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(!dialog.isVisible());
}

// Every list of cities comes late: the first two belong to provinces left
// before they arrive.
void tst_SenderInfo::lateCitiesOfALeftProvinceAreDropped()
{
    m_env.Orders().Failures().Delay(FakeOrderService::CityMethod, 300);
    SenderDialog dialog;
    dialog.show();
    QComboBox *provinces = dialog.Content()->RegionBox(SenderInfo::Province);
    QComboBox *cities = dialog.Content()->RegionBox(SenderInfo::City);
    // The provinces are there while the first province's cities are still delayed, so the two
    // changes below happen with that request open.
    QTRY_COMPARE(provinces->count(), 3);
    // Created after the provinces have arrived, the spy catches whatever the city box shows from
    // here on, including a short flash of a stale list that the final texts would not reveal.
    QSignalSpy filled(cities, &QComboBox::currentTextChanged);
    provinces->setCurrentIndex(1);
    provinces->setCurrentIndex(2);
    QTRY_VERIFY(Settled(dialog));
    // One request for the province selected at first and one for each of the two changes: the
    // superseded requests were really sent, and it is their answers that were dropped.
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::CityMethod).size(), 3);
    QCOMPARE(Texts(dialog), (QStringList{"广东", "广东1市", "广东1市1区", "广东1市1区1镇"}));
    QCOMPARE(cities->itemText(2), QStringLiteral("广东3市"));
    for (const QList<QVariant> &change : filled)
        QVERIFY(!change.first().toString().startsWith("浙江") && !change.first().toString().startsWith("江苏"));
}

// 广东3市 has no counties; its late empty answer arrives after 广东1市's
// counties were taken from the kept lists, and names no parent to tell.
void tst_SenderInfo::lateEmptyCountiesOfALeftCityAreDropped()
{
    SenderDialog dialog;
    dialog.show();
    QTRY_VERIFY(Settled(dialog));
    dialog.Content()->RegionBox(SenderInfo::Province)->setCurrentIndex(2);
    // Waiting for the town here puts 广东1市's counties into the kept lists. The delay is set
    // afterwards, so it affects just the next county request.
    QTRY_VERIFY(Settled(dialog) && Texts(dialog).at(3) == "广东1市1区1镇");
    m_env.Orders().Failures().Delay(FakeOrderService::CountyMethod, 300);
    dialog.Content()->RegionBox(SenderInfo::City)->setCurrentIndex(2);
    dialog.Content()->RegionBox(SenderInfo::City)->setCurrentIndex(0);
    // The wait ends when the delayed request is gone, so the checks below run after its empty
    // answer was handled.
    QTRY_VERIFY(Settled(dialog));
    // The last county request is for city 303, which shows that going back to 广东1市 sent none. Had
    // the empty answer been applied, the county box would hold 0 entries instead of 3.
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::CountyMethod).last().paramJson,
             QByteArray("{\"parent_id\":\"303\"}"));
    QCOMPARE(dialog.Content()->RegionBox(SenderInfo::County)->count(), 3);
    QCOMPARE(Texts(dialog), (QStringList{"广东", "广东1市", "广东1市1区", "广东1市1区1镇"}));
}

void tst_SenderInfo::countyWithoutTownsWritesNoTown()
{
    SenderDialog dialog;
    dialog.show();
    QTRY_VERIFY(Settled(dialog));
    dialog.Content()->RegionBox(SenderInfo::Province)->setCurrentIndex(2);
    QTRY_VERIFY(Settled(dialog) && Texts(dialog).at(2) == "广东1市1区");
    dialog.Content()->RegionBox(SenderInfo::County)->setCurrentIndex(2);
    QTRY_VERIFY(Settled(dialog) && dialog.Content()->RegionBox(SenderInfo::Town)->count() == 0);
    // Blanks at both ends are dropped on saving, the one inside the address stays.
    TypeText(Edit(dialog, "sAddrEdit"), "  文一路 1号  ");
    TypeText(Edit(dialog, "sCodeZipEdit"), "510000");
    TypeText(Edit(dialog, "sTelEdit"), "020-1234");
    TypeText(Edit(dialog, "sNameEdit"), " 王五");
    NamedChild<QPushButton>(dialog, "saveBtn")->click();
    QVERIFY(!dialog.isVisible());
    const QString text = QString::fromUtf8(SenderFileText());
    // The newlines around each line make it match a whole line: without the leading one, "Name=王五"
    // could also be found inside a CompanyName line. The county id 30103 is province 3, city 1,
    // county 3; a missing town is written as an empty name with the id -1.
    for (const char *line : {"\nAddress=文一路 1号\n", "\nName=王五\n", "\nCityArea=广东1市3区\n", "\nCityAreaId=30103\n",
                             "\nTown=\n", "\nTownId=-1\n"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
}

void tst_SenderInfo::cityWithoutCountiesEmptiesTheBoxesBelow()
{
    SenderDialog dialog;
    dialog.show();
    QTRY_VERIFY(Settled(dialog));
    dialog.Content()->RegionBox(SenderInfo::Province)->setCurrentIndex(2);
    QTRY_VERIFY(Settled(dialog) && Texts(dialog).at(3) == "广东1市1区1镇");
    dialog.Content()->RegionBox(SenderInfo::City)->setCurrentIndex(2);
    // An empty county list leaves no county to ask towns for, so the town box has to be cleared
    // along with it; otherwise the towns of the county shown before would remain.
    QTRY_VERIFY(Settled(dialog) && dialog.Content()->RegionBox(SenderInfo::County)->count() == 0);
    QCOMPARE(dialog.Content()->RegionBox(SenderInfo::Town)->count(), 0);
    QCOMPARE(Texts(dialog), (QStringList{"广东", "广东3市", "", ""}));
}

void tst_SenderInfo::visitedProvinceComesFromTheKeptLists()
{
    SenderDialog dialog;
    dialog.show();
    QTRY_VERIFY(Settled(dialog));
    QComboBox *provinces = dialog.Content()->RegionBox(SenderInfo::Province);
    provinces->setCurrentIndex(1);
    QTRY_VERIFY(Settled(dialog) && Texts(dialog).at(1) == "江苏1市");
    // Taken once the second province has settled, so the later comparison counts just what going
    // back costs.
    const int asked = m_env.Gateway().CallsOf(FakeOrderService::CityMethod).size();
    provinces->setCurrentIndex(0);
    // Compared without a retry: all four boxes must be filled from the kept lists within
    // setCurrentIndex itself, before the event loop runs again.
    QCOMPARE(Texts(dialog), (QStringList{"浙江", "浙江1市", "浙江1市1区", "浙江1市1区1镇"}));
    QVERIFY(Settled(dialog));
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::CityMethod).size(), asked);
}

void tst_SenderInfo::requiredFieldsAreCheckedInOrder_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("nothing") << QStringList() << "发件人街道地址为必填项！" << "sAddrEdit";
    // A single blank counts as a missing address, so the check works on the trimmed text.
    QTest::newRow("blank address") << QStringList{" "} << "发件人街道地址为必填项！" << "sAddrEdit";
    QTest::newRow("address") << QStringList{"中山路1号"} << "发件人邮编为必填项！" << "sCodeZipEdit";
    QTest::newRow("postcode") << QStringList{"中山路1号", "210000"} << "发件人手机为必填项！" << "sTelEdit";
    QTest::newRow("phone") << QStringList{"中山路1号", "210000", "138"} << "发件人姓名为必填项！" << "sNameEdit";
}

void tst_SenderInfo::requiredFieldsAreCheckedInOrder()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    SenderDialog dialog;
    dialog.show();
    // The fields in the order they are checked. A row fills the first ones, so the message must
    // name the next: with two typed, address and postcode pass and the phone is asked for.
    const char *const order[] = {"sAddrEdit", "sCodeZipEdit", "sTelEdit", "sNameEdit"};
    for (int i = 0; i < typed.size(); ++i)
        TypeText(Edit(dialog, order[i]), typed.at(i));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // Called directly, so the return value can be seen: false means nothing was saved and the
    // dialog has to stay. The regions are not awaited first, as the missing text field must be
    // reported regardless.
    QVERIFY(!dialog.Content()->OnSaveSenderInfo());
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains(message));
    QCOMPARE(dialog.focusWidget()->objectName(), focus);
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(SenderPath()));
    // Lets the open region requests finish before the dialog is destroyed.
    QTRY_VERIFY(Settled(dialog));
}

void tst_SenderInfo::typingIsLimited_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // 3 characters and 27 more make exactly the 30 that the code edit accepts; the next row adds
    // one and must lose it.
    const QString thirty = "Ab1" + QString(27, 'z');
    QTest::newRow("code of 30") << "QxExpressCode" << thirty << thirty;
    QTest::newRow("code's 31st") << "QxExpressCode" << thirty + "9" << thirty;
    QTest::newRow("code hyphen") << "QxExpressCode" << "ab-12" << "ab12";
    QTest::newRow("code blank") << "QxExpressCode" << "ab 12" << "ab12";
    QTest::newRow("postcode digits") << "sCodeZipEdit" << "12a-34" << "1234";
    QTest::newRow("postcode 10") << "sCodeZipEdit" << "123456789012" << "1234567890";
    // The phone edit keeps hyphens but drops letters and blanks, while the postcode edit above
    // drops the hyphen too. A refused character is skipped and typing goes on after it.
    QTest::newRow("phone") << "sTelEdit" << "010-12x34 5" << "010-12345";
    QTest::newRow("phone 20") << "sTelEdit" << QString(25, '8') << QString(20, '8');
    // The limit counts characters, not bytes: 20 of these take 60 bytes in UTF-8 and must all be
    // kept.
    QTest::newRow("name 20") << "sNameEdit" << QString(25, QChar(0x5f20)) << QString(20, QChar(0x5f20));
    QTest::newRow("address 100") << "sAddrEdit" << QString(110, 'a') << QString(100, 'a');
    QTest::newRow("company 200") << "sCompanyNameEdit" << QString(210, 'c') << QString(200, 'c');
}

void tst_SenderInfo::typingIsLimited()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    SenderDialog dialog;
    // The temporary from toLatin1() lives until the end of this statement, which is long enough
    // for the lookup by name.
    QLineEdit *field = Edit(dialog, edit.toLatin1().constData());
    TypeText(field, typed);
    QCOMPARE(field->text(), kept);
    QTRY_VERIFY(Settled(dialog));
}

void tst_SenderInfo::regionChangeIsWrittenOnlyAfterTheQuestion()
{
    QVERIFY(WriteSenderInfo(SenderPath(), Saved("江苏", "江苏2市", "江苏2市1区", "江苏2市1区2镇"), {2, 202, 20201, 2020102}));
    const QByteArray before = SenderFileText();
    SenderDialog dialog;
    QSignalSpy changed(dialog.Content(), &SenderInfo::signalSettingsChanged);
    dialog.show();
    QTRY_VERIFY(Settled(dialog) && Texts(dialog).last() == "江苏2市1区2镇");
    dialog.Content()->RegionBox(SenderInfo::Province)->setCurrentIndex(0);
    QTRY_VERIFY(Settled(dialog) && Texts(dialog).last() == "浙江1市1区1镇");

    QByteArray whenAsked;
    ModalAnswers answers;
    // whenAsked receives the file's contents while the question is open; being equal to before, it
    // proves that the region change alone wrote nothing.
    answers.Then(AnswerQuestion(QMessageBox::Yes, &whenAsked));
    NamedChild<QPushButton>(dialog, "saveBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(whenAsked, before);
    QVERIFY(!dialog.isVisible());
    // Names and ids must change together for all four levels, while the untouched fields keep
    // their saved values. The last empty entry comes from the newline at the end of the file.
    const QStringList expected{"[SenderInfo]", "Name=张三", "CompanyName=", "CodeZip=210000", "Address=中山路1号",
                               "TelPhone=13800000000", "Province=浙江", "ProvinceId=1", "City=浙江1市",
                               "CityId=101", "CityArea=浙江1市1区", "CityAreaId=10101", "Town=浙江1市1区1镇",
                               "TownId=1010101", "CustomerCode=", ""};
    QCOMPARE(QString::fromUtf8(SenderFileText()).split('\n'), expected);
    // Both spies on this signal fix one rule: it is sent once after a successful write, and not at
    // all when the write fails.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first(), (QList<QVariant>{"SenderInfo", ""}));
}

// A folder where the file should be: the write fails even for root.
void tst_SenderInfo::unwritableFileKeepsTheDialogOpen()
{
    QVERIFY(QDir().mkpath(SenderPath()));
    SenderDialog dialog;
    QSignalSpy changed(dialog.Content(), &SenderInfo::signalSettingsChanged);
    dialog.show();
    QTRY_VERIFY(Settled(dialog));
    TypeText(Edit(dialog, "sAddrEdit"), "中山路1号");
    TypeText(Edit(dialog, "sCodeZipEdit"), "210000");
    TypeText(Edit(dialog, "sTelEdit"), "138");
    TypeText(Edit(dialog, "sNameEdit"), "张三");
    ModalAnswers answers;
    // All required fields are filled, so the single dialog expected here is the message about the
    // failed write.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    NamedChild<QPushButton>(dialog, "saveBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains("发件人信息保存失败"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(changed.size(), 0);
    ModalAnswers no;
    // The failed save still counts as unsaved, so closing asks once more, and No is the way out.
    no.Then(ModalAnswers::Click(QMessageBox::No));
    dialog.close();
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(tst_SenderInfo)
#include "tst_SenderInfo.moc"
