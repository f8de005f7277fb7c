/*
 * Checks what reaches the log: secrets in addresses, replies, forms and free text are replaced by
 * ***, and the log folder and its files are open to their owner alone. The table-driven cases call
 * the redaction functions directly, while the cases on held secrets write through ZLOG and read
 * the captured text back. Secrets are remembered through free functions and not in an object of
 * the case, so a new case should bring values of its own.
 */
#include "common/network/http/LogRedaction.h"
#include "common/utils/LogFolder.h"
#include "common/utils/ZLog.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using Zentrova::test::LogCapture;
using namespace Zentrova::network::http;

namespace {

// Answers the permission bits alone, such as 0600, without the file type. A path that cannot be
// examined gives -1, which equals no expected mode.
int ModeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

class tst_LogRedaction : public QObject
{
    Q_OBJECT

private slots:
    void urlsHideTheirSecretQueryItems_data();
    void urlsHideTheirSecretQueryItems();
    void repliesAndFormsHideSecretMembers_data();
    void repliesAndFormsHideSecretMembers();
    void heldSecretsAreMaskedWhereverTheyStand();
    void secretsOfAnAddressAreHeld();
    void logFolderAndFilesAreTheUsersAlone();
    void rolledOverLogFileIsTheUsersAlone();
};

void tst_LogRedaction::urlsHideTheirSecretQueryItems_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("logged");
    // Only the value of t changes; ReturnUrl keeps its percent escapes as they were written.
    QTest::newRow("login-free token") << "http://passport.example/uc/nplogin?t=np-77&ReturnUrl=http%3A%2F%2Fa"
                                      << "http://passport.example/uc/nplogin?t=***&ReturnUrl=http%3A%2F%2Fa";
    QTest::newRow("access token") << "http://h/p?access_token=abc&x=1" << "http://h/p?access_token=***&x=1";
    // A name has to match as a whole: these contain a t but are not t.
    QTest::newRow("names holding a t") << "http://h/p?tt=1&at=2&target=3" << "http://h/p?tt=1&at=2&target=3";
}

void tst_LogRedaction::urlsHideTheirSecretQueryItems()
{
    QFETCH(QString, url);
    QFETCH(QString, logged);
    QCOMPARE(RedactUrlForLog(url), logged);
}

