/*
 * Imports prepared packages through the dialog's own buttons, then checks the files in the user's
 * plug-in folder, the slip template list, the progress bar and the remembered path. initTestCase
 * packs the packages once, and init puts the folder back to a known state before each row. A
 * successful import shows as Width going from 80 to 100 in template.ini, while Trade.db has to
 * stay "orders" in every row. Message boxes are answered from a queue filled before the click; the
 * outcome of the import comes later and is waited for.
 */
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/templates/TemplatesImportDlg.h"
#include "common/utils/HubnestHelp.h"
#include "settings/CUserConfig.h"
#include "support/ModalAnswers.h"
#include "support/SevenZipProgram.h"
#include "trade/TradeRequestEnv.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using Zentrova::trade::InvoiceTemplateStore;
using Zentrova::trade::TemplatesImportDlg;

namespace {

// A missing file and an unreadable one both give a null string, so a comparison with the expected
// content fails for either.
QString Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates the parent folders first and replaces what the file held. A short write counts as
// failure.
bool WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// The import dialog over the current user's plug-in folder, with packages
// packed by the 7z program.
class tst_TemplatesImportDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void import_data();
    void import();
    void browseTakesOnlyZip_data();
    void browseTakesOnlyZip();

private:
    // Joins the two strings as they are, so relative has no leading slash; an empty one gives the
    // folder itself. The path follows the current user, so the uid has to be set first.
    QString PluginFile(const QString &relative) const;
    void Click(TemplatesImportDlg &dialog, const char *button);

    TradeRequestEnv m_env;
    QTemporaryDir m_packages;
};

void tst_TemplatesImportDlg::initTestCase()
{
    QVERIFY(m_env.Start());
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("importer"));
    QVERIFY(!PluginFile(QString()).isEmpty());
    auto &userConfig = zentrova::settings::CUserConfig::Instance();
    QVERIFY(userConfig.InitUserConfig(zentrova::settings::CUserConfig::PROVIDER_DB, QStringLiteral("importer")));
    const QString source = m_packages.filePath(QStringLiteral("source"));
    QVERIFY(WriteFile(source + QStringLiteral("/Templates/顺丰/template.ini"), "[Info]\nWidth=100\n"));
    QVERIFY(WriteFile(source + QStringLiteral("/InvoiceTemplates/导入的出库单/template.ini"),
                      "[Info]\nTemplateName=导入的出库单\nWidth=210\nHeight=297\n"));
    // Differs from the "orders" that init writes, so the test can tell if the import ever took
    // over the package's database.
    QVERIFY(WriteFile(source + QStringLiteral("/Trade.db"), "not an order database"));
    // A 7z archive under a ".zip" name, as the export writes it.
    QCOMPARE(Zentrova::test::Run7z({QStringLiteral("a"), QStringLiteral("-t7z"), m_packages.filePath(QStringLiteral("模板.zip")),
                                    source + QStringLiteral("/Templates"), source + QStringLiteral("/InvoiceTemplates"),
                                    source + QStringLiteral("/Trade.db")}),
             0);
    // Packages no templates fill: many items, or one large one that packs small.
    const QString many = m_packages.filePath(QStringLiteral("many/Templates"));
    // i runs from 0 to 2000, which makes 2 001 template folders. Templates/0 is the one the test
    // looks for afterwards, to see that nothing was left behind.
    for (int i = 0; i < 2001; ++i)
        QVERIFY(WriteFile(many + QStringLiteral("/%1/template.ini").arg(i), QByteArray()));
    QCOMPARE(Zentrova::test::Run7z({QStringLiteral("a"), QStringLiteral("-t7z"), m_packages.filePath(QStringLiteral("many.zip")), many}), 0);
    // 16 * 1024 * 1024 + 1 is 16 777 217 bytes, one more than 16 MiB. Its folder, a, is likewise
    // looked for after the refused import.
    QVERIFY(WriteFile(m_packages.filePath(QStringLiteral("large/Templates/a/template.jpg")),
                      QByteArray(16 * 1024 * 1024 + 1, '\0')));
    // The fastest level: the default's dictionaries for 16 MB cost two seconds of CPU.
    QCOMPARE(Zentrova::test::Run7z({QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx=1"),
                                    m_packages.filePath(QStringLiteral("large.zip")),
                                    m_packages.filePath(QStringLiteral("large/Templates"))}),
             0);
    // Three sizes around the limit for an empty package: 0 bytes and 1 byte are reported as empty,
    // 2 bytes get past that check and fail later as an import.
    QVERIFY(WriteFile(m_packages.filePath(QStringLiteral("none.zip")), ""));
    QVERIFY(WriteFile(m_packages.filePath(QStringLiteral("one.zip")), "7"));
    QVERIFY(WriteFile(m_packages.filePath(QStringLiteral("two.zip")), "7z"));
}

