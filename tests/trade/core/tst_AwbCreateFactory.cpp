/*
 * Writes template scripts to disk, lets an AwbCreateFactory load one by template name, and
 * compares the numbers and checks it answers. Scripts run in separate host processes: a factory
 * holds a host while it lives, and when it ends the host is either parked in ScriptHostPool for
 * the next factory or ended too. That is why several cases keep the factory in an inner block and
 * look at the pool, the log or the measured cost after it. The pool is static and outlives a case,
 * so init() empties it and builds new template folders first. The script, the time limit and any
 * log capture must be in place before the factory is constructed, because construction already
 * runs the script's top level.
 */
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/core/ScriptHostPool.h"
#include "support/CpuClock.h"
#include "support/AwbTemplateEnv.h"
#include "support/LogCapture.h"
#include "support/ProcessMemory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::LogCapture;
using Zentrova::trade::AwbCreateFactory;
using Zentrova::trade::ScriptHostPool;

namespace {

// Put in front of scripts whose check must answer a real boolean. In the host-reuse cases an odd
// answer from CheckValidity would by itself cost the host its place in the pool and hide what the
// row is about.
const QByteArray kValidAll = "function CheckValidity(n) { return true; }\n";

} // namespace

class tst_AwbCreateFactory : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and again before every data row, so no row sees
    // the folders, time limit or parked hosts of the row before.
    void init();
    void demoScriptNumbersAndChecks();
    void companyNameFindsItsTemplateFolder_data();
    void companyNameFindsItsTemplateFolder();
    void emptyNameHasNoScript();
    void templateNameMustBeOnePlainFolder_data();
    void templateNameMustBeOnePlainFolder();
    void oldScriptFileAloneIsNoScript();
    void appendingOneByteChangesEveryByte();
    void zeroByteEndsTheScript();
    void scriptSizeIsBounded_data();
    void scriptSizeIsBounded();
    void createAwbFailures_data();
    void createAwbFailures();
    void runawayCallFailsAndTheNextCallWorks_data();
    void runawayCallFailsAndTheNextCallWorks();
    void hostileScriptFailsCleanly_data();
    void hostileScriptFailsCleanly();
    void runawayTopLevelIsNotRunAgain();
    void timeLimitComesFromTheConfigFolder_data();
    void timeLimitComesFromTheConfigFolder();
    void configuredTimeLimitEndsTheLoopSooner();
    void hostObjectsAreAbsent();
    void missingUserFolderIsSeededFirst();
    void scriptKeepsItsStateAcrossCalls();
    void batchRunsOnlyTheCallsAsked_data();
    void batchRunsOnlyTheCallsAsked();
    void callsCountAsOneAtATime();
    void nextFactoryReusesTheHostWithACleanEngine();
    void hostOfAFinishedBatchIsKept();
    void spoiledHostIsNotReused_data();
    void spoiledHostIsNotReused();
    void idleHostsEnd_data();
    void idleHostsEnd();

private:
    // Owned here and replaced by init(). The static WriteScript and WriteTimeLimit calls in the
    // cases rely on it being alive.
    QScopedPointer<AwbTemplateEnv> m_env;
};

void tst_AwbCreateFactory::init()
{
    // Hosts an earlier case left waiting would be taken here.
    ScriptHostPool::Clear();
    // idleHostsEnd shortens this process-wide setting to 200 ms. Without the reset, cases that run
    // later could find a host gone that they expect to be still parked.
    ScriptHostPool::SetIdleMs(ScriptHostPool::DefaultIdleMs);
    // The old environment is destroyed before the new one is built. A single reset(new ...) would
    // construct the new one first and run the old destructor after it.
    m_env.reset();
    m_env.reset(new AwbTemplateEnv);
    // A failed check in init() makes QtTest skip the test function, so no case runs without its
    // folders.
    QVERIFY(m_env->IsValid());
}

void tst_AwbCreateFactory::demoScriptNumbersAndChecks()
{
    QVERIFY(
        AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("演示快递"), AwbTemplateEnv::DemoScript));
    AwbCreateFactory factory(QStringLiteral("演示快递"));
    // The zero padding has to survive the step: 000100 becomes 000101, not 101.
    QCOMPARE(factory.CreateAwb(QStringLiteral("DEMO000100")), QStringLiteral("DEMO000101"));
    QVERIFY(factory.CheckValidity(QStringLiteral("DEMO000100")));
    // One digit short, five after the prefix instead of six, is enough for the demo script to
    // refuse the number.
    QVERIFY(!factory.CheckValidity(QStringLiteral("DEMO00010")));
    // The number is a value, never script text.
    QVERIFY(!factory.CheckValidity(QStringLiteral("'); throw 1; ('")));
}

