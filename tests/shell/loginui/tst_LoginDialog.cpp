/*
 * Drives the login dialog through its own widgets against the fixture's fake login service and
 * checks what was sent, what the current user holds and what the account database keeps. A test
 * first prepares the service's account and the saved accounts, then builds a LoginForm, acts on
 * its widgets and waits for the window around the dialog to be accepted or for the login button to
 * come back. The fake server's record of calls shows whether a login was started at all. The
 * fixture and the log capture are shared by the whole run, so init() restores the starting state
 * before each test. Two hand-over tests use the whole login window instead, and one test runs
 * itself again in a child process.
 */
#include "shell/login/LockHolderProcess.h"
#include "LoginFixture.h"
#include "shell/login/ModalAnswer.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/SecretBox.h"
#include "settings/CAppSettings.h"
#include "shell/loginui/LoginDialog.h"
#include "shell/loginui/LoginWidget.h"
#include "shell/loginui/UserAccountCombo.h"
#include "shell/settingsui/NetworkSettingsDlg.h"
#include "support/FakeCertService.h"
#include "support/FakeHttpProxy.h"
#include "support/HandOverParam.h"
#include "support/LogCapture.h"
#include "support/NamedChild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using Zentrova::hubnest::CurrentUser;
using Zentrova::shell::LoginDialog;
using Zentrova::shell::LoginWidget;
using Zentrova::shell::UserAccountCombo;
using Zentrova::test::FakeHttpProxy;
using Zentrova::test::FakeLoginService;
using Zentrova::test::HandOverParam;
using Zentrova::test::LockHolderProcess;
using Zentrova::test::LoginFixture;
using Zentrova::test::NamedChild;
using Zentrova::test::SealHandOverText;
using Zentrova::utils::HubnestHelp;

namespace {

// An upper limit, not a delay: the waits return as soon as their condition holds.
const int kLoginTimeoutMs = 15000;

// Asks for the pointer anew on each call. It is null where no Hubnest user could be set up, which
// withoutHubnestUser() relies on to tell its two roles apart.
CurrentUser *User()
{
    return HubnestHelp::Instance()->GetCurrentUser();
}

// The login dialog inside a stand-in for the login window.
// The saved sign as the program reads it back; a plain stored sign reads as a marker.
QString OpenedSign(const QString &stored)
{
    // With nothing stored the result is empty, so a forgotten sign compares equal to QString().
    if (stored.isEmpty())
        return QString();
    // Only sealed text is handed to OpenText to replace the marker. A sign stored unsealed
    // therefore comes back as the marker and fails the comparison with the expected sign.
    QString sign = QStringLiteral("<stored in the clear>");
    if (Zentrova::utils::SecretBox::IsSealedText(stored))
        Zentrova::utils::SecretBox::ForCurrentUser().OpenText(stored, sign);
    return sign;
}

// The order of the members matters. The window is built before the dialog and the spy that refer
// to it, and the members go in reverse, so the spy ends before the window. Success is read from
// the window's accepted signal, not from a signal of the dialog.
struct LoginForm
{
    // Accounts and service answers have to be in place before this runs: the tests expect the
    // list, the boxes and an automatic login to follow from the construction alone.
    explicit LoginForm(bool noAutoLogin = false, const QByteArray &handOver = QByteArray())
        : dialog(new LoginDialog(handOver, noAutoLogin, &window))
        , accepted(&window, &QDialog::accepted)
    {
    }

    // The widgets are found by object name, so renaming one in the dialog breaks these lookups and
    // not the build.
    UserAccountCombo *Name() const { return NamedChild<UserAccountCombo>(dialog, "logindlg_name"); }
    QLineEdit *Password() const { return NamedChild<QLineEdit>(dialog, "logindlg_password"); }
    QCheckBox *SavePass() const { return NamedChild<QCheckBox>(dialog, "logindlg_savepass"); }
    QCheckBox *AutoLogin() const { return NamedChild<QCheckBox>(dialog, "logindlg_autologin"); }
    QPushButton *LoginButton() const { return NamedChild<QPushButton>(dialog, "logindlg_loginbutton"); }
    // Returns the label's raw text, in which escaped markup still shows as entities such as
    // &lt;b&gt;.
    QString Info() const { return NamedChild<QLabel>(dialog, "m_LoginInfo")->text(); }

