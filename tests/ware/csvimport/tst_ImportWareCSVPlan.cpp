/*
 * Calls the dialog's logic directly, with lambdas for the file choice and the messages, so neither
 * a window nor a user is needed. One temporary application folder is set for the whole class and
 * shared by its tests, so a test that depends on a file being absent has to remove it itself. The
 * tests look at what is asked, what is told and which address results.
 */
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "WarePlugin/csvimport/ImportLogSaving.h"
#include "WarePlugin/csvimport/ImportWareCSVPlan.h"
#include "common/network/config/AppPaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::network::config::OverrideAppDirPath;
using Zentrova::ware::ImportLogSaving;
using Zentrova::ware::ImportWareCSVPlan;

// What the CSV import dialog decides without a window: the help address from
// config/marketplace.ini, the template and log links' work.
class tst_ImportWareCSVPlan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void helpAddressFromTheConfiguration_data();
    void helpAddressFromTheConfiguration();
    void templateWithoutAPathTellsNothing();
    void kindWithoutTemplateAsksNothing();
    void logCopyThatFailsSaysSo();

private:
    QTemporaryDir m_app;
};

void tst_ImportWareCSVPlan::initTestCase()
{
    QVERIFY(m_app.isValid());
    // Both config/marketplace.ini and the logs folder are looked up below this path, so the
    // override has to be in place before the first test.
    OverrideAppDirPath(m_app.path());
}

void tst_ImportWareCSVPlan::cleanupTestCase()
{
    OverrideAppDirPath(QString());
}

void tst_ImportWareCSVPlan::helpAddressFromTheConfiguration_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("address");
    const QString builtIn = QStringLiteral("https://help.zentrova.com/ware/csv-fields.html");
    QTest::newRow("no file") << QString() << builtIn;
    QTest::newRow("configured") << "[Marketplace]\ncsvfieldhelp=http://127.0.0.1:8080/help/csv.html\n"
                                << "http://127.0.0.1:8080/help/csv.html";
    // An address with another scheme than the web's is dropped in favour of the built-in one, so a
    // configured file: link does not reach the dialog.
    QTest::newRow("not a web address") << "[Marketplace]\ncsvfieldhelp=file:///etc/passwd\n" << builtIn;
}

void tst_ImportWareCSVPlan::helpAddressFromTheConfiguration()
{
    QFETCH(QString, ini);
    QFETCH(QString, address);
    QDir(m_app.path()).mkpath(QStringLiteral("config"));
    QFile file(QDir(m_app.path()).filePath(QStringLiteral("config/marketplace.ini")));
    // The folder outlives the row, so the file of the row before has to go; the "no file" case
    // would otherwise depend on the order of rows.
    file.remove();
    if (!ini.isEmpty()) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini.toUtf8());
        file.close();
    }
    // The rows expect different addresses within one process, so HelpUrl has to follow the present
    // file and must not keep an earlier answer.
    QCOMPARE(ImportWareCSVPlan::HelpUrl(), address);
    QCOMPARE(ImportWareCSVPlan::HelpLinkText(), QStringLiteral("<a href=\"%1\">字段填写要求说明</a>").arg(address));
}

void tst_ImportWareCSVPlan::templateWithoutAPathTellsNothing()
{
    QStringList asked;
    QStringList told;
    // The empty path stands for a cancelled choice: the name is proposed once, and then neither
    // success nor failure is reported.
    ImportWareCSVPlan::SaveTemplate(
        7, [&](const QString &name, const QString &) { asked << name; return QString(); },
        [&](const QString &text) { told << text; });
    QCOMPARE(asked, QStringList{"库存导入字段模板"});
    QVERIFY(told.isEmpty());
}

void tst_ImportWareCSVPlan::kindWithoutTemplateAsksNothing()
{
    int asked = 0;
    // The lambda would hand back a usable path, so the zero count shows that kind 4 is turned away
    // before the question.
    ImportWareCSVPlan::SaveTemplate(
        4, [&](const QString &, const QString &) { ++asked; return QStringLiteral("x.csv"); },
        [](const QString &) {});
    QCOMPARE(asked, 0);
}

void tst_ImportWareCSVPlan::logCopyThatFailsSaysSo()
{
    const QString name = QStringLiteral("copy-fails.txt");
    // QFile creates no folders, so this open works only if the logs folder exists once GetLogsPath
    // has returned.
    QFile log(Zentrova::ware::GetLogsPath() + name);
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("第1个商品\t错误信息：空行！");
    log.close();
    QStringList told;
    // The chosen target lies in folders that do not exist, so the copy fails. The source is there,
    // and the one text told has to be about the target.
    ImportLogSaving::Save(
        name, [&](const QString &, const QString &) { return m_app.filePath(QStringLiteral("missing/folder/log.txt")); },
        [&](const QString &text) { told << text; });
    QCOMPARE(told, QStringList{"复制出错了，请检查文件夹是否可写！"});
}

QTEST_GUILESS_MAIN(tst_ImportWareCSVPlan)
#include "tst_ImportWareCSVPlan.moc"