void tst_AwbCreateFactory::companyNameFindsItsTemplateFolder_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("next");
    QTest::newRow("folder's name") << QStringLiteral("演示快递") << QStringLiteral("DEMO000101");
    QTest::newRow("its prefix") << QStringLiteral("演示") << QStringLiteral("DEMO000101");
    // QString equality treats null and empty alike, so an expected QString() means only that no
    // number was answered, whichever of the two the factory returns.
    QTest::newRow("other company") << QStringLiteral("速达") << QString();
    // Used as a file name pattern, this would match the demo folder. It must be taken literally
    // and so match nothing.
    QTest::newRow("wildcard") << QStringLiteral("演*") << QString();
}

// Checks before a run find a company's folder by its name's prefix; the
// run's numbers must come from the same folder.
void tst_AwbCreateFactory::companyNameFindsItsTemplateFolder()
{
    QFETCH(QString, company);
    QFETCH(QString, next);
    QVERIFY(
        AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("演示快递"), AwbTemplateEnv::DemoScript));
    // A second folder, without a script, makes the lookup choose. With the demo folder alone, a
    // lookup that takes whatever folder it finds would pass the first two rows as well.
    QVERIFY(QDir().mkpath(m_env->UserTemplatesDir() + QStringLiteral("圆通速递")));
    AwbCreateFactory factory(company);
    QCOMPARE(factory.CreateAwb(QStringLiteral("DEMO000100")), next);
}

void tst_AwbCreateFactory::emptyNameHasNoScript()
{
    // Declared before the factory so that lines logged during construction are captured too.
    LogCapture log;
    AwbCreateFactory factory{QString()};
    QVERIFY(!factory.CheckValidity(QStringLiteral("DEMO000100")));
    QCOMPARE(factory.CreateAwb(QStringLiteral("DEMO000100")), QString());
    // A missing script is reported by both entry points under their own texts, so a caller who
    // gets false or an empty number can find the reason in the log.
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("运单号检测函数调用错误")));
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("中运单号生成函数运行错误")));
}

void tst_AwbCreateFactory::templateNameMustBeOnePlainFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << QStringLiteral("../x");
    QTest::newRow("nested") << QStringLiteral("a/x");
    QTest::newRow("dot-dot") << QStringLiteral("..");
}

// A script outside the user's templates would run if the name were joined as it stands.
void tst_AwbCreateFactory::templateNameMustBeOnePlainFolder()
{
    QFETCH(QString, name);
    const QString userDir = m_env->UserTemplatesDir();
    // Creates the folder "a" as well as its script, so that the name "a/x" leads through an
    // existing directory.
    QVERIFY(AwbTemplateEnv::WriteScript(userDir, QStringLiteral("a"), AwbTemplateEnv::DemoScript));
    // The directory string ends in a slash, so this lands exactly where "../x" joined to it would
    // point. The script has to exist there: a missing file also gives no number, and the row would
    // then prove nothing.
    QVERIFY(
        AwbTemplateEnv::WriteScript(userDir + QStringLiteral("../"), QStringLiteral("x"), AwbTemplateEnv::DemoScript));
    QVERIFY(
        AwbTemplateEnv::WriteScript(userDir + QStringLiteral("a/"), QStringLiteral("x"), AwbTemplateEnv::DemoScript));
    AwbCreateFactory factory(name);
    QCOMPARE(factory.CreateAwb(QStringLiteral("DEMO000100")), QString());
}

void tst_AwbCreateFactory::oldScriptFileAloneIsNoScript()
{
    const QString folder = m_env->UserTemplatesDir() + QStringLiteral("old");
    QVERIFY(QDir().mkpath(folder));
    // Written by hand because the name matters: the factory reads AwbEngine without an extension,
    // and a folder holding only AwbEngine.js counts as having no script.
    QFile js(folder + QStringLiteral("/AwbEngine.js"));
    QVERIFY(js.open(QIODevice::WriteOnly));
    js.write(AwbTemplateEnv::DemoScript);
    // Closing flushes the buffered bytes, so the factory meets a complete file and not an empty
    // one.
    js.close();
    AwbCreateFactory factory(QStringLiteral("old"));
    QCOMPARE(factory.CreateAwb(QStringLiteral("DEMO000100")), QString());
}

