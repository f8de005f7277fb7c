/*
 * Tests the phone check that follows a login, first the three requests by themselves and then the
 * dialog built on them. One fake server runs for the whole program, and init puts a new
 * FakeLoginService on it before each test or data row. Requests answer by signal; the helpers
 * collect the answer in a Report, while Server().LastCall() shows what was sent. A test that needs
 * a particular reply sets it with Server().On() before starting the request. The dialog tests work
 * through named child widgets and wait for what becomes visible.
 */
#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "shell/login/NeedVerificationRequest.h"
#include "shell/login/SendPhoneCodeRequest.h"
#include "shell/loginui/VerificationDialog.h"
#include "shell/login/VerificationRequest.h"
#include "support/FakeLoginService.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/NamedChild.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Zentrova::network::request;
using Zentrova::core::ui::BaseDialog;
using Zentrova::shell::VerificationDialog;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeLoginService;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakeServiceServer;
using Zentrova::test::NamedChild;
using Zentrova::utils::HubnestHelp;

// Lets a FakeApiReply travel in a QVariant, which Qt Test needs for a column of that type. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(FakeApiReply)

namespace {

// Names of the member that wraps a reply. The second serves both sending a code and checking one.
const QByteArray kCheckWayResponse = "login_security_check_way_response";
const QByteArray kCodeResponse = "login_verificationcode_sendcheck_response";

// What one run of a second-factor request reported.
struct Report
{
    // Tells a refusal from silence: without an answer ok is false as well, but count stays 0. A
    // signal sent twice would show as 2.
    int count = 0;
    bool ok = false;
    QString strErr;
    // Filled by RunCheckWay; the other two requests report neither a way nor a phone.
    QString checkType;
    QString phone;
};

// way is pasted in as it stands and must be valid JSON: {"needCheck":false} becomes
// {"code":0,"phone_security_check_way_result":{"needCheck":false}}.
FakeApiReply CheckWayReply(const QByteArray &way)
{
    return FakeApiReply::Response(kCheckWayResponse, "{\"code\":0,\"phone_security_check_way_result\":" + way + '}');
}

// The order counts when the result is compared with a call's keys, so names are given
// alphabetically.
QList<QByteArray> Keys(std::initializer_list<const char *> names)
{
    QList<QByteArray> keys;
    for (const char *name : names)
        keys.append(name);
    return keys;
}

// Waits for the first report of a request just started.
void AwaitReport(const Report &report)
{
    // Runs the event loop until the first report or for five seconds. Running out of time gives a
    // warning and no failure; the tests notice it by a count of 0.
    if (!QTest::qWaitFor([&report] { return report.count > 0; }, 5000))
        qWarning("the request got no answer");
}

// Starts request and notes what its finished(bool, QString &) signal reported.
template <typename Request>
Report RunToFinish(Request &request, void (Request::*finished)(bool, QString &))
{
    // Connected before the request starts, so that even an immediate answer is noted. Requests
    // whose signal has other arguments, such as NeedVerificationRequest, do not fit this template.
    Report report;
    QObject::connect(&request, finished, [&report](bool result, QString &strErr) {
        ++report.count;
        report.ok = result;
        report.strErr = strErr;
    });
    request.StartRequest();
    AwaitReport(report);
    return report;
}

} // namespace

// Qt Test calls init before each test function and again for each data row, so a row may change
// the account or the token without touching the next one.
class tst_PhoneVerification : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void checkWay_data();
    void checkWay();
    void checkWayReplyMustBeOurs_data();
    void checkWayReplyMustBeOurs();
    void sendCode_data();
    void sendCode();
    void checkCode_data();
    void checkCode();

    void dialogForm();
    void noticeInsteadOfPhoneDisablesButtons_data();
    void noticeInsteadOfPhoneDisablesButtons();
    void sendButtonCountsDownAndReturns();
    void wrongCodeShowsFailure();
    void rightCodeAcceptsFrame();
    void rightCodeWithoutFrameCloses();
    void closingWhileCheckRunsDropsReply();