void tst_TemplatesImportDlg::init()
{
    QVERIFY(m_env.Reset());
    // Clears the remembered path, so that a row which imports nothing can expect an empty one.
    QVERIFY(zentrova::settings::CUserConfig::Instance().SetTemplatesImportExportPath(QString()));
    QVERIFY(WriteFile(PluginFile(QStringLiteral("Templates/顺丰/template.ini")), "[Info]\nWidth=80\n"));
    QVERIFY(WriteFile(PluginFile(QStringLiteral("Trade.db")), "orders"));
}

QString tst_TemplatesImportDlg::PluginFile(const QString &relative) const
{
    return Zentrova::trade::GetTradePluginPath(Zentrova::trade::CurrentUid()) + relative;
}

// click() emits its signal before it returns, so the message boxes opened by the button are
// answered within this call.
void tst_TemplatesImportDlg::Click(TemplatesImportDlg &dialog, const char *button)
{
    dialog.findChild<QPushButton *>(QLatin1String(button))->click();
}

void tst_TemplatesImportDlg::import_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<int>("answer"); // to the question, when it comes
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("imported");

    // Marks a row in which the question never comes: without a path the error box is the first and
    // only one.
    const int none = QMessageBox::NoButton;
    QTest::newRow("no path") << QString() << none << "请先选择要导入的配置文件" << "导入配置文件" << false;
    // After Cancel the label keeps the text it had at the start, and no error box follows.
    QTest::newRow("question cancelled") << "模板.zip" << int(QMessageBox::Cancel) << QString() << "导入配置文件" << false;
    QTest::newRow("missing") << "gone.zip" << int(QMessageBox::Ok) << "配置文件不存在，请重新选择压缩包" << "导入配置文件"
                             << false;
    QTest::newRow("0 bytes") << "none.zip" << int(QMessageBox::Ok) << "当前压缩包内容为空，请重新选择压缩包"
                             << "导入配置文件" << false;
    QTest::newRow("1 byte") << "one.zip" << int(QMessageBox::Ok) << "当前压缩包内容为空，请重新选择压缩包"
                            << "导入配置文件" << false;
    // This row and the next two fail only after the question has been confirmed and the import
    // begun. They show no error box, just the status text.
    QTest::newRow("2 bytes") << "two.zip" << int(QMessageBox::Ok) << QString() << "导入配置文件失败" << false;
    QTest::newRow("2 001 items") << "many.zip" << int(QMessageBox::Ok) << QString() << "导入配置文件失败" << false;
    QTest::newRow("16 MiB and a byte") << "large.zip" << int(QMessageBox::Ok) << QString() << "导入配置文件失败" << false;
    QTest::newRow("package") << "模板.zip" << int(QMessageBox::Ok) << QString() << "导入配置文件成功" << true;
}