void tst_AwbCreateFactory::appendingOneByteChangesEveryByte()
{
    const QByteArray scrambled = AwbCreateFactory::Scramble(AwbTemplateEnv::DemoScript);
    // Scramble undoes itself when the length is unchanged. With one byte appended the same call no
    // longer gives back the script, which shows that the transformation of each byte depends on
    // the total length and not just on the byte's position.
    const QByteArray longer = AwbCreateFactory::Scramble(scrambled + 'x');
    QCOMPARE(AwbCreateFactory::Scramble(scrambled), AwbTemplateEnv::DemoScript);
    // Runs over the original length only, as DemoScript has no byte to compare with the appended
    // one.
    for (int i = 0; i < scrambled.size(); ++i)
        QVERIFY(longer.at(i) != AwbTemplateEnv::DemoScript.at(i));
}

void tst_AwbCreateFactory::zeroByteEndsTheScript()
{
    QByteArray script = AwbTemplateEnv::DemoScript;
    // A later function declaration of the same name wins in JavaScript, so if the text after the
    // zero byte were run, the answer would be AFTER. DEMO000101 shows that it was cut off. The
    // append overload for a single char is what stores the zero byte; a string literal would end
    // at it.
    script.append('\0').append("function CreateAwb(n) { return 'AFTER'; }");
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("z"), script));
    AwbCreateFactory factory(QStringLiteral("z"));
    QCOMPARE(factory.CreateAwb(QStringLiteral("DEMO000100")), QStringLiteral("DEMO000101"));
}

void tst_AwbCreateFactory::scriptSizeIsBounded_data()
{
    QTest::addColumn<char>("filler");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("loads");
    // Held as qint64 because a value streamed into a row must have exactly the type of its column;
    // bound + 1 keeps that type.
    const qint64 bound = AwbCreateFactory::MaxScriptBytes;
    QTest::newRow("ASCII at the bound") << 'x' << bound << true;
    // A lone 0xE4 starts a UTF-8 sequence that never completes, so decoding changes how much room
    // the text takes. A bound applied to the decoded or re-encoded text could give another result
    // than one applied to the bytes.
    QTest::newRow("non-ASCII at the bound") << '\xe4' << bound << true;
    QTest::newRow("non-ASCII past the bound") << '\xe4' << bound + 1 << false;
}

// The bound counts the file's bytes, whatever they encode: a byte past it
// is refused before the file is read, with a line in the log.
void tst_AwbCreateFactory::scriptSizeIsBounded()
{
    QFETCH(char, filler);
    QFETCH(qint64, size);
    QFETCH(bool, loads);
    QByteArray script = AwbTemplateEnv::DemoScript + "/* */";
    script.insert(script.size() - 3, QByteArray(int(size - script.size()), filler));
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("big"), script));
    LogCapture log;
    AwbCreateFactory factory(QStringLiteral("big"));
    QCOMPARE(factory.CreateAwb(QStringLiteral("DEMO000100")), loads ? QStringLiteral("DEMO000101") : QString());
    // Checked both ways: a refused file must leave the line, and a file at the bound must not.
    QCOMPARE(log.Has("ERROR", "trade", QStringLiteral("未载入")), !loads);
}

void tst_AwbCreateFactory::createAwbFailures_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("logged");
    QTest::newRow("throws") << QByteArray("throw new Error('x');") << QStringLiteral("运单号生成函数调用错误");
    QTest::newRow("null") << QByteArray("return null;") << QStringLiteral("下一运单号为空");
    // A number is not converted to "5"; anything but a string fails, and with a different text
    // than null does.
    QTest::newRow("number") << QByteArray("return 5;") << QStringLiteral("中运单号生成函数运行错误");
}

void tst_AwbCreateFactory::createAwbFailures()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, logged);
    // The check answers 'yes', which is truthy in JavaScript but not a boolean. The last line of
    // the case expects false, so truthiness is not enough to pass a number.
    const QByteArray script = "function CreateAwb(n) { " + body + " }\nfunction CheckValidity(n) { return 'yes'; }";
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("f"), script));
    LogCapture log;
    AwbCreateFactory factory(QStringLiteral("f"));
    QCOMPARE(factory.CreateAwb(QStringLiteral("A1")), QString());
    QVERIFY(log.Has("ERROR", "trade", logged));
    QVERIFY(!factory.CheckValidity(QStringLiteral("A1")));
}

void tst_AwbCreateFactory::runawayCallFailsAndTheNextCallWorks_data()
{
    QTest::addColumn<QByteArray>("runaway");
    QTest::newRow("endless loop") << QByteArray("for (;;) {}");
    QTest::newRow("memory") << QByteArray("return 'x'.repeat(1 << 30);");
}