    // The name goes in first because a change of name refills the password field: with the
    // opposite order the typed password would be replaced by the saved one or emptied.
    void Type(const QString &name, const QString &password) const
    {
        Name()->setEditText(name);
        Password()->setText(password);
    }
    // The count is looked at first because QSignalSpy::wait() reports only a new emission. If the
    // window had already been accepted, waiting alone would use up the whole time and return
    // false.
    bool WaitAccepted() { return accepted.count() > 0 || accepted.wait(kLoginTimeoutMs); }

    QDialog window;
    LoginDialog *dialog;
    QSignalSpy accepted;
};

} // namespace

// Qt Test calls init() before each test function and each data row, and feeds a test from the slot
// of the same name ending in _data.
class tst_LoginDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void emptyNameSendsNothing();
    void savedAccountsNewestFirst();
    void deletedAccountLeavesListAndDatabase();
    void typedLogin_data();
    void typedLogin();
    void secretsStayOutOfTheLog();
    void rememberedAccountSendsStoredDigest();
    void changedPasswordIsDigested();
    void boxesFollowEachOther();
    void automaticLoginStartsByItself();
    void logoutModeDoesNotLogIn();
    void failedPhoneCheckResetsUser();
    void phoneCheckAcceptsWindow();
    void reportCarriesServerTimeMovedBack();
    void certificateCheck_data();
    void certificateCheck();
    void failedCheckWayRequestResetsUser();
    void refusedLoginShowsServerText();
    void secondShellIsRefusedUntilFirstEnds();
    void handOverRaisesHolderAndEndsShell();
    void handOverWithoutBarEndsShell();
    void handOverLogsIn();
    void settingsFaceChangesLoginProxy();
    void withoutHubnestUser();
    void escapeDoesWhatTheFaceCloseButtonDoes();
    void enterLogsInAfterTheNetworkFace();

private:
    // Hands out a reference, so a test changes the service's answers by assigning to the account's
    // fields before it logs in.
    FakeLoginService::Account &Account() { return m_fixture.Login().GetAccount(); }
    // Counts the requests the fake server has received for one method. Zero public key requests
    // serves as the sign that no login was begun.
    int Calls(const QByteArray &method) { return m_fixture.Server().CallsOf(method).size(); }

    LoginFixture m_fixture;
    // Everything the program logs lands in one file the tests can read.
    Zentrova::test::LogCapture m_log;
};

void tst_LoginDialog::initTestCase()
{
    // A failed check here makes Qt Test skip the test functions, so none of them runs without a
    // readable log or a started service.
    QVERIFY(m_log.IsValid());
    QVERIFY(m_fixture.Start());
}

void tst_LoginDialog::init()
{
    // Putting back a default account undoes changes such as a test's own checkWay, which would
    // otherwise reach the next test.
    m_fixture.Clear();
    Account() = FakeLoginService::Account();
}

void tst_LoginDialog::emptyNameSendsNothing()
{
    LoginForm form;
    // Three spaces instead of an empty text: a name of blanks has to count as no name.
    form.Type(QStringLiteral("   "), QStringLiteral("pw"));
    form.LoginButton()->click();
    QVERIFY(form.Info().contains(QStringLiteral("请输入用户名！")));
    QCOMPARE(form.dialog->focusWidget(), form.Name());
    // Lets the event loop run for a moment, so that a request sent by mistake could arrive before
    // the count is taken.
    QTest::qWait(100);
    QCOMPARE(Calls(FakeLoginService::PublicKeyMethod), 0);
    QVERIFY(form.LoginButton()->isEnabled());
}

void tst_LoginDialog::savedAccountsNewestFirst()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The accounts are stored as old, new, mid. Neither that order, its reverse nor the alphabet
    // gives new, mid, old, so only sorting by time passes.
    QVERIFY(m_fixture.SaveAccount(QStringLiteral("shop-old"), QString(), false, false, now.addDays(-3)));
    QVERIFY(m_fixture.SaveAccount(QStringLiteral("shop-new"), QString(), false, false, now));
    QVERIFY(m_fixture.SaveAccount(QStringLiteral("shop-mid"), QString(), false, false, now.addDays(-1)));
    LoginForm form;
    QStringList rows;
    for (int row = 0; row < form.Name()->count(); ++row)
        rows << form.Name()->itemText(row);
    QCOMPARE(rows, (QStringList{QStringLiteral("shop-new"), QStringLiteral("shop-mid"), QStringLiteral("shop-old")}));
    // The newest account is also the one chosen at the start.
    QCOMPARE(form.Name()->currentText(), QStringLiteral("shop-new"));
}