// Replies and forms as logged, byte for byte: only secret members' string
// values change, whatever the nesting, escapes, spacing or encoding around them.
void tst_LogRedaction::repliesAndFormsHideSecretMembers_data()
{
    QTest::addColumn<bool>("isForm");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("logged");
    // The first column picks the function under test: false leads to RedactJsonForLog, true to
    // RedactFormForLog.
    const auto reply = [](const char *name, const QByteArray &text, const QByteArray &logged) {
        QTest::newRow(name) << false << text << logged;
    };
    const auto form = [](const char *name, const QByteArray &text, const QByteArray &logged) {
        QTest::newRow(name) << true << text << logged;
    };
    reply("no secrets", R"({"a":"x&y=z","n":[1,{"b":"c"}]})", R"({"a":"x&y=z","n":[1,{"b":"c"}]})");
    // Names match in any letter case, as Sign shows, and at any depth of objects and lists.
    reply("nested secrets", R"({"r":{"access_token":"abc","l":[{"Sign":"s1","x":"y"}]},"t":"v"})",
          R"({"r":{"access_token":"***","l":[{"Sign":"***","x":"y"}]},"t":"***"})");
    // The value holds an escaped quote, so the mask has to reach past it to the quote after w. The
    // white space around the colon is kept.
    reply("spaces around the colon", "{\"pwd\" :\t\n \"p\\\"w\",\"k\":\"v\"}", "{\"pwd\" :\t\n \"***\",\"k\":\"v\"}");
    // U+3000 and U+00A0 are not white space in JSON itself, but the matching accepts them beside
    // the colon.
    reply("wide spaces count as spaces", "{\"token\"\u3000:\u00a0\"v\"}", "{\"token\"\u3000:\u00a0\"***\"}");
    // The token here is text inside the value of a and not a member, so it stays.
    reply("escaped quote in a value", R"({"a":"say \"token\":\"x\"","b":"\\"})",
          R"({"a":"say \"token\":\"x\"","b":"\\"})");
    // An odd run of backslashes escapes the quote after it, an even run does not. Three follow x,
    // so the string goes on; two follow y, so it ends there and sign is read as a name.
    reply("runs of backslashes", R"({"a":"x\\\"y\\","sign":"s"})", R"({"a":"x\\\"y\\","sign":"***"})");
    // Names are compared as they stand in the text, with their escapes left undecoded.
    reply("escaped name is no secret", R"({"tok\u0065n":"v","secre\"t":"w"})", R"({"tok\u0065n":"v","secre\"t":"w"})");
    // Only string values are masked. The number and the null stay, and an object under a secret
    // name is entered so that its own members are judged.
    reply("values that are no strings", R"({"token":12,"sign":null,"secret":{"password":"p"}})",
          R"({"token":12,"sign":null,"secret":{"password":"***"}})");
    reply("non-ASCII around", "{\"名\":\"值😀\",\"app_secret\":\"密钥\",\"x\":\"é\"}",
          "{\"名\":\"值😀\",\"app_secret\":\"***\",\"x\":\"é\"}");
    // \xc5\xbf is U+017F, which folds to s, and \xe2\x84\xaa is U+212A, which folds to k. Names
    // are thus matched by Unicode case folding, yet written back unchanged.
    reply("case-folded letters", "{\"\xc5\xbf" "ecret\":\"v\",\"aes_\xe2\x84\xaa" "ey\":\"w\",\"T\":\"u\"}",
          "{\"\xc5\xbf" "ecret\":\"***\",\"aes_\xe2\x84\xaa" "ey\":\"***\",\"T\":\"***\"}");
    // key by itself stays readable, while the longer names ending in it are masked.
    reply("key spellings", R"({"aeskey":"1","login_key":"2","loginkey":"3","image_data":"4","ware_image":"5","key":"6"})",
          R"({"aeskey":"***","login_key":"***","loginkey":"***","image_data":"***","ware_image":"***","key":"6"})");
    // A text cut off inside a secret is masked to its end, and no closing quote is added.
    reply("unfinished secret", R"({"a":1,"token":"abc)", R"({"a":1,"token":"***)");
    reply("unfinished name", R"({"token":"a","b)", R"({"token":"***","b)");
    reply("invalid UTF-8 left alone", "{\"a\":\"\xff\xc3\"}", "{\"a\":\"\xff\xc3\"}");
    // Masking takes the text through decoding and encoding, so the bad byte \xff comes back as
    // U+FFFD, the bytes EF BF BD. Without a secret, as in the row above, the bytes are returned
    // untouched.
    reply("invalid UTF-8 with a secret", "{\"a\":\"\xff\",\"sign\":\"\xfe\"}", "{\"a\":\"\xef\xbf\xbd\",\"sign\":\"***\"}");
    reply("byte order mark dropped with a mask", "\xef\xbb\xbf{\"sign\":\"s\"}", "{\"sign\":\"***\"}");
    reply("byte order mark kept", "\xef\xbb\xbf{\"a\":\"s\"}", "\xef\xbb\xbf{\"a\":\"s\"}");
    // One newline at the end of a name is tolerated, as by the $ of a regular expression; with two
    // the name no longer matches.
    reply("a t ending its line", "{\"t\n\":\"v\",\"t\n\n\":\"w\"}", "{\"t\n\":\"***\",\"t\n\n\":\"w\"}");
    reply("mask already there", R"({"token":"***"})", R"({"token":"***"})");
    form("plain form", "a=1&b=%26&c", "a=1&b=%26&c");
    // Field names are decoded for the comparison only: %74oken counts as token but keeps its
    // spelling in the output.
    form("secret fields", "app_key=k&sign=ABC&access_token=t%3D&T=1&%74oken=x",
         "app_key=k&sign=***&access_token=***&T=***&%74oken=***");
    // The value is decoded, masked as JSON and encoded again, which is why the stars appear as
    // %2A.
    form("parameter JSON", "method=m&param_json=%7B%22id%22%3A1%2C%22secret%22%3A%22s%22%7D",
         "method=m&param_json=%7B%22id%22%3A1%2C%22secret%22%3A%22%2A%2A%2A%22%7D");
    // This value is not a JSON object, so there are no members to judge one by one and the whole
    // of it is masked.
    form("encrypted parameter JSON", "param_json=QUJD&x=1", "param_json=***&x=1");
    // A plus is read as a space and written back as %20, whereas %2B is a real plus and part of
    // the secret.
    form("plus as space", "param_json=+%7B%22pwd%22%3A+%22a%2Bb%22%7D", "param_json=%20%7B%22pwd%22%3A%20%22%2A%2A%2A%22%7D");
    // A field with no name before it is treated as JSON on its own.
    form("JSON without a name", R"({"sign":"s"}&{"a":"b"})", R"({"sign":"***"}&{"a":"b"})");
}

void tst_LogRedaction::repliesAndFormsHideSecretMembers()
{
    QFETCH(bool, isForm);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, logged);
    QCOMPARE(isForm ? RedactFormForLog(text) : RedactJsonForLog(text), logged);
}