void tst_AwbCreateFactory::runawayCallFailsAndTheNextCallWorks()
{
    QFETCH(QByteArray, runaway);
    // Only the input 'bad' misbehaves, so the same loaded script can show both the failure and the
    // recovery.
    const QByteArray script = "function CreateAwb(n) { if (n == 'bad') { " + runaway + " } return n + '1'; }";
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("bad"), script));
    AwbCreateFactory factory(QStringLiteral("bad"));
    // The limit counts the host's CPU time, which a busy machine does not stretch.
    const Zentrova::test::CpuClock clock(Zentrova::test::CpuClock::WithEndedChildren);
    QCOMPARE(factory.CreateAwb(QStringLiteral("bad")), QString());
    QVERIFY2(clock.elapsedMs() < 2500, qPrintable(QString::number(clock.elapsedMs())));
    // Asked of the same factory: a failure costs the one call, not the rest of the batch.
    QCOMPARE(factory.CreateAwb(QStringLiteral("A")), QStringLiteral("A1"));
}

void tst_AwbCreateFactory::hostileScriptFailsCleanly_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("logged");
    const QString timedOut = QStringLiteral("运行超过1000毫秒");
    // A host that dies of its memory bound may outlast the time limit first on
    // a slow machine (a sanitized build's report takes long): both end it cleanly.
    const QString ended = QStringLiteral("进程意外结束|") + timedOut;
    const QString callError = QStringLiteral("运单号生成函数调用错误");
    const QString parseError = QStringLiteral("解析错误");
    QTest::newRow("repeat 2^30") << QByteArray("function CreateAwb(n) { return 'x'.repeat(1 << 30); }") << ended;
    QTest::newRow("repeat 2^29") << QByteArray("function CreateAwb(n) { return 'x'.repeat(1 << 29); }") << ended;
    // 1.5 GiB, with fill() writing to every byte so that the memory is really used and not merely
    // reserved. Unlike the repeat rows, this is expected to surface as an error inside the script
    // and not as the end of the process.
    QTest::newRow("Uint8Array fill") << QByteArray(
        "function CreateAwb(n) { return '' + new Uint8Array(1.5 * 1024 * 1024 * 1024).fill(7).length; }")
                                     << callError;
    // Starting from the two characters of "A1", thirty doublings would reach 2^31 characters, so
    // the loop hits a memory or length bound long before it could be called endless.
    QTest::newRow("doubling string") << QByteArray("function CreateAwb(n) { var s = n; for (;;) s += s; }")
                                     << callError;
    QTest::newRow("endless loop") << QByteArray("function CreateAwb(n) { for (;;) {} }") << timedOut;
    QTest::newRow("deep recursion") << QByteArray("function CreateAwb(n) { return CreateAwb(n + 'x'); }") << callError;
    // 39 letters a followed by b cannot match, but a naive matcher may try about 2^38 ways to
    // split them. The row expects the test to come back false, so that the script returns null and
    // the null message is logged.
    QTest::newRow("backtracking") << QByteArray("function CreateAwb(n) { return /^(a+)+$/.test("
                                                "Array(40).join('a') + 'b') ? n : null; }")
                                  << QStringLiteral("下一运单号为空");
    // Here the loop sits in a callback made from the built-in sort, so the time limit must reach
    // script code entered from native code too.
    QTest::newRow("sort comparator") << QByteArray(
        "function CreateAwb(n) { [3, 2, 1].sort(function () { for (;;) {} }); }")
                                     << timedOut;
    QTest::newRow("throw") << QByteArray("function CreateAwb(n) { throw new Error('x'); }") << callError;
    // 1 << 20 is 1,048,576 characters, sixteen times the 65,536 bytes an answer may have. Making
    // the string is harmless; handing it over is what fails.
    QTest::newRow("huge answer") << QByteArray("function CreateAwb(n) { return 'x'.repeat(1 << 20); }")
                                 << QStringLiteral("回答超过65536字节");
    // The same excess outside any function happens while the script loads, so it is logged as a
    // parse error and not as a call error.
    QTest::newRow("top-level repeat") << QByteArray("var s = 'x'.repeat(1 << 30);\nfunction CreateAwb(n) { return n; }")
                                      << parseError;
    QTest::newRow("top-level loop") << QByteArray("for (;;) {}\nfunction CreateAwb(n) { return n; }") << timedOut;
}