void tst_LoginDialog::deletedAccountLeavesListAndDatabase()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The falling times put shop-1, shop-2 and shop-3 into rows 0, 1 and 2. Only shop-3 has a
    // saved password, which makes its record recognisable later.
    QVERIFY(m_fixture.SaveAccount(QStringLiteral("shop-1"), QString(), false, false, now));
    QVERIFY(m_fixture.SaveAccount(QStringLiteral("shop-2"), QString(), false, false, now.addSecs(-10)));
    QVERIFY(m_fixture.SaveAccount(QStringLiteral("shop-3"), LoginFixture::Digest(QStringLiteral("x")), true, false,
                                   now.addSecs(-20)));
    LoginForm form;
    // Has to exist before the removal starts, because the question is modal and the call does not
    // return until it is answered.
    Zentrova::test::ModalAnswer confirm(QStringLiteral("是"));
    form.Name()->OnRemoveAccount(1);
    QCOMPARE(form.Name()->count(), 2);
    // An invalid value means that no row with this uid is left, unlike a row with an empty column.
    QVERIFY(!m_fixture.AccountColumn(QStringLiteral("shop-2"), QStringLiteral("uid")).isValid());
    QCOMPARE(m_fixture.AccountRows(), 2);
    // The rows behind the removed one moved up, and so did their records.
    form.Name()->setEditText(QStringLiteral("shop-3"));
    // After the removal shop-3 stands in row 1. Had the records not moved along, that row would
    // give shop-2's record, with the box off and no password.
    QVERIFY(form.SavePass()->isChecked());
    QVERIFY(!form.Password()->text().isEmpty());
}

void tst_LoginDialog::typedLogin_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("remember the password") << true;
    QTest::newRow("forget the password") << false;
}

void tst_LoginDialog::typedLogin()
{
    QFETCH(bool, remember);
    LoginForm form;
    form.Type(Account().name, Account().password);
    // Set after the name, since choosing a name sets this box as well.
    form.SavePass()->setChecked(remember);
    form.LoginButton()->click();
    // The button is locked as soon as the click returns, so a second click cannot start another
    // login while this one runs.
    QVERIFY(!form.LoginButton()->isEnabled());
    QVERIFY(form.WaitAccepted());

    const QString digest = LoginFixture::Digest(Account().password);
    // The closing '&' makes the digest the whole value of the field; a longer value that only
    // begins with it would not match.
    QVERIFY(m_fixture.Login().LastLoginText().contains("pwd=" + digest.toLatin1() + '&'));
    QCOMPARE(User()->GetUid(), Account().name);
    QCOMPARE(User()->GetAccessToken(), Account().token);
    QCOMPARE(User()->GetShopName(), Account().shopName);
    // These numbers are written out here, so they have to agree with what the fake service answers
    // for a default account.
    QCOMPARE(User()->GetShopId(), qint64(880001));
    QCOMPARE(User()->GetVenderId(), qint64(10000001));
    QCOMPARE(User()->GetModel(), 2);
    QCOMPARE(User()->GetStatus(), CurrentUser::kLoggedIn);
    QCOMPARE(HubnestHelp::Instance()->GetAppKey(), Account().appKey);
    QVERIFY(!User()->GetLoginSign().isEmpty());
    QCOMPARE(Calls(FakeLoginService::FlashSaleMethod), 1);

    // Password and login sign are kept only when the merchant asked for it.
    QCOMPARE(m_fixture.AccountColumn(Account().name, QStringLiteral("bsavepass")).toBool(), remember);
    QCOMPARE(m_fixture.AccountColumn(Account().name, QStringLiteral("password")).toString(),
             remember ? digest : QString());
    // The comparison covers both cases: a remembered sign must be sealed and open to the current
    // one, a forgotten one must leave the column empty.
    QCOMPARE(OpenedSign(m_fixture.AccountColumn(Account().name, QStringLiteral("loginsign")).toString()),
             remember ? User()->GetLoginSign() : QString());
}

void tst_LoginDialog::secretsStayOutOfTheLog()
{
    LoginForm form;
    form.Type(Account().name, Account().password);
    form.LoginButton()->click();
    QVERIFY(form.WaitAccepted());
    const QByteArray text = m_log.Text();
    // Shows first that the capture holds this login's output; with an empty log the searches for
    // secrets would prove nothing.
    QVERIFY(text.contains(" login ok "));
    QVERIFY(!text.contains(Account().token));
    QVERIFY(!text.contains(LoginFixture::Digest(Account().password).toLatin1()));
    // An empty text counts as contained in any byte array, so this check also fails if the user
    // has no login sign.
    QVERIFY(!text.contains(User()->GetLoginSign().toLatin1()));
}