void tst_TemplatesImportDlg::import()
{
    QFETCH(QString, package);
    QFETCH(int, answer);
    QFETCH(QString, error);
    QFETCH(QString, status);
    QFETCH(bool, imported);
    // Read before, so that only a store cleared by the import shows the new slip.
    QStringList loaded;
    InvoiceTemplateStore::Instance()->GetTemplateNames(loaded);
    // An empty name has to stay an empty path; filePath would turn it into the folder of the
    // packages.
    const QString path = package.isEmpty() ? QString() : m_packages.filePath(package);
    TemplatesImportDlg dialog;
    // The line is read-only for the user, but setText still works, so no file dialog is needed
    // here.
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(path);

    ModalAnswers answers;
    // The question comes before any error about the package, and the queue has to keep that order.
    if (answer != QMessageBox::NoButton)
        answers.Then(ModalAnswers::Click(answer));
    if (!error.isEmpty())
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Click(dialog, "btnBeginImport");
    // Checked without waiting: both boxes belong to the click itself, not to the import that runs
    // on after it.
    QCOMPARE(answers.Pending(), 0);

    if (!error.isEmpty())
        QVERIFY(answers.Seen().join(QLatin1Char('\n')).contains(error));
    const auto *shown = dialog.findChild<QLabel *>(QStringLiteral("labelShowText"));
    // The import goes on after the click returns, and its status text tells when it has ended. In
    // rows that never begin one, the text is right from the start.
    QTRY_COMPARE_WITH_TIMEOUT(shown->text(), status, 30000);
    // Our own outcomes, shown as written.
    QCOMPARE(shown->textFormat(), Qt::PlainText);
    // The button has to be usable again after every outcome, so that the user can try another
    // package.
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("btnBeginImport"))->isEnabled());
    const auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QCOMPARE(Read(PluginFile(QStringLiteral("Templates/顺丰/template.ini"))),
             imported ? QStringLiteral("[Info]\nWidth=100\n") : QStringLiteral("[Info]\nWidth=80\n"));
    // Holds for the successful row too: the package carries a Trade.db, but the user's orders are
    // not replaced by it.
    QCOMPARE(Read(PluginFile(QStringLiteral("Trade.db"))), QStringLiteral("orders"));
    QStringList slips;
    InvoiceTemplateStore::Instance()->GetTemplateNames(slips);
    QCOMPARE(slips.contains(QStringLiteral("导入的出库单")), imported);
    // The path is remembered only after a successful import.
    QCOMPARE(zentrova::settings::CUserConfig::Instance().GetTemplatesFilePath(), imported ? path : QString());
    if (!imported) {
        // A failed import takes the bar back to 0 and leaves none of the template folders of the
        // two oversized packages.
        QCOMPARE(bar->value(), 0);
        QVERIFY(!QFileInfo::exists(PluginFile(QStringLiteral("Templates/0"))));
        QVERIFY(!QFileInfo::exists(PluginFile(QStringLiteral("Templates/a"))));
        return;
    }
    // Compared with the bar's own maximum, so the check doesn't depend on the range it uses.
    QCOMPARE(bar->value(), bar->maximum());
    // The next opening starts from the imported package.
    TemplatesImportDlg next;
    QCOMPARE(next.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), path);
}

void tst_TemplatesImportDlg::browseTakesOnlyZip_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("taken");

    // The check of the suffix is case-sensitive: .ZIP is refused though the file exists and holds
    // the same bytes as b.zip.
    QTest::newRow("upper-case suffix") << "a.ZIP" << "模板压缩包格式错误，只支持zip格式" << false;
    QTest::newRow("zip") << "b.zip" << QString() << true;
}

void tst_TemplatesImportDlg::browseTakesOnlyZip()
{
    QFETCH(QString, chosen);
    QFETCH(QString, error);
    QFETCH(bool, taken);
    const QString before = m_packages.filePath(QStringLiteral("模板.zip"));
    const QString path = m_packages.filePath(chosen);
    // Two bytes are no archive, yet b.zip is accepted: the choice goes by the file's name, and the
    // content matters only at the import.
    QVERIFY(WriteFile(path, "7z"));
    TemplatesImportDlg dialog;
    auto *line = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    line->setText(before);
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(path));
    if (!error.isEmpty())
        answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Click(dialog, "btnBrowser");
    QCOMPARE(answers.Pending(), 0);
    // Every string contains the empty one, so this passes for the row without an error as well.
    QCOMPARE(answers.Seen().join(QLatin1Char('\n')).contains(error), true);
    // A refused file leaves the earlier choice in the line.
    QCOMPARE(line->text(), taken ? path : before);
    QVERIFY(line->isReadOnly());
}

QTEST_MAIN(tst_TemplatesImportDlg)
#include "tst_TemplatesImportDlg.moc"