// Scripts come with downloaded templates and imported packages: whatever
// they do ends in a clean failure of their template, in bounded time and
// memory, and the next template numbers as before.
void tst_AwbCreateFactory::hostileScriptFailsCleanly()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, logged);
    // The expected timeout text names 1000 milliseconds, so this value and that text must change
    // together.
    QVERIFY(AwbTemplateEnv::WriteTimeLimit("1000"));
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("hostile"), script));
    QVERIFY(
        AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("演示快递"), AwbTemplateEnv::DemoScript));
    LogCapture log;
    // Baseline for the memory check. The peak is reset right after it, as a high-water mark left
    // by earlier rows would otherwise be charged to this one.
    const qint64 start = Zentrova::test::ResidentBytes();
    QVERIFY(start > 0 && Zentrova::test::ResetPeakResident());
    // CPU rather than the wall: a busy machine stretches the host's start
    // past any bound on the wall, not the work of the script and its end.
    Zentrova::test::CpuClock clock(Zentrova::test::CpuClock::WithEndedChildren);
    {
        // The inner block ends the factory before the clock is read, so the cost of shutting down
        // its host falls within the measurement.
        AwbCreateFactory factory(QStringLiteral("hostile"));
        QCOMPARE(factory.CreateAwb(QStringLiteral("A1")), QString());
    }
    QVERIFY2(clock.elapsedMs() < 2000, qPrintable(QStringLiteral("%1 ms of CPU time").arg(clock.elapsedMs())));
    // 128 MiB is a quarter of even the smallest repeat row's 2^29 characters, so an oversized
    // result that reached this process would show up here.
    const qint64 growth = Zentrova::test::PeakResidentBytes() - start;
    QVERIFY2(growth < (qint64(128) << 20), qPrintable(QString::number(growth)));
    // A row may list several acceptable log texts separated by a bar, and one of them is enough.
    // On failure the whole captured log is printed.
    const QStringList accepted = logged.split(QLatin1Char('|'));
    QVERIFY2(std::any_of(accepted.begin(), accepted.end(),
                         [&log](const QString &text) { return log.Has("ERROR", "trade", text); }),
             log.Text().constData());
    // Created after the hostile factory is gone, so whatever became of that host must not reach
    // the next template.
    AwbCreateFactory demo(QStringLiteral("演示快递"));
    QCOMPARE(demo.CreateAwb(QStringLiteral("DEMO000100")), QStringLiteral("DEMO000101"));
    QVERIFY(demo.CheckValidity(QStringLiteral("DEMO000101")));
}

// It would run away again at every call of a batch.
void tst_AwbCreateFactory::runawayTopLevelIsNotRunAgain()
{
    QVERIFY(AwbTemplateEnv::WriteTimeLimit("300"));
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("loop"),
                                        "for (;;) {}\nfunction CreateAwb(n) { return n; }"));
    AwbCreateFactory factory(QStringLiteral("loop"));
    // Started after construction, because that is where the top-level loop runs once and uses up
    // its 300 ms.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 5; ++i)
        QCOMPARE(factory.CreateAwb(QStringLiteral("A")), QString());
    // One more run of the loop would take the full limit by itself. A total under 300 ms for five
    // calls therefore rules out even a single repeat.
    QVERIFY2(timer.elapsed() < 300, qPrintable(QString::number(timer.elapsed())));
}

void tst_AwbCreateFactory::timeLimitComesFromTheConfigFolder_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("limit");
    // Spaces around the number are tolerated.
    QTest::newRow("set") << QByteArray(" 500 ") << 500;
    QTest::newRow("empty") << QByteArray() << int(AwbCreateFactory::DefaultTimeLimitMs);
    QTest::newRow("zero") << QByteArray("0") << int(AwbCreateFactory::DefaultTimeLimitMs);
    QTest::newRow("negative") << QByteArray("-5") << int(AwbCreateFactory::DefaultTimeLimitMs);
    // Trailing text voids the whole value; it is not read as 2 milliseconds.
    QTest::newRow("no number") << QByteArray("2s") << int(AwbCreateFactory::DefaultTimeLimitMs);
}

void tst_AwbCreateFactory::timeLimitComesFromTheConfigFolder()
{
    QFETCH(QByteArray, value);
    QFETCH(int, limit);
    // Without a configured value the default applies. Reading it here also ensures that the second
    // read below looks at the file again and does not return a remembered limit.
    QCOMPARE(AwbCreateFactory::ConfiguredTimeLimitMs(), int(AwbCreateFactory::DefaultTimeLimitMs));
    QVERIFY(AwbTemplateEnv::WriteTimeLimit(value));
    QCOMPARE(AwbCreateFactory::ConfiguredTimeLimitMs(), limit);
}

void tst_AwbCreateFactory::configuredTimeLimitEndsTheLoopSooner()
{
    QVERIFY(AwbTemplateEnv::WriteTimeLimit("200"));
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("loop"),
                                        "function CreateAwb(n) { for (;;) {} }"));
    AwbCreateFactory factory(QStringLiteral("loop"));
    const Zentrova::test::CpuClock clock(Zentrova::test::CpuClock::WithEndedChildren);
    QCOMPARE(factory.CreateAwb(QStringLiteral("A")), QString());
    // Compared with the default and not with 200, which leaves room for the cost of starting and
    // ending the host.
    QVERIFY2(clock.elapsedMs() < AwbCreateFactory::DefaultTimeLimitMs, qPrintable(QString::number(clock.elapsedMs())));
}