void tst_LoginDialog::rememberedAccountSendsStoredDigest()
{
    const QString digest = LoginFixture::Digest(Account().password);
    // The two flags are the saved password and the automatic login. The account stores the digest,
    // not the password itself.
    QVERIFY(m_fixture.SaveAccount(Account().name, digest, true, false, QDateTime::currentDateTime(),
                                   QStringLiteral("c2lnbg==")));
    LoginForm form;
    QVERIFY(form.SavePass()->isChecked());
    QVERIFY(!form.Password()->text().isEmpty());
    // The field shows a text that is not the digest. As long as nobody edits it, the login has to
    // send the stored digest and must not digest the shown text.
    QVERIFY(form.Password()->text() != digest);
    form.LoginButton()->click();
    QVERIFY(form.WaitAccepted());
    QVERIFY(m_fixture.Login().LastLoginText().contains("pwd=" + digest.toLatin1() + '&'));
    QCOMPARE(OpenedSign(m_fixture.AccountColumn(Account().name, QStringLiteral("loginsign")).toString()),
             QStringLiteral("c2lnbg=="));
    // The login must leave the stored digest unchanged. A digest of the shown text or of the
    // digest itself would lock the merchant out at the next login.
    QCOMPARE(m_fixture.AccountColumn(Account().name, QStringLiteral("password")).toString(), digest);
}

void tst_LoginDialog::changedPasswordIsDigested()
{
    // The saved digest belongs to another password, so sending it in place of the new one would
    // fail the last check.
    QVERIFY(m_fixture.SaveAccount(Account().name, LoginFixture::Digest(QStringLiteral("old")), true, false,
                                   QDateTime::currentDateTime()));
    LoginForm form;
    // Once the field is changed, its text counts as a typed password and is digested, although the
    // account has a saved one.
    form.Password()->setText(Account().password);
    form.LoginButton()->click();
    QVERIFY(form.WaitAccepted());
    QVERIFY(m_fixture.Login().LastLoginText().contains(
        "pwd=" + LoginFixture::Digest(Account().password).toLatin1() + '&'));
}

void tst_LoginDialog::boxesFollowEachOther()
{
    QVERIFY(m_fixture.SaveAccount(QStringLiteral("Shop-Case"), QStringLiteral("d"), true, false,
                                   QDateTime::currentDateTime()));
    LoginForm form;
    // Automatic login needs a saved password: turning it on turns saving on, and turning saving
    // off turns it off.
    form.AutoLogin()->setChecked(true);
    QVERIFY(form.SavePass()->isChecked());
    form.SavePass()->setChecked(false);
    QVERIFY(!form.AutoLogin()->isChecked());
    // Turned on again so that the cleared box further down can only come from the change of name.
    form.SavePass()->setChecked(true);
    // The same name in other case is no saved account.
    form.Name()->setEditText(QStringLiteral("shop-case"));
    QVERIFY(form.Password()->text().isEmpty());
    QVERIFY(!form.SavePass()->isChecked());
    form.Name()->setEditText(QStringLiteral("Shop-Case"));
    QVERIFY(form.SavePass()->isChecked());
}

void tst_LoginDialog::automaticLoginStartsByItself()
{
    // Both flags are on here: the password is saved and the account is marked for automatic login.
    QVERIFY(m_fixture.SaveAccount(Account().name, LoginFixture::Digest(Account().password), true, true,
                                   QDateTime::currentDateTime()));
    LoginForm form;
    QVERIFY(form.AutoLogin()->isChecked());
    // Nothing was clicked; the login starts from the dialog itself and completes while this wait
    // runs the event loop.
    QVERIFY(form.WaitAccepted());
    QCOMPARE(User()->GetUid(), Account().name);
    QVERIFY(m_fixture.AccountColumn(Account().name, QStringLiteral("bautologin")).toBool());
}

void tst_LoginDialog::logoutModeDoesNotLogIn()
{
    QVERIFY(m_fixture.SaveAccount(Account().name, LoginFixture::Digest(Account().password), true, true,
                                   QDateTime::currentDateTime()));
    // The argument forbids the automatic login. The stored mark is then not shown in its box,
    // while the saved password stays available.
    LoginForm form(true);
    QVERIFY(!form.AutoLogin()->isChecked());
    QVERIFY(form.SavePass()->isChecked());
    // An automatic login would begin during this pause, so the zero count that follows means
    // something.
    QTest::qWait(300);
    QCOMPARE(Calls(FakeLoginService::PublicKeyMethod), 0);
    QVERIFY(form.LoginButton()->isEnabled());
}