private:
    // Usable from initTestCase on; before that m_env is null.
    FakeServiceServer &Server() { return m_env->ServiceServer(); }
    Report RunCheckWay(const QString &token);
    static void Click(const QWidget *dialog, const char *button);
    static void TypeCode(const QWidget *dialog, const QString &code);

    // Declared ahead of m_service so that it is destroyed after it, since the service works on
    // this environment's server.
    QScopedPointer<FakeNetworkEnvironment> m_env;
    QScopedPointer<FakeLoginService> m_service;
};

void tst_PhoneVerification::initTestCase()
{
    // init stores the token in the current user, so there has to be one. A failure here keeps the
    // tests from running at all.
    QVERIFY(HubnestHelp::Instance()->GetCurrentUser());
    m_env.reset(new FakeNetworkEnvironment);
    QVERIFY(m_env->Start());
}

void tst_PhoneVerification::init()
{
    // A new service brings fresh account data, which undoes what an earlier row wrote into
    // GetAccount().
    m_service.reset(new FakeLoginService(Server()));
    QVERIFY(m_service->Start());
    HubnestHelp::Instance()->GetCurrentUser()->SetAccessToken(m_service->GetAccount().token);
    // Keeps calls of earlier tests out of LastCall() and WaitForCalls().
    Server().ClearCalls();
}

Report tst_PhoneVerification::RunCheckWay(const QString &token)
{
    NeedVerificationRequest request;
    // This request is handed its token directly, whereas sendCode sets the token in the current
    // user.
    request.SetAccessToken(token);
    Report report;
    connect(&request, &NeedVerificationRequest::NeedVerificationFinished, this,
            [&report](bool ok, QString &strErr, QString &checkType, QString phone) {
                ++report.count;
                report.ok = ok;
                report.strErr = strErr;
                report.checkType = checkType;
                report.phone = phone;
            });
    request.StartRequest();
    AwaitReport(report);
    return report;
}

void tst_PhoneVerification::Click(const QWidget *dialog, const char *button)
{
    // click() does nothing on a disabled button, so a test that clicks one would end up waiting in
    // vain.
    NamedChild<QPushButton>(dialog, button)->click();
}

void tst_PhoneVerification::TypeCode(const QWidget *dialog, const QString &code)
{
    // Puts the text in directly without key presses; textChanged is sent, textEdited is not.
    NamedChild<QLineEdit>(dialog, "lineEdit_VerificationCode")->setText(code);
}

void tst_PhoneVerification::checkWay_data()
{
    QTest::addColumn<QByteArray>("way");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("checkType");
    QTest::addColumn<QString>("phone");

    // needCheck decides before anything else: the reply names a way and a phone, yet NO_CHECK and
    // an empty phone are reported.
    QTest::newRow("no check needed") << QByteArray("{\"needCheck\":false,\"checkWay\":\"PHONE_CHECK\",\"phone\":\"1\"}")
                                     << true << "NO_CHECK" << "";
    QTest::newRow("phone") << QByteArray("{\"needCheck\":true,\"checkWay\":\"PHONE_CHECK\",\"phone\":\"138****1234\"}")
                           << true << "PHONE_CHECK" << "138****1234";
    // The certificate way does without a phone, so a missing one is no error here.
    QTest::newRow("certificate") << QByteArray("{\"needCheck\":true,\"checkWay\":\"CA_CHECK\"}") << true << "CA_CHECK"
                                 << "";
    QTest::newRow("needed but none") << QByteArray("{\"needCheck\":true,\"checkWay\":\"NO_CHECK\"}") << true
                                     << "NO_CHECK" << "";
    // With PHONE_CHECK a missing or empty phone makes the whole reply a failure. Failed rows
    // report PHONE_CHECK as the way, even where the reply said SMS_CHECK or NO_CHECK.
    QTest::newRow("phone empty") << QByteArray("{\"needCheck\":true,\"checkWay\":\"PHONE_CHECK\",\"phone\":\"\"}")
                                 << false << "PHONE_CHECK" << "";
    QTest::newRow("phone missing") << QByteArray("{\"needCheck\":true,\"checkWay\":\"PHONE_CHECK\"}") << false
                                   << "PHONE_CHECK" << "";
    QTest::newRow("unknown way") << QByteArray("{\"needCheck\":true,\"checkWay\":\"SMS_CHECK\"}") << false
                                 << "PHONE_CHECK" << "";
    QTest::newRow("no needCheck") << QByteArray("{\"checkWay\":\"NO_CHECK\"}") << false << "PHONE_CHECK" << "";
}