void tst_AwbCreateFactory::hostObjectsAreAbsent()
{
    // typeof on an undeclared name gives "undefined" instead of throwing, so the three results
    // join into one string and any object that does exist would change it.
    const QByteArray script = "function CreateAwb(n) { return typeof print + typeof console + typeof Qt; }";
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("host"), script));
    AwbCreateFactory factory(QStringLiteral("host"));
    QCOMPARE(factory.CreateAwb(QStringLiteral("A")), QStringLiteral("undefinedundefinedundefined"));
}

void tst_AwbCreateFactory::missingUserFolderIsSeededFirst()
{
    // The case depends on the environment leaving this folder out; an existing one would not be
    // seeded.
    QVERIFY(!QDir(m_env->UserTemplatesDir()).exists());
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->SystemTemplatesDir(), QStringLiteral("演示快递"),
                                        AwbTemplateEnv::DemoScript));
    AwbCreateFactory factory(QStringLiteral("演示快递"));
    // The last two digits carry over, 199 to 200, and the number can only come from the script
    // placed in the system folder.
    QCOMPARE(factory.CreateAwb(QStringLiteral("DEMO000199")), QStringLiteral("DEMO000200"));
    // The script must now exist as a copy among the user's templates, not merely have been read
    // from the system folder.
    QVERIFY(QFile::exists(m_env->UserTemplatesDir() + QStringLiteral("演示快递/AwbEngine")));
}

void tst_AwbCreateFactory::scriptKeepsItsStateAcrossCalls()
{
    const QByteArray script = "var count = 0; function CreateAwb(n) { count++; return n + count; }";
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("count"), script));
    AwbCreateFactory first(QStringLiteral("count"));
    QCOMPARE(first.CreateAwb(QStringLiteral("A")), QStringLiteral("A1"));
    QCOMPARE(first.CreateAwb(QStringLiteral("A")), QStringLiteral("A2"));
    // The first factory is still alive and keeps its own count at 2. The second starts again at 1,
    // so two factories on the same template share no script state.
    AwbCreateFactory second(QStringLiteral("count"));
    QCOMPARE(second.CreateAwb(QStringLiteral("A")), QStringLiteral("A1"));
}

void tst_AwbCreateFactory::batchRunsOnlyTheCallsAsked_data()
{
    QTest::addColumn<QByteArray>("atN9");
    QTest::newRow("fine") << QByteArray("");
    QTest::newRow("runs away") << QByteArray("for (;;) {}");
    QTest::newRow("exhausts memory") << QByteArray("return 'x'.repeat(1 << 30);");
    QTest::newRow("throws") << QByteArray("throw new Error('x');");
}

// Nothing runs ahead of the asking: what the script would do with a number
// nobody asks to follow never happens, so the batch, a number off its chain
// and a return to it answer without a failure and leave a host fit for the
// next factory.
void tst_AwbCreateFactory::batchRunsOnlyTheCallsAsked()
{
    QFETCH(QByteArray, atN9);
    QVERIFY(AwbTemplateEnv::WriteTimeLimit("300"));
    // Only the input N9 triggers the row's body. Numbers divisible by three fail the check, so the
    // checks along the chain alternate and a stale or shifted answer would be noticed.
    const QByteArray script = "function CreateAwb(n) { if (n == 'N9') { " + atN9
                              + " } return 'N' + (Number(n.substring(1)) + 1); }\n"
                                "function CheckValidity(n) { return Number(n.substring(1)) % 3 != 0; }";
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("chain"), script));
    LogCapture log;
    {
        AwbCreateFactory factory(QStringLiteral("chain"));
        QString number = QStringLiteral("N1");
        for (int i = 2; i <= 9; ++i) {
            // The last input is N8, which answers N9. N9 is received and checked but never passed
            // to CreateAwb, so a failure could come only from a call made ahead of being asked.
            number = factory.CreateAwb(number);
            QCOMPARE(number, QStringLiteral("N%1").arg(i));
            QCOMPARE(factory.CheckValidity(number), i % 3 != 0);
        }
        // Leaves the chain: N20 gives N21, and 21 is divisible by three, so the check must refuse
        // it.
        QCOMPARE(factory.CreateAwb(QStringLiteral("N20")), QStringLiteral("N21"));
        QVERIFY(!factory.CheckValidity(QStringLiteral("N21")));
        QCOMPARE(factory.CreateAwb(QStringLiteral("N4")), QStringLiteral("N5"));
        QCOMPARE(factory.CreateAwb(QStringLiteral("N5")), QStringLiteral("N6"));
    }
    QVERIFY2(!log.Has("ERROR", "trade", QStringLiteral("JS文件")), log.Text().constData());
    // One parked host shows that this batch did not spoil it, whatever the row would have done at
    // N9.
    QCOMPARE(ScriptHostPool::IdleProcessIds().size(), 1);
}