void tst_LoginDialog::failedPhoneCheckResetsUser()
{
    // The text is the service's raw JSON answer about the extra check, here one by phone.
    Account().checkWay = "{\"needCheck\":true,\"checkWay\":\"PHONE_CHECK\",\"phone\":\"13800001234\"}";
    LoginForm form;
    form.Type(Account().name, Account().password);
    // The merchant closes the phone dialog without a code.
    Zentrova::test::ModalAnswer close([](QWidget *modal) { modal->close(); });
    form.LoginButton()->click();
    // The message appears only after the phone dialog has opened and been closed again, so it is
    // polled for and not read once.
    QTRY_VERIFY_WITH_TIMEOUT(form.Info().contains(QStringLiteral("手机验证失败")), kLoginTimeoutMs);
    QCOMPARE(form.accepted.count(), 0);
    QVERIFY(User()->GetUid().isEmpty());
    QVERIFY(User()->GetAccessToken().isEmpty());
    // The model's empty value is -1, while the shop id and the status go back to 0.
    QCOMPARE(User()->GetModel(), -1);
    QCOMPARE(User()->GetShopId(), qint64(0));
    QCOMPARE(User()->GetStatus(), 0);
    QVERIFY(HubnestHelp::Instance()->GetAppKey().isEmpty());
    QVERIFY(form.LoginButton()->isEnabled());
    // The account is free again for the next attempt.
    Zentrova::shell::AccountLock other;
    // The second lock can be taken only if the dialog has given up its own, since one account has
    // one holder at a time.
    QCOMPARE(other.Take(Account().name), Zentrova::shell::AccountLock::Taken);
}

void tst_LoginDialog::phoneCheckAcceptsWindow()
{
    Account().checkWay = "{\"needCheck\":true,\"checkWay\":\"PHONE_CHECK\",\"phone\":\"13800001234\"}";
    LoginForm form;
    form.Type(Account().name, Account().password);
    // The code is filled in before the button is clicked. Disabled fields are left alone, and the
    // button is found by its caption, so a new caption would leave the dialog unanswered.
    Zentrova::test::ModalAnswer enterCode([this](QWidget *modal) {
        QList<QLineEdit *> edits = modal->findChildren<QLineEdit *>();
        for (QLineEdit *edit : edits) {
            if (edit->isEnabled())
                edit->setText(Account().code);
        }
        for (QPushButton *button : modal->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("登录"))
                button->click();
        }
    });
    form.LoginButton()->click();
    QVERIFY(form.WaitAccepted());
    QCOMPARE(User()->GetUid(), Account().name);
}

void tst_LoginDialog::reportCarriesServerTimeMovedBack()
{
    LoginForm form;
    form.Type(Account().name, Account().password);
    form.LoginButton()->click();
    QVERIFY(form.WaitAccepted());
    // Reports of earlier tests may still be arriving: ours is the one of this text.
    const QByteArray text = QStringLiteral("只用账号密码验证通过, 登录成功").toUtf8();
    // Kept outside the lambda because the checks after the wait need the matching report. The
    // lambda is run again on each try and leaves the loop with the match in this variable.
    QVariantMap point;
    QTRY_VERIFY([&] {
        for (const Zentrova::test::FakeApiCall &call : m_fixture.Server().CallsOf("zentrova.buried.point.add")) {
            point = call.ParamJsonObject();
            if (QByteArray::fromBase64(point.value(QStringLiteral("op_content")).toByteArray()) == text)
                return true;
        }
        return false;
    }());
    // Eight hours are 8 * 3600 = 28800 s, so the expected time is 1699971200. The five seconds
    // either way allow for the time that passes between the server's reply and the report.
    QCOMPARE(point.value(QStringLiteral("op_type")).toString(), QStringLiteral("111"));
    // The reply's server time, 1700000000 s, eight hours back.
    QVERIFY(qAbs(point.value(QStringLiteral("op_time")).toLongLong() - (1700000000 - 28800)) <= 5);
}

void tst_LoginDialog::certificateCheck_data()
{
    // The values are raw JSON: the first row answers with the boolean false, the second with the
    // string "true", quotes included.
    QTest::addColumn<QByteArray>("protection");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("account without protection") << QByteArray("false") << true;
    QTest::newRow("protected, no certificate, install declined") << QByteArray("\"true\"") << false;
}