void tst_PhoneVerification::checkWay()
{
    QFETCH(QByteArray, way);
    QFETCH(bool, ok);
    QFETCH(QString, checkType);
    QFETCH(QString, phone);
    // Set before the request starts, because the service answers from the account's data.
    m_service->GetAccount().checkWay = way;

    const Report report = RunCheckWay(QString::fromLatin1(m_service->GetAccount().token));

    QCOMPARE(report.count, 1);
    QCOMPARE(report.ok, ok);
    QCOMPARE(report.checkType, checkType);
    QCOMPARE(report.phone, phone);
    // The failure text is handed over even when ok is true, so a receiver must go by ok and not by
    // whether the text is empty.
    QCOMPARE(report.strErr, QStringLiteral("获取验证方式失败，请重试！"));
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("phoneverification")));
    QVERIFY(call.signatureValid);
    QCOMPARE(call.keys, Keys({"access_token", "method", "sign", "timestamp", "v", "zeltro_param_json"}));
    QCOMPARE(call.Param("v"), QByteArray("3.0"));
    // There is nothing to say beyond the token, yet the parameter is still sent as an empty object
    // and not left out.
    QCOMPARE(call.paramJson, QByteArray("{}"));
}

void tst_PhoneVerification::checkWayReplyMustBeOurs_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("ok");

    const QByteArray noCheck = "{\"needCheck\":false}";
    // The code may come as a number or as text; "0" counts the same as 0.
    QTest::newRow("code as text") << FakeApiReply::Response(kCheckWayResponse,
                                                            "{\"code\":\"0\",\"phone_security_check_way_result\":"
                                                                + noCheck + '}')
                                  << true;
    QTest::newRow("code not 0") << FakeApiReply::Response(kCheckWayResponse,
                                                          "{\"code\":5,\"phone_security_check_way_result\":"
                                                              + noCheck + '}')
                                << false;
    // Converting "ok" to a number yields 0, the code for success, so the conversion itself has to
    // be checked. A missing code below must not pass for 0 either.
    QTest::newRow("code not a number") << FakeApiReply::Response(kCheckWayResponse,
                                                                 "{\"code\":\"ok\",\"phone_security_check_way_result\":"
                                                                     + noCheck + '}')
                                       << false;
    QTest::newRow("no code") << FakeApiReply::Response(kCheckWayResponse,
                                                       "{\"phone_security_check_way_result\":" + noCheck + '}')
                             << false;
    // The content is good, but the reply carries a time stamp other than that of the call, so it
    // is not taken as the answer to it.
    QTest::newRow("other time stamp") << CheckWayReply(noCheck).Echo("2001-01-01 00:00:00") << false;
    // Sent as it is, without the encrypted part a reply should have. This and the two rows below
    // must end in a plain failure, with the signal still sent once.
    QTest::newRow("no cipher text") << FakeApiReply::Raw("{\"error_response\":{}}") << false;
    QTest::newRow("empty") << FakeApiReply::Empty() << false;
    QTest::newRow("no json") << FakeApiReply::Json("not json") << false;
}

void tst_PhoneVerification::checkWayReplyMustBeOurs()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, ok);
    // Replaces the service's own answer for this method, so the account's checkWay plays no part
    // here.
    Server().On(FakeLoginService::CheckWayMethod, reply);

    const Report report = RunCheckWay(QString::fromLatin1(m_service->GetAccount().token));

    QCOMPARE(report.count, 1);
    QCOMPARE(report.ok, ok);
    QCOMPARE(report.checkType, QString::fromLatin1(ok ? "NO_CHECK" : "PHONE_CHECK"));
}

void tst_PhoneVerification::sendCode_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<bool>("ok");

    QTest::newRow("sent") << QByteArray("tok-5b1e09") << true;
    QTest::newRow("refused") << QByteArray("tok-other") << false;
}