// Each function counts its own calls: CreateAwb answers its count,
// CheckValidity whether the number it is given is its count. A batch along
// the chain, a number typed off it, a check and a failed call then see the
// counts one call at a time gives: no call run ahead, none asked twice.
void tst_AwbCreateFactory::callsCountAsOneAtATime()
{
    // The answers depend on the number of calls and not on the input, so a call that is skipped,
    // repeated or made early shifts all later ones. In the check, + binds tighter than ==, so 'N'
    // and the raised count are joined before the comparison.
    const QByteArray script =
        "var made = 0, checked = 0;\n"
        "function CreateAwb(n) { if (++made == 10) throw new Error('tenth'); return 'N' + made; }\n"
        "function CheckValidity(n) { return 'N' + ++checked == n; }";
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("count"), script));
    AwbCreateFactory factory(QStringLiteral("count"));
    QString number = QStringLiteral("N0");
    for (int i = 1; i <= 8; ++i) {
        number = factory.CreateAwb(number);
        QCOMPARE(number, QStringLiteral("N%1").arg(i));
        QVERIFY(factory.CheckValidity(number));
    }
    // The input A100 plays no part in the result: this is the ninth call, so it answers N9.
    QCOMPARE(factory.CreateAwb(QStringLiteral("A100")), QStringLiteral("N9"));
    QVERIFY(factory.CheckValidity(QStringLiteral("N9")));
    // The tenth call throws after the count was raised. The next one then answers N11: a failed
    // call is not retried, and the engine with its counts lives on; a fresh engine would answer
    // N1.
    QCOMPARE(factory.CreateAwb(QStringLiteral("N9")), QString());
    QCOMPARE(factory.CreateAwb(QStringLiteral("N9")), QStringLiteral("N11"));
    // The failed creation did not touch the other counter: nine checks came before, so the tenth
    // matches N10.
    QVERIFY(factory.CheckValidity(QStringLiteral("N10")));
}

// One template's script leaves nothing for the next: the host that served
// it serves the next factory with a fresh engine.
void tst_AwbCreateFactory::nextFactoryReusesTheHostWithACleanEngine()
{
    // Leaves two kinds of traces: "before" is a declared global, and "leaked" is an undeclared one
    // that comes into being only when CreateAwb runs. The probe script looks for both.
    QVERIFY(
        AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("leaky"),
                                    kValidAll + "var before = 1; function CreateAwb(n) { leaked = n; return n + 1; }"));
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("probe"),
                                        kValidAll + "function CreateAwb(n) { return typeof leaked + typeof before; }"));
    {
        AwbCreateFactory leaky(QStringLiteral("leaky"));
        QCOMPARE(leaky.CreateAwb(QStringLiteral("A")), QStringLiteral("A1"));
    }
    const QList<qint64> parked = ScriptHostPool::IdleProcessIds();
    QCOMPARE(parked.size(), 1);
    {
        AwbCreateFactory probe(QStringLiteral("probe"));
        // The host is taken out of the pool when the factory is constructed, before any call, so
        // no other factory could get the same one.
        QVERIFY(ScriptHostPool::IdleProcessIds().isEmpty());
        QCOMPARE(probe.CreateAwb(QStringLiteral("A")), QStringLiteral("undefinedundefined"));
    }
    // Equal process ids show that the same process served both factories and came back, so the
    // clean answer above is not owed to a new process.
    QCOMPARE(ScriptHostPool::IdleProcessIds(), parked);
}

// A batch of a slow script leaves its host for the next factory as soon as
// it ends: no number goes on being made that the renewal would wait for.
void tst_AwbCreateFactory::hostOfAFinishedBatchIsKept()
{
    // Spins for at least 20 ms per number, so 32 numbers keep the host busy for 640 ms or more.
    const QByteArray script = kValidAll
                              + "function CreateAwb(n) { var end = Date.now() + 20; while (Date.now() < end) {}"
                                " return 'N' + (Number(n.substring(1)) + 1); }";
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("slow"), script));
    {
        AwbCreateFactory factory(QStringLiteral("slow"));
        QString number = QStringLiteral("N0");
        // Far more numbers than a renewal waits for.
        for (int i = 1; i <= 32; ++i)
            number = factory.CreateAwb(number);
        QCOMPARE(number, QStringLiteral("N32"));
    }
    QCOMPARE(ScriptHostPool::IdleProcessIds().size(), 1);
}