void tst_LoginDialog::certificateCheck()
{
    QFETCH(QByteArray, protection);
    QFETCH(bool, accepted);
    // Joins the fixture's own server, so the certificate requests are answered in the same place
    // as the login.
    Zentrova::test::FakeCertService certificates(m_fixture.Server());
    certificates.SetSwitchValue(protection);
    Account().checkWay = "{\"needCheck\":true,\"checkWay\":\"CA_CHECK\"}";
    LoginForm form;
    form.Type(Account().name, Account().password);
    if (accepted) {
        form.LoginButton()->click();
        QVERIFY(form.WaitAccepted());
        return;
    }
    // Placed before the click, since the question about installing may come up at any point of the
    // certificate check.
    Zentrova::test::ModalAnswer decline(QStringLiteral("否"));
    form.LoginButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(form.Info().contains(QStringLiteral("数字证书验证失败")), 60000);
    // Shown() lists the texts of the dialogs that came up. Joining them finds the question
    // whichever of them carried it.
    QVERIFY(decline.Shown().join(QLatin1Char('|')).contains(QStringLiteral("无法登录，数字证书不合法，是否安装证书？")));
    QCOMPARE(form.accepted.count(), 0);
    QVERIFY(form.LoginButton()->isEnabled());
    QVERIFY(User()->GetAccessToken().isEmpty());
    QVERIFY(HubnestHelp::Instance()->GetAppSecret().isEmpty());
}

void tst_LoginDialog::failedCheckWayRequestResetsUser()
{
    // This is not JSON, so the attempt ends at the question of which check is needed, after the
    // login itself has been answered.
    Account().checkWay = "no answer of the service";
    LoginForm form;
    form.Type(Account().name, Account().password);
    form.LoginButton()->click();
    // The click locks the button at once, so finding it enabled again marks the end of the
    // attempt.
    QTRY_VERIFY_WITH_TIMEOUT(form.LoginButton()->isEnabled(), kLoginTimeoutMs);
    QCOMPARE(form.accepted.count(), 0);
    QVERIFY(User()->GetAccessToken().isEmpty());
    QCOMPARE(User()->GetStatus(), 0);
    QVERIFY(HubnestHelp::Instance()->GetAppSecret().isEmpty());
    QVERIFY(HubnestHelp::Instance()->GetAppKey().isEmpty());
}

void tst_LoginDialog::refusedLoginShowsServerText()
{
    // The refusal carries markup inside its description, which makes a missing escape visible in
    // the label.
    m_fixture.Login().SetRefusal(QStringLiteral("{\"code\":\"7\",\"error_description\":\"<b>密码错误</b>\"}").toUtf8());
    LoginForm form;
    form.Type(Account().name, QStringLiteral("wrong"));
    form.LoginButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(form.LoginButton()->isEnabled(), kLoginTimeoutMs);
    // The server's words are shown as text, never as markup.
    QVERIFY(form.Info().contains(QStringLiteral("&lt;b&gt;密码错误&lt;/b&gt;")));
    QCOMPARE(form.accepted.count(), 0);
    // A refused login must not leave its name among the saved accounts.
    QCOMPARE(m_fixture.AccountRows(), 0);
}

void tst_LoginDialog::secondShellIsRefusedUntilFirstEnds()
{
    LockHolderProcess firstShell;
    // Another process holds the account's lock, as a shell already logged in would.
    QVERIFY(firstShell.Start(Account().name));
    LoginForm form;
    form.Type(Account().name, Account().password);
    form.LoginButton()->click();
    // The text is there right after the click, without any wait: the lock is tried before a
    // request goes out.
    QVERIFY(form.Info().contains(QStringLiteral("提示：用户%1已经在本地登录，不能重复登录！").arg(Account().name)));
    QVERIFY(form.LoginButton()->isEnabled());
    QCOMPARE(Calls(FakeLoginService::PublicKeyMethod), 0);

    // The holder ends without giving the lock back in an orderly way, and the account still has to
    // become free for the next click.
    firstShell.Crash();
    form.LoginButton()->click();
    QVERIFY(form.WaitAccepted());
}

void tst_LoginDialog::handOverRaisesHolderAndEndsShell()
{
    LockHolderProcess firstShell;
    QVERIFY(firstShell.Start(Account().name));
    // The real login window is used here, because what counts is how its exec() ends when the
    // handed-over account is already in use.
    LoginWidget window(HandOverParam(Account().name, Account().password), false);
    QElapsedTimer timer;
    timer.start();
    // exec() returns only when the window closes itself; nothing in this test closes it.
    QCOMPARE(window.exec(), int(QDialog::Rejected));
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(firstShell.WaitRaised());
    QCOMPARE(Calls(FakeLoginService::PublicKeyMethod), 0);
}