void tst_PhoneVerification::sendCode()
{
    QFETCH(QByteArray, token);
    QFETCH(bool, ok);
    // Overrides the token init has set; the next init puts the account's token back.
    HubnestHelp::Instance()->GetCurrentUser()->SetAccessToken(token);
    SendPhoneCodeRequest request;
    request.SetPhone(QStringLiteral("13800001234"));

    const Report report = RunToFinish(request, &SendPhoneCodeRequest::SendCodeFinished);

    QCOMPARE(report.count, 1);
    QCOMPARE(report.ok, ok);
    const FakeApiCall call = Server().LastCall();
    // A sent code reports the reply body as it came.
    const QByteArray sentReply = "{\"" + kCodeResponse + "\":{\"code\":0}}";
    // On success the text argument carries the encrypted reply and not a message. It depends on
    // the call's time stamp, so the expected value is worked out from the call that was received.
    QCOMPARE(report.strErr, ok ? QString::fromLatin1(FakeServiceServer::EncryptReply(sentReply, call.Timestamp()))
                               : QStringLiteral("验证失败"));
    QVERIFY(call.signatureValid);
    QCOMPARE(call.Param("access_token"), token);
    QCOMPARE(call.keys, Keys({"access_token", "method", "sign", "timestamp", "v", "zeltro_param_json"}));
    const QVariantMap params = call.ParamJsonObject();
    QCOMPARE(params.value(QStringLiteral("phone")).toString(), QStringLiteral("13800001234"));
    // The time stamp is sent twice, as a parameter of the call and inside its JSON, and the two
    // must be the same.
    QCOMPARE(params.value(QStringLiteral("timestamp")).toByteArray(), call.Timestamp());
    // A refused call must not lead to a code being sent.
    QCOMPARE(m_service->CodeSentTo(), ok ? QStringList{QStringLiteral("13800001234")} : QStringList());
}

void tst_PhoneVerification::checkCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("useReply");
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("ok");

    // With useReply false the reply column is just a filler, and the fake service judges the code
    // itself.
    QTest::newRow("right code") << QStringLiteral("246810") << false << FakeApiReply() << true;
    QTest::newRow("wrong code") << QStringLiteral("111111") << false << FakeApiReply() << false;
    // The quote has to be escaped in the JSON that is sent. checkCode parses it again and expects
    // the same seven characters back.
    QTest::newRow("code with quote") << QStringLiteral("24\"6810") << false << FakeApiReply() << false;
    // Success takes both parts, a code of 0 and success set to true. This row breaks the first,
    // the last row lacks the second.
    QTest::newRow("success under code 1")
        << QStringLiteral("246810") << true
        << FakeApiReply::Response(kCodeResponse, "{\"code\":1,\"verify_result\":{\"success\":true}}") << false;
    QTest::newRow("code 0 as text")
        << QStringLiteral("246810") << true
        << FakeApiReply::Response(kCodeResponse, "{\"code\":\"0\",\"verify_result\":{\"success\":true}}") << true;
    QTest::newRow("no verify result") << QStringLiteral("246810") << true
                                      << FakeApiReply::Response(kCodeResponse, "{\"code\":0}") << false;
}

void tst_PhoneVerification::checkCode()
{
    QFETCH(QString, code);
    QFETCH(bool, useReply);
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, ok);
    // Without this condition the filler reply would replace the service's own check in the first
    // three rows.
    if (useReply)
        Server().On(FakeLoginService::CheckCodeMethod, reply);
    VerificationRequest request;
    request.SetPhoneAndCode(QStringLiteral("13800001234"), code);

    const Report report = RunToFinish(request, &VerificationRequest::VerificationFinished);

    QCOMPARE(report.count, 1);
    QCOMPARE(report.ok, ok);
    // The same text comes with a right code too, so ok alone tells the outcome.
    QCOMPARE(report.strErr, QStringLiteral("验证失败,请重试！"));
    const FakeApiCall call = Server().LastCall();
    QVERIFY(call.signatureValid);
    const QVariantMap params = call.ParamJsonObject();
    QCOMPARE(params.value(QStringLiteral("code")).toString(), code);
    QCOMPARE(params.value(QStringLiteral("phone")).toString(), QStringLiteral("13800001234"));
}

