/*
 * Checks when the import log creates its file, what bytes it writes and how it behaves when the
 * logs folder cannot be made. Before each test init points the application folder at a new
 * temporary one, and cleanup takes the override back, so no test finds another's logs.
 */
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "common/network/config/AppPaths.h"
#include "support/LogCapture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using Zentrova::network::config::OverrideAppDirPath;
using Zentrova::test::LogCapture;
using Zentrova::ware::CSVImportLogTracert;
using Zentrova::ware::GetLogsPath;

class tst_CSVImportLogTracert : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstLineMakesTheFolderAndTheFile();
    void noLineNoFile();
    void folderThatCannotBeMadeGivesNoFile();

private:
    QScopedPointer<QTemporaryDir> m_app;
    LogCapture m_log;
};

void tst_CSVImportLogTracert::init()
{
    // Resetting the pointer deletes the previous QTemporaryDir, which removes its folder with the
    // logs in it.
    m_app.reset(new QTemporaryDir);
    QVERIFY(m_app->isValid());
    OverrideAppDirPath(m_app->path());
}

void tst_CSVImportLogTracert::cleanup()
{
    OverrideAppDirPath(QString());
}

void tst_CSVImportLogTracert::firstLineMakesTheFolderAndTheFile()
{
    QString name;
    {
        // The block ends the log's life before the file is read: the closing 日志结束 line is expected
        // below although no WriteLog call passes it.
        CSVImportLogTracert log(nullptr, QStringLiteral("导入"));
        // Empty text must not start the file, so the name is still empty here and the expected
        // content has no trace of this call.
        log.WriteLog(QString());
        QVERIFY(log.GetFileName().isEmpty());
        log.WriteLog(QStringLiteral("第2个商品\t错误信息：空行！"));
        log.WriteLog(QStringLiteral("已达到单次导入最大值：30000"));
        name = log.GetFileName();
    }
    QVERIFY2(QRegularExpression(QStringLiteral("^导入CSV日志\\d{14}\\.txt$")).match(name).hasMatch(), qPrintable(name));
    QCOMPARE(GetLogsPath(), QDir(m_app->path()).filePath(QStringLiteral("logs")) + QDir::separator());
    QFile file(GetLogsPath() + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The heading ends in two CRLF pairs and one bare LF, while each message ends in a single
    // CRLF. The comparison is on GB18030 bytes, so a changed line end or encoding fails the test.
    const QString expected = QStringLiteral("\t\t日志开始------------------Create by QxZentrova\r\n\r\n\n"
                                            "第2个商品\t错误信息：空行！\r\n"
                                            "已达到单次导入最大值：30000\r\n"
                                            "\r\n\t\t日志结束\r\n");
    QCOMPARE(file.readAll(), QTextCodec::codecForName("GB18030")->fromUnicode(expected));
}

void tst_CSVImportLogTracert::noLineNoFile()
{
    {
        CSVImportLogTracert log(nullptr, QStringLiteral("导入"));
        log.WriteLog(QString());
    }
    QVERIFY(QDir(GetLogsPath()).entryList(QDir::Files).isEmpty());
}

// A file where the logs folder should be; the import goes on without a log.
void tst_CSVImportLogTracert::folderThatCannotBeMadeGivesNoFile()
{
    // A plain file takes the path that the logs folder needs, which makes creating the folder fail
    // whatever rights the test runs with.
    QFile blocker(QDir(m_app->path()).filePath(QStringLiteral("logs")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CSVImportLogTracert log(nullptr, QStringLiteral("导入"));
    log.WriteLog(QStringLiteral("第1个商品\t错误信息：空行！"));
    // A second line after the failure has to be as harmless as the first and still leave no file
    // name.
    log.WriteLog(QStringLiteral("第2个商品\t错误信息：空行！"));
    QVERIFY(log.GetFileName().isEmpty());
    QVERIFY(m_log.Text().contains("DEBUG contol"));
    QVERIFY(QString::fromUtf8(m_log.Text()).contains(QStringLiteral("创建日志文件失败！")));
    QCOMPARE(QDir(m_app->path()).entryList(QDir::Files), QStringList{QStringLiteral("logs")});
}

QTEST_GUILESS_MAIN(tst_CSVImportLogTracert)
#include "tst_CSVImportLogTracert.moc"