void tst_LoginDialog::handOverWithoutBarEndsShell()
{
    // The text is sealed like a proper hand-over, but name and password run together with nothing
    // to split them at.
    LoginWidget window(SealHandOverText(Account().name + Account().password), false);
    // The decision is already made when the window has been built, before exec() is entered.
    QVERIFY(window.Dialog()->EndsShell());
    QCOMPARE(window.exec(), int(QDialog::Rejected));
    QTest::qWait(100);
    QCOMPARE(Calls(FakeLoginService::PublicKeyMethod), 0);
}

void tst_LoginDialog::handOverLogsIn()
{
    // A saved account marked for automatic login does not race the hand-over.
    QVERIFY(m_fixture.SaveAccount(QStringLiteral("shop-auto"), LoginFixture::Digest(QStringLiteral("x")), true, true,
                                   QDateTime::currentDateTime()));
    LoginForm form(false, HandOverParam(Account().name, Account().password));
    QVERIFY(!form.dialog->EndsShell());
    QVERIFY(form.WaitAccepted());
    // A single login request shows that the account marked for automatic login did not send one of
    // its own.
    QCOMPARE(Calls(FakeLoginService::LoginMethod), 1);
    // The name comes first and is percent-encoded, while the digest follows as plain text.
    QVERIFY(m_fixture.Login().LastLoginText().startsWith(
        "pin=" + Account().name.toUtf8().toPercentEncoding() + "&pwd="
        + LoginFixture::Digest(Account().password).toLatin1() + '&'));
    // A login by hand-over is stored with pass type 2.
    QCOMPARE(m_fixture.AccountColumn(Account().name, QStringLiteral("passtype")).toInt(), 2);
}