// A secret the process holds is masked in any line, plain or percent-encoded,
// even where no key names it; values too short to be secrets are left alone.
void tst_LogRedaction::heldSecretsAreMaskedWhereverTheyStand()
{
    LogCapture log;
    QVERIFY(log.IsValid());
    RememberSecretForLog(QStringLiteral("held-secret/77"));
    RememberSecretForLog(QStringLiteral("abc"));
    // Holds the secret twice, once with its slash as %2F and once plain; each has to become ***.
    ZLOG_INFO("main", QStringLiteral("page http://h/x?a=held-secret%2F77 said held-secret/77 to abc"));
    ZLOG_ERROR("plugin", QStringLiteral("[held-secret/77]"));
    const QByteArray text = log.Text();
    // Looks for the part both spellings share, so a half-masked secret would be found as well.
    QVERIFY(!text.contains("held-secret"));
    QVERIFY(text.contains("page http://h/x?a=*** said *** to abc"));
    QVERIFY(text.contains("[***]"));
}

void tst_LogRedaction::secretsOfAnAddressAreHeld()
{
    LogCapture log;
    // The value is decoded before it is remembered: np%26login-5 is held as np&login-5, the form
    // logged below. ReturnUrl is no secret, so its address stays readable.
    RememberUrlSecretsForLog(QStringLiteral("http://h/uc/nplogin?t=np%26login-5&ReturnUrl=http%3A%2F%2Fpage%2F1"));
    ZLOG_INFO("main", QStringLiteral("token np&login-5 for http://page/1"));
    const QByteArray text = log.Text();
    QVERIFY(!text.contains("np&login-5"));
    QVERIFY(text.contains("token *** for http://page/1"));
}

void tst_LogRedaction::logFolderAndFilesAreTheUsersAlone()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("log"));
    QVERIFY(QDir().mkpath(folder));
    // The folder starts as 0705 and the old file as 0604, both readable by others, so the strict
    // modes found at the end must come from Configure.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther));
    QFile old(folder + QStringLiteral("/old.log"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QFile conf(dir.filePath(QStringLiteral("log.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // The variable in the File line has to resolve to the folder given to Configure; main.log
    // appearing there shows that it did.
    conf.write("log4j.rootLogger=DEBUG, file\n"
               "log4j.appender.file=org.apache.log4j.RollingFileAppender\n"
               "log4j.appender.file.File=${ZENTROVA_LOG_DIR}/main.log\n"
               "log4j.appender.file.layout=org.apache.log4j.PatternLayout\n"
               "log4j.appender.file.layout.ConversionPattern=%m%n\n");
    conf.close();

    QVERIFY(Zentrova::utils::LogFolder::Configure(folder, conf.fileName()));
    ZLOG_INFO("main", QStringLiteral("written"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/main.log")));
    QCOMPARE(ModeOf(folder), 0700);
    QCOMPARE(ModeOf(folder + QStringLiteral("/main.log")), 0600);
    // Nothing was logged to old.log, so files already in the folder are tightened too, not just
    // the one the logger opens.
    QCOMPARE(ModeOf(old.fileName()), 0600);
}

// The file a roll-over opens while the program runs, under the mask a
// desktop session starts programs with.
void tst_LogRedaction::rolledOverLogFileIsTheUsersAlone()
{
    ::umask(022);
    QTemporaryDir dir;
    // Unlike in the case before, the folder is not made here, so the logging setup has to create
    // it.
    const QString folder = dir.filePath(QStringLiteral("log"));
    QFile conf(dir.filePath(QStringLiteral("log.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("log4j.rootLogger=DEBUG, file\n"
               "log4j.appender.file=org.apache.log4j.RollingFileAppender\n"
               "log4j.appender.file.File=${ZENTROVA_LOG_DIR}/main.log\n"
               "log4j.appender.file.MaxFileSize=1KB\n"
               "log4j.appender.file.MaxBackupIndex=2\n"
               "log4j.appender.file.layout=org.apache.log4j.PatternLayout\n"
               "log4j.appender.file.layout.ConversionPattern=%m%n\n");
    conf.close();

    QVERIFY(Zentrova::utils::LogFolder::Configure(folder, conf.fileName()));
    const QString line(100, QLatin1Char('x'));
    // A line takes 101 bytes with its newline, so about eleven of them fill 1 KB (11 x 101 =
    // 1111). The bound of 30 ends the loop if no roll-over happens.
    for (int i = 0; i < 30 && !QFile::exists(folder + QStringLiteral("/main.log.1")); ++i)
        ZLOG_INFO("main", line);
    // Goes into the file opened by the roll-over, so the modes below are those of a new main.log
    // and of the renamed one.
    ZLOG_INFO("main", QStringLiteral("after the roll-over"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/main.log.1")));
    // Under a mask of 022 a file created with the usual 0666 would end up as 0644, so 0600 has to
    // be brought about by the logging setup.
    QCOMPARE(ModeOf(folder + QStringLiteral("/main.log")), 0600);
    QCOMPARE(ModeOf(folder + QStringLiteral("/main.log.1")), 0600);
}

QTEST_GUILESS_MAIN(tst_LogRedaction)
#include "tst_LogRedaction.moc"
