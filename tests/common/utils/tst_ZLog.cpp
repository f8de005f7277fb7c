#include "common/utils/ZLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::utils::ZLog;

class tst_ZLog : public QObject
{
    Q_OBJECT

private slots:
    void qualifiedName_data();
    void qualifiedName();
    void lineReachesFileAppenderWithPrefix();
};

void tst_ZLog::qualifiedName_data()
{
    QTest::addColumn<QString>("pretty");
    QTest::addColumn<QString>("name");
    QTest::newRow("member") << "void Zentrova::A::Run(int) const" << "Zentrova::A::Run";
    QTest::newRow("free") << "int main(int, char**)" << "main";
    QTest::newRow("template return") << "QMap<int, QString> B::Map(const QList<int>&)" << "B::Map";
    QTest::newRow("constructor") << "C::C(QObject*)" << "C::C";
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
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logFile = dir.filePath(QStringLiteral("test.log"));
    const QString conf = dir.filePath(QStringLiteral("log.conf"));
    QFile f(conf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("log4j.rootLogger=OFF\n"
                           "log4j.logger.main=DEBUG, file\n"
                           "log4j.appender.file=org.apache.log4j.FileAppender\n"
                           "log4j.appender.file.File=%1\n"
                           "log4j.appender.file.ImmediateFlush=true\n"
                           "log4j.appender.file.layout=org.apache.log4j.PatternLayout\n"
                           "log4j.appender.file.layout.ConversionPattern=%-5p %c %m%n\n")
                .arg(logFile).toUtf8());
    f.close();
    QVERIFY(ZLog::Configure(conf));

    const int line = __LINE__ + 1;
    ZLOG_WARN("main", QStringLiteral("库存不足 %1").arg(3));

    QFile out(logFile);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    QCOMPARE(text, QStringLiteral("WARN  main tst_ZLog.cpp[%1] tst_ZLog::lineReachesFileAppenderWithPrefix 库存不足 3\n")
                       .arg(line));
}

QTEST_GUILESS_MAIN(tst_ZLog)
#include "tst_ZLog.moc"