void tst_LoginDialog::settingsFaceChangesLoginProxy()
{
    FakeHttpProxy proxy;
    QVERIFY(proxy.Listen());
    const quint16 serverPort = m_fixture.Server().Http().Port();
    // The proxy passes what it receives on to the fixture's server, so a login that goes through
    // it can still succeed.
    proxy.SetUpstreamPort(serverPort);
    // The login address names a host that only the proxy reaches.
    Zentrova::utils::IniSetting networkIni(Zentrova::network::config::NetworkConfig::GetConfigFilePath());
    // Kept so that the end of the test can put the real address back.
    const QVariant loginUrl = networkIni.GetValue(QStringLiteral("login"), QStringLiteral("loginurl"));
    networkIni.SetValue(QStringLiteral("login"), QStringLiteral("loginurl"),
                        QStringLiteral("http://login.zentrova.test:%1/loginurl").arg(serverPort));
    // Drops the settings already read, so the next use reads the changed address from the file.
    Zentrova::network::config::NetworkConfig::DestroyInstance();

    LoginForm form;
    // Face 1 shows the network settings, face 0 the login form.
    form.dialog->OnWidgetChanged(1);
    auto *face = form.dialog->findChild<Zentrova::mainframe::NetworkSettingsDlg *>();
    // The window is never shown in this test, so isVisible() would be false; isVisibleTo() asks
    // whether the face would show along with the dialog.
    QVERIFY(face && face->isVisibleTo(form.dialog));
    auto *types = NamedChild<QComboBox>(face, "proxytype_ComBox");
    // The entry is picked by its stored proxy type, which keeps the test free of the order of the
    // rows.
    types->setCurrentIndex(types->findData(int(QNetworkProxy::HttpProxy)));
    NamedChild<QLineEdit>(face, "address_lineEdit")->setText(QStringLiteral("127.0.0.1"));
    NamedChild<QLineEdit>(face, "port_lineEdit")->setText(QString::number(proxy.Port()));
    NamedChild<QLineEdit>(face, "username_lineEdit")->setText(QStringLiteral("li"));
    QTest::keyClicks(NamedChild<QLineEdit>(face, "password_lineEdit"), QStringLiteral("pw"));
    NamedChild<QPushButton>(face, "m_pOKBtn")->click();
    QCOMPARE(NamedChild<QLabel>(face, "m_infoLabel")->text(), QStringLiteral("更改成功"));

    form.dialog->OnWidgetChanged(0);
    form.Type(Account().name, Account().password);
    form.LoginButton()->click();
    QVERIFY(form.WaitAccepted());
    // The proxy is set for the whole application, not only for the dialog's own requests.
    const QNetworkProxy used = QNetworkProxy::applicationProxy();
    QCOMPARE(used.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(used.port(), proxy.Port());
    QCOMPARE(used.user(), QStringLiteral("li"));
    QCOMPARE(used.password(), QStringLiteral("pw"));
    // The public key and the login went through the proxy to the made-up host.
    QVERIFY(proxy.Requests().size() >= 2);
    for (int i = 0; i < 2; ++i)
        QVERIFY(proxy.Requests().at(i).target.startsWith("http://login.zentrova.test:"));

    // Settings and application proxy outlive the form. Left as they are, they would send the
    // logins of later tests to a proxy that ends with this function.
    zentrova::settings::CAppSettings::Instance().SetNetworkProxyType(QNetworkProxy::NoProxy);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // The address goes back into the file before the instance is dropped, so the next instance
    // reads the old one.
    networkIni.SetValue(QStringLiteral("login"), QStringLiteral("loginurl"), loginUrl);
    Zentrova::network::config::NetworkConfig::DestroyInstance();
}

void tst_LoginDialog::escapeDoesWhatTheFaceCloseButtonDoes()
{
    LoginForm form;
    form.window.show();
    // The two signals keep the cases apart: one asks to end the program, the other only to return
    // to the login face.
    QSignalSpy closeProgram(form.dialog, &LoginDialog::SigClose);
    QSignalSpy backToLogin(form.dialog, &LoginDialog::SigCloseBtnClicked);
    form.dialog->OnWidgetChanged(1);
    QTest::keyClick(form.dialog, Qt::Key_Escape);
    QCOMPARE(backToLogin.count(), 1);
    QCOMPARE(closeProgram.count(), 0);
    form.dialog->OnWidgetChanged(0);
    // The key is sent to the password field and still has to reach the dialog, where it now means
    // closing the program.
    QTest::keyClick(form.Password(), Qt::Key_Escape);
    QCOMPARE(closeProgram.count(), 1);
}

// The network face's buttons take the default while it shows; once the login
// face is back, Enter logs in again.
void tst_LoginDialog::enterLogsInAfterTheNetworkFace()
{
    LoginForm form;
    form.window.show();
    // Outside the login window's scene the card is a window of its own.
    form.dialog->show();
    form.dialog->OnWidgetChanged(1);
    auto *face = form.dialog->findChild<Zentrova::mainframe::NetworkSettingsDlg *>();
    QVERIFY(face);
    auto *types = NamedChild<QComboBox>(face, "proxytype_ComBox");
    // The type is changed and changed back without pressing OK. This works the face's controls but
    // leaves no proxy behind, so the login goes out directly.
    types->setCurrentIndex(types->findData(int(QNetworkProxy::HttpProxy)));
    types->setCurrentIndex(types->findData(int(QNetworkProxy::NoProxy)));
    form.dialog->OnWidgetChanged(0);
    form.Type(Account().name, Account().password);
    // Only the Return key is used, so the login starts only if the login button has become the
    // default again.
    QTest::keyClick(form.Password(), Qt::Key_Return);
    QVERIFY(form.WaitAccepted());
}

// Without the shared current user the form says so instead of waiting for ever.
// The check runs in a copy of this program placed where no Hubnest library lies.
void tst_LoginDialog::withoutHubnestUser()
{
    // The test plays two roles. Where a user exists it starts the copy and judges it by its exit
    // code; in the copy there is none, and the checks at the end run.
    if (User()) {
        QTemporaryDir elsewhere;
        const QString copy = elsewhere.filePath(QStringLiteral("tst_LoginDialog"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess child;
        // Passes the child's output through, so a failure in there can be read in this run's log.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // Programs find the application's libraries relative to their own folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), qEnvironmentVariable("ZV_APP_DIR"));
        child.setProcessEnvironment(environment);
        // The argument names this one function, so the copy runs nothing else of the class.
        child.start(copy, {QStringLiteral("withoutHubnestUser")});
        QVERIFY(child.waitForFinished(60000));
        // Qt Test's exit code counts the failed tests, so 0 means the checks passed in the child.
        QCOMPARE(child.exitCode(), 0);
        return;
    }
    LoginForm form;
    form.Type(QStringLiteral("shop"), QStringLiteral("pw"));
    form.LoginButton()->click();
    // The message is there as soon as the click returns, and the button stays usable for another
    // try.
    QVERIFY(form.Info().contains(QStringLiteral("初始化当前用户实例失败")));
    QVERIFY(form.LoginButton()->isEnabled());
}

// Supplies main() with the QApplication that widgets need, and takes the test name that
// withoutHubnestUser() passes to its child.
QTEST_MAIN(tst_LoginDialog)

#include "tst_LoginDialog.moc"
