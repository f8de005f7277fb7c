/*
 * Checks logging at three points: the compile-time test of logger names, the cutting of a
 * qualified name out of a full function signature, and the lines the macros leave in a log. The
 * two macro tests each hold a LogCapture for the whole case and read back through it what was
 * written.
 */
#include "support/LogCapture.h"
#include "common/utils/ZLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <log4cxx/logger.h>

// Only the configured loggers pass; the check runs at compile time.
static_assert(Zentrova::utils::IsLoggerName("contol"), "configured name");
static_assert(Zentrova::utils::IsLoggerName(Zentrova::utils::loggers::kWare), "configured name");
static_assert(!Zentrova::utils::IsLoggerName("control"), "a near miss is refused");
static_assert(!Zentrova::utils::IsLoggerName("mai"), "a prefix is refused");
static_assert(!Zentrova::utils::IsLoggerName("mainx"), "a longer name is refused");
static_assert(!Zentrova::utils::IsLoggerName(""), "empty is refused");

using Zentrova::utils::ZLog;

class tst_ZLog : public QObject
{
    Q_OBJECT

private slots:
    void qualifiedName_data();
    void qualifiedName();
    void lineReachesFileAppenderWithPrefix();
    void lineBelowTheLoggersLevelIsNotBuilt();
};

void tst_ZLog::qualifiedName_data()
{
    QTest::addColumn<QString>("pretty");
    QTest::addColumn<QString>("name");
    QTest::newRow("member") << "void Zentrova::A::Run(int) const" << "Zentrova::A::Run";
    QTest::newRow("free") << "int main(int, char**)" << "main";
    // The comma and space inside the template arguments must not pass for the end of the return
    // type; only B::Map remains.
    QTest::newRow("template return") << "QMap<int, QString> B::Map(const QList<int>&)" << "B::Map";
    QTest::newRow("constructor") << "C::C(QObject*)" << "C::C";
    // The first pair of parentheses belongs to the operator's name, and only the second is the
    // parameter list.
    QTest::newRow("call operator") << "bool D::operator()(int)" << "D::operator()";
}

void tst_ZLog::qualifiedName()
{
    QFETCH(QString, pretty);
    QFETCH(QString, name);
    QCOMPARE(ZLog::QualifiedName(pretty.toUtf8().constData()), name);
}

void tst_ZLog::lineReachesFileAppenderWithPrefix()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());

    // The macro reports its own line, so the call must stay directly below; a line put between
    // them makes the expected number wrong.
    const int line = __LINE__ + 1;
    ZLOG_WARN("main", QStringLiteral("库存不足 %1").arg(3));

    const QString text = QString::fromUtf8(log.Text());
    QCOMPARE(text, QStringLiteral("WARN  main tst_ZLog.cpp[%1] tst_ZLog::lineReachesFileAppenderWithPrefix 库存不足 3\n")
                       .arg(line));
}

namespace {

// Shows whether a macro evaluated its argument: each evaluation adds one and puts the new number
// into the text.
QString Counted(int &built)
{
    ++built;
    return QStringLiteral("行 %1").arg(built);
}

} // namespace

// A line the logger would drop costs nothing to build: redacting a reply for
// a DEBUG line is the dearest part of writing it.
void tst_ZLog::lineBelowTheLoggersLevelIsNotBuilt()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    const log4cxx::LoggerPtr main = log4cxx::Logger::getLogger("main");
    const log4cxx::LevelPtr before = main->getLevel();
    main->setLevel(log4cxx::Level::getInfo());
    int built = 0;
    ZLOG_DEBUG("main", Counted(built));
    // Kept before the INFO call so that the two counts can be told apart: 0 after DEBUG, 1 after
    // INFO.
    const int afterDebug = built;
    ZLOG_INFO("main", Counted(built));
    // Restored ahead of the checks, because a failing QCOMPARE returns at once and would leave the
    // shared logger at INFO.
    main->setLevel(before);
    QCOMPARE(afterDebug, 0);
    QCOMPARE(built, 1);
    QVERIFY(!log.Has("DEBUG", "main", QStringLiteral("行")));
    QVERIFY(log.Has("INFO", "main", QStringLiteral("行 1")));
}

QTEST_GUILESS_MAIN(tst_ZLog)
#include "tst_ZLog.moc"