void tst_PhoneVerification::dialogForm()
{
    BaseDialog<VerificationDialog> frame;
    VerificationDialog *dialog = frame.Content();

    QCOMPARE(dialog->windowTitle(), QStringLiteral("手机验证"));
    QCOMPARE(dialog->size(), QSize(284, 186));
    // Equal limits mean that the dialog cannot be resized.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(!NamedChild<QLineEdit>(dialog, "lineEdit_Phone")->isEnabled());
    // isHidden() is used because the frame has not been shown: isVisible() would be false for any
    // child, whereas this tells that the label was hidden on purpose.
    QVERIFY(NamedChild<QLabel>(dialog, "label_Msg")->isHidden());
    QVERIFY(NamedChild<QLabel>(dialog, "label_LoginErr")->isHidden());
    QCOMPARE(NamedChild<QPushButton>(dialog, "pushButton_SendCode")->text(), QStringLiteral("发送验证码"));
    QCOMPARE(NamedChild<QPushButton>(dialog, "pushButton_Login")->text(), QStringLiteral("登录"));
}

void tst_PhoneVerification::noticeInsteadOfPhoneDisablesButtons_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("phone") << QStringLiteral("138****1234") << true;
    // The phone field can be given a notice, here the request to bind a phone first, in place of a
    // number. No code can be sent to it, so both buttons go off while the text still shows.
    QTest::newRow("notice") << QStringLiteral("请先绑定手机") << false;
}

void tst_PhoneVerification::noticeInsteadOfPhoneDisablesButtons()
{
    QFETCH(QString, phone);
    QFETCH(bool, enabled);
    BaseDialog<VerificationDialog> frame;
    VerificationDialog *dialog = frame.Content();

    dialog->SetPhone(phone);

    QCOMPARE(NamedChild<QLineEdit>(dialog, "lineEdit_Phone")->text(), phone);
    QCOMPARE(NamedChild<QPushButton>(dialog, "pushButton_SendCode")->isEnabled(), enabled);
    QCOMPARE(NamedChild<QPushButton>(dialog, "pushButton_Login")->isEnabled(), enabled);
}

void tst_PhoneVerification::sendButtonCountsDownAndReturns()
{
    BaseDialog<VerificationDialog> frame;
    VerificationDialog *dialog = frame.Content();
    // The count takes 61 ticks. At one a second it would outlast the five seconds that QTRY_VERIFY
    // waits by default, so the ticks are made short before the first click.
    dialog->SetTickInterval(2);
    dialog->SetPhone(m_service->GetAccount().phone);
    frame.show();
    QLabel *label = NamedChild<QLabel>(dialog, "label_Msg");
    QPushButton *send = NamedChild<QPushButton>(dialog, "pushButton_SendCode");
    QStringList shown;
    // Runs after the dialog's own tick.
    connect(dialog->findChild<QTimer *>(), &QTimer::timeout, this, [&] {
        // Notes what a user would see after the tick, so the tick that ends the count gives
        // "hidden" whatever text the label still holds.
        shown.append(label->isVisible() ? label->text() : QStringLiteral("hidden"));
    });

    Click(dialog, "pushButton_SendCode");

    // Checked without waiting: the count starts with the click and not with the server's answer.
    QVERIFY(label->isVisible());
    QVERIFY(!send->isVisible());
    QCOMPARE(label->text(), QStringLiteral("60秒后可重新发送验证码"));
    QTRY_VERIFY(send->isVisible());
    QStringList expected;
    // Ticks show 59 down to 0, sixty texts, and one more tick hides the label. That makes 61
    // entries, and a timer that ran on past the end would add to them.
    for (int seconds = 59; seconds >= 0; --seconds)
        expected.append(QStringLiteral("%1秒之后可重新发送验证码").arg(seconds));
    expected.append(QStringLiteral("hidden"));
    QCOMPARE(shown, expected);
    QVERIFY(!label->isVisible());
    // The hidden label is already set back to 60, in the wording the ticks use, which differs
    // slightly from the text shown on the click.
    QCOMPARE(label->text(), QStringLiteral("60秒之后可重新发送验证码"));
    // The call runs apart from the count, so its arrival at the service is waited for separately.
    QTRY_COMPARE(m_service->CodeSentTo(), QStringList{m_service->GetAccount().phone});
}