void tst_AwbCreateFactory::spoiledHostIsNotReused_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("kept");
    // Every row wraps its body between these two halves. The body runs for the input 'bad' alone,
    // and other inputs answer normally.
    const QByteArray call = "function CreateAwb(n) { if (n == 'bad') { ";
    const QByteArray rest = " } return n + 1; }";
    QTest::newRow("plain") << kValidAll + call + rest << true;
    QTest::newRow("runs away") << kValidAll + call + "for (;;) {}" + rest << false;
    QTest::newRow("exhausts memory") << kValidAll + call + "return 'x'.repeat(1 << 30);" + rest << false;
    QTest::newRow("throws") << kValidAll + call + "throw new Error('x');" + rest << false;
    QTest::newRow("answers a number") << kValidAll + call + "return 5;" + rest << false;
    QTest::newRow("answers too much") << kValidAll + call + "return 'x'.repeat(1 << 20);" + rest << false;
    QTest::newRow("check answers a number") << "function CheckValidity(n) { return 1; }\n" + call + rest << false;
    // Function declarations are hoisted, so CreateAwb exists although the top level throws before
    // reaching it. The case therefore still expects A1 from this script, while the host is not
    // kept.
    QTest::newRow("top level throws") << kValidAll + "throw new Error('x');\n" + call + rest << false;
}

// A host whose script ran away, was ended or answered oddly may hold
// anything: it ends with its factory, and so does one started after it.
void tst_AwbCreateFactory::spoiledHostIsNotReused()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, kept);
    QVERIFY(AwbTemplateEnv::WriteTimeLimit("300"));
    QVERIFY(AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("s"), script));
    {
        AwbCreateFactory factory(QStringLiteral("s"));
        // The result is ignored since it differs by row: the plain script answers bad1, others
        // fail.
        factory.CreateAwb(QStringLiteral("bad"));
        // Recovery and reuse are separate: every row must number correctly again, even where the
        // host may not be passed on.
        QCOMPARE(factory.CreateAwb(QStringLiteral("A")), QStringLiteral("A1"));
        // Called for its effect on the host only; in the row whose check answers 1, this is the
        // call that spoils it.
        factory.CheckValidity(QStringLiteral("A1"));
    }
    QCOMPARE(ScriptHostPool::IdleProcessIds().size(), kept ? 1 : 0);
}

void tst_AwbCreateFactory::idleHostsEnd_data()
{
    QTest::addColumn<bool>("byPool");
    QTest::newRow("after an idle while") << false;
    QTest::newRow("with the pool") << true;
}

// No more hosts wait than the pool keeps, and none outlives its idle while
// or the pool.
void tst_AwbCreateFactory::idleHostsEnd()
{
    QFETCH(bool, byPool);
    QVERIFY(
        AwbTemplateEnv::WriteScript(m_env->UserTemplatesDir(), QStringLiteral("演示快递"), AwbTemplateEnv::DemoScript));
    // The short while applies to one row only. In the other the default stays, so that the hosts
    // are still waiting when Clear() is called.
    ScriptHostPool::SetIdleMs(byPool ? ScriptHostPool::DefaultIdleMs : 200);
    {
        std::vector<std::unique_ptr<AwbCreateFactory>> factories;
        // The bound is inclusive, which makes one factory more than the pool keeps. They all live
        // in the vector at once, so each needs a host of its own, and when the block ends one host
        // too many is handed back.
        for (int i = 0; i <= ScriptHostPool::MaxIdle; ++i) {
            factories.emplace_back(new AwbCreateFactory(QStringLiteral("演示快递")));
            QCOMPARE(factories.back()->CreateAwb(QStringLiteral("DEMO000100")), QStringLiteral("DEMO000101"));
        }
    }
    const QList<qint64> parked = ScriptHostPool::IdleProcessIds();
    QCOMPARE(parked.size(), int(ScriptHostPool::MaxIdle));
    if (byPool)
        ScriptHostPool::Clear();
    // Polls for up to ten seconds and keeps processing events meanwhile. For the pool row the list
    // should be empty straight away.
    QTRY_VERIFY_WITH_TIMEOUT(ScriptHostPool::IdleProcessIds().isEmpty(), 10000);
    // An empty pool does not prove that the processes are gone. Linux keeps the /proc entry of a
    // finished process until its parent has collected it, so this also demands that the hosts were
    // waited for.
    for (qint64 pid : parked)
        QVERIFY2(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)), qPrintable(QString::number(pid)));
}

// Supplies a main() with a QCoreApplication and no GUI, so the cases run without a display. The
// moc include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_AwbCreateFactory)
#include "tst_AwbCreateFactory.moc"