void tst_PhoneVerification::wrongCodeShowsFailure()
{
    BaseDialog<VerificationDialog> frame;
    VerificationDialog *dialog = frame.Content();
    dialog->SetPhone(m_service->GetAccount().phone);
    frame.show();
    TypeCode(dialog, QStringLiteral("999999"));
    QPushButton *login = NamedChild<QPushButton>(dialog, "pushButton_Login");

    Click(dialog, "pushButton_Login");

    // The button is off while the check runs, which keeps a second click from starting another.
    // Its return is the sign that the answer has been dealt with.
    QVERIFY(!login->isEnabled());
    QTRY_VERIFY(login->isEnabled());
    QLabel *failure = NamedChild<QLabel>(dialog, "label_LoginErr");
    QVERIFY(failure->isVisible());
    QCOMPARE(failure->text(), QStringLiteral("登录失败！请重试"));
    // A wrong code leaves the dialog open for another try.
    QVERIFY(frame.isVisible());
    QCOMPARE(Server().LastCall().ParamJsonObject().value(QStringLiteral("code")).toString(), QStringLiteral("999999"));
}

void tst_PhoneVerification::rightCodeAcceptsFrame()
{
    BaseDialog<VerificationDialog> frame;
    VerificationDialog *dialog = frame.Content();
    dialog->SetPhone(m_service->GetAccount().phone);
    // open() returns at once, so the test can go on to type and click; exec() would stay in its
    // own event loop until the dialog closed.
    frame.open();
    TypeCode(dialog, m_service->GetAccount().code);

    Click(dialog, "pushButton_Login");

    QTRY_VERIFY(!frame.isVisible());
    QCOMPARE(frame.result(), int(QDialog::Accepted));
}

void tst_PhoneVerification::rightCodeWithoutFrameCloses()
{
    // Here the parent is a plain widget and not a BaseDialog, so there is no frame to accept and
    // the dialog has to close itself. The window owns it and deletes it at the end of the test.
    QWidget window;
    auto *dialog = new VerificationDialog(&window);
    dialog->SetPhone(m_service->GetAccount().phone);
    window.show();
    // As a child it appears together with its parent, without a show() of its own.
    QVERIFY(dialog->isVisible());
    TypeCode(dialog, m_service->GetAccount().code);

    Click(dialog, "pushButton_Login");

    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(window.isVisible());
}

void tst_PhoneVerification::closingWhileCheckRunsDropsReply()
{
    // The delay of 300 ms leaves time to close the dialog first. The final wait of 600 ms is twice
    // as long, so the reply falls within it, and the test passes if nothing goes wrong then.
    Server().On(FakeLoginService::CheckCodeMethod,
                FakeApiReply::Response(kCodeResponse, "{\"code\":0,\"verify_result\":{\"success\":true}}").Delay(300));
    // Made with new so that it can be deleted in the middle of the test.
    auto *frame = new BaseDialog<VerificationDialog>;
    QPointer<VerificationDialog> dialog = frame->Content();
    dialog->SetPhone(m_service->GetAccount().phone);
    frame->show();
    Click(dialog, "pushButton_Login");
    // Waits until the request has reached the server; closing any sooner might stop it from being
    // sent, and there would be no late reply to test.
    QVERIFY(Server().WaitForCalls(1));

    frame->close();
    delete frame;

    // The QPointer turns null when its object is destroyed, so this shows that the content went
    // with the frame.
    QVERIFY(dialog.isNull());
    // The late reply arrives while nothing is left to hear it.
    QTest::qWait(600);
}

// Supplies a main() with an ordinary QApplication, which is enough for these widgets.
QTEST_MAIN(tst_PhoneVerification)

#include "tst_PhoneVerification.moc"
