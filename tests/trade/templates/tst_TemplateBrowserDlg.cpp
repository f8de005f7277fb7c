/*
 * Drives the template browser by mouse, keyboard and script against a local fake server, and
 * checks the status shown, the signal sent and the folders left on disk. init gives each test, and
 * each data row, a new user and a new dialog; the test then offers a link, reloads the page so
 * that the link is on it, and sets it off. The progress dialog is answered from a queue that has
 * to be filled before the click, and EndDownload makes the answer that waits for the right moment
 * and keeps the final status text. The fake network is started once and shared.
 */
#include "TradePlugin/templates/TemplateBrowserDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeTemplatePage.h"
#include "support/ModalAnswers.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeTemplatePage;
using Zentrova::test::ModalAnswers;
using Zentrova::trade::TemplateBrowserDlg;

namespace {

// EndDownload takes any other label text as a sign that the download is over, so this has to match
// the dialog's wording exactly. If they differed, End::Answered would press the button at once.
const QString kWaiting = QStringLiteral("正在下载快递模板，请等待...");

// How a row's download ends: the progress dialog's answer, or the merchant's
// 取消 while the server holds its reply.
enum class End { Answered, Cancelled };

// Presses the progress dialog's one button once the download has ended (or,
// for a cancel, once the server has the request) and keeps the status line.
ModalAnswers::Answer EndDownload(End end, const std::function<bool()> &requested, QString *status)
{
    // end and requested are copied, but status is a bare pointer: the string it points to has to
    // outlive the ModalAnswers object. The tests declare shown before answers, so it is destroyed
    // later.
    return [end, requested, status](QDialog *dialog) {
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("m_InfoLabel"));
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("m_Cancel"));
        if (!label || !button)
            return false;
        // Either sign is enough: the button has turned into 确定, or the label no longer shows the
        // waiting text.
        const bool answered = button->text() == QStringLiteral("确定") || label->text() != kWaiting;
        // Returning false leaves the dialog untouched. Answered waits for the dialog and never
        // calls requested, so those callers may pass an empty function. Cancelled looks only at
        // requested, which therefore has to be a real one.
        if (end == End::Answered ? !answered : !requested())
            return false;
        // The label is read after the click, because a cancel is what brings up its own text: the
        // stalled row expects 下载文件被取消！, not the waiting text.
        button->click();
        *status = label->text();
        return true;
    };
}

// Only the name and the picture vary. The LogisticsId=1274 written here is what
// changedPictureAsksBeforeReplacingTheSettings later looks for as proof that the package's
// settings were installed.
QByteArray Zip(const QString &name, const QByteArray &picture)
{
    return FakeTemplatePage::TemplateZip(name, "[Info]\nLogisticsId=1274\n", picture, "script");
}

} // namespace

// Lets a FakeHttpResponse travel in a QVariant, which the data table's addColumn and QFETCH need.
// It has to stand outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(FakeHttpResponse)

// The template page in QtWebKit over the fake service server: download links
// read from their anchors, the download with its progress dialog, the
// installation into the current user's templates folder.
class tst_TemplateBrowserDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheTemplatePage();
    void downloadLinkEndsInTheProgressDialog_data();
    void downloadLinkEndsInTheProgressDialog();
    void enterOnAFocusedLinkDownloads();
    void changedPictureAsksBeforeReplacingTheSettings();
    void onlyWebLinksNavigate();

private:
    // Clicks the anchor of this id in the middle.
    void Click(const QString &id);
    // The page with the link of this id, loaded again.
    void Reload(const QString &id);
    // Searches the main frame only and gives a null element when nothing matches, which the tests
    // poll to learn whether a page has arrived.
    QWebElement Anchor(const QString &id) const;
    QString Templates() const;

    // Declared before m_dialog, so the server outlives the dialog that talks to it.
    Zentrova::test::FakeNetworkEnvironment m_network;
    QScopedPointer<BaseDialog<TemplateBrowserDlg>> m_dialog;
    // Owned by the dialog: it dangles after cleanup until the next init finds the new view.
    QWebView *m_view = nullptr;
    // Number of the current user. Templates() builds its path from it, so it may change only in
    // init.
    int m_users = 0;
};

void tst_TemplateBrowserDlg::initTestCase()
{
    QVERIFY(m_network.Start());
}

// Each test has a user of its own and a browser on the loaded page.
void tst_TemplateBrowserDlg::init()
{
    // The user is set before the dialog is made. init also runs for each data row: the first test
    // is browser1, the seven download rows are browser2 to browser8, the keyboard test is
    // browser9. So no test finds templates that another one installed.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("browser%1").arg(++m_users));
    m_dialog.reset(new BaseDialog<TemplateBrowserDlg>);
    m_dialog->setFixedSize(675, 558);
    m_view = m_dialog->findChild<QWebView *>(QStringLiteral("axWidget"));
    QVERIFY(m_view);
    m_dialog->show();
    // The page loads in the background, so this waits for a link of its own before a test asks for
    // positions or addresses.
    QTRY_VERIFY(!Anchor(QStringLiteral("more")).isNull());
}

void tst_TemplateBrowserDlg::cleanup()
{
    m_dialog.reset();
}

QString tst_TemplateBrowserDlg::Templates() const
{
    return Zentrova::network::config::GetUserTemplatesDir(QStringLiteral("browser%1").arg(m_users));
}

QWebElement tst_TemplateBrowserDlg::Anchor(const QString &id) const
{
    return m_view->page()->mainFrame()->findFirstElement(QLatin1Char('#') + id);
}

void tst_TemplateBrowserDlg::Click(const QString &id)
{
    QVERIFY2(!Anchor(id).isNull(), qPrintable(id));
    // geometry() is relative to the frame while mouseClick takes a point in the widget, so the two
    // agree only as long as the page is not scrolled.
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, Anchor(id).geometry().center());
}

// A link offered after init is not on the page loaded then. Since the id is handed out after that
// load, the old document cannot satisfy the wait.
void tst_TemplateBrowserDlg::Reload(const QString &id)
{
    m_view->reload();
    QTRY_VERIFY(!Anchor(id).isNull());
}

void tst_TemplateBrowserDlg::showsTheTemplatePage()
{
    const TemplateBrowserDlg *content = m_dialog->Content();
    QCOMPARE(content->objectName(), QStringLiteral("TemplateBrowserDlg"));
    QCOMPARE(content->windowTitle(), QStringLiteral("下载快递模板"));
    QCOMPARE(m_view->url().toString(), Zentrova::network::config::NetworkConfig::Instance()->GetTemplateUrl());
    QCOMPARE(m_view->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(m_view->geometry(), content->rect());
}

// A row fills either fileName and answer, for a link the server offers, or href, for a link with a
// given target. An empty installed means that neither a finished signal nor a template folder is
// expected.
void tst_TemplateBrowserDlg::downloadLinkEndsInTheProgressDialog_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<FakeHttpResponse>("answer");
    QTest::addColumn<QString>("href");
    // The enum travels as an int, since only FakeHttpResponse is declared as a metatype here; the
    // test casts it back.
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("installed");
    const QString failed = QStringLiteral("文件下载失败，请您稍后重试。");
    const QString invalid = QStringLiteral("下载路径为空或无效！");
    const QString none;
    QTest::newRow("new template") << "new.zip" << FakeTemplatePage::ZipFile(Zip(QStringLiteral("货到付款速递"), "jpg"))
                                  << none << int(End::Answered) << QStringLiteral("文件下载完成！")
                                  << QStringLiteral("货到付款速递");
    QTest::newRow("404") << "missing.zip" << FakeHttpResponse::Text("no such file", 404) << none
                         << int(End::Answered) << failed << none;
    QTest::newRow("dropped") << "dropped.zip" << FakeHttpResponse::Drop() << none << int(End::Answered) << failed
                             << none;
    // The status speaks of the transfer alone: the HTML page arrives in full and counts as
    // downloaded, yet nothing is installed from it.
    QTest::newRow("no zip") << "page.zip" << FakeHttpResponse::Html("<html></html>") << none << int(End::Answered)
                            << QStringLiteral("文件下载完成！") << none;
    // The server never finishes this reply, so waiting for the dialog's own end would not work;
    // the button is pressed as soon as the request has been seen.
    QTest::newRow("stalled, 取消") << "stalled.zip" << FakeHttpResponse::StallAfterHeaders("PK") << none
                                 << int(End::Cancelled) << QStringLiteral("下载文件被取消！") << none;
    QTest::newRow("invalid base64") << none << FakeHttpResponse() << QStringLiteral("qxva://aHR0c*Dov!L2E=")
                                    << int(End::Answered) << invalid << none;
    // This link is well formed but leads to a file address. It ends with the same message as the
    // undecodable one above.
    QTest::newRow("file address") << none << FakeHttpResponse()
                                  << FakeTemplatePage::QxvaLink(QStringLiteral("file:///etc/passwd"))
                                  << int(End::Answered) << invalid << none;
}

void tst_TemplateBrowserDlg::downloadLinkEndsInTheProgressDialog()
{
    QFETCH(QString, fileName);
    QFETCH(FakeHttpResponse, answer);
    QFETCH(QString, href);
    QFETCH(int, end);
    QFETCH(QString, status);
    QFETCH(QString, installed);
    FakeTemplatePage &page = m_network.TemplatePage();
    const QString id = href.isEmpty() ? page.Offer(QTest::currentDataTag(), fileName, answer)
                                      : page.Link(QTest::currentDataTag(), href);
    Reload(id);
    const QString pageUrl = m_view->url().toString();
    // Cleared after the reload and before the click, so that requested can only see what this
    // row's click causes.
    m_network.ServiceServer().Http().ClearRequests();
    auto requested = [this, fileName] {
        return !m_network.ServiceServer().Http().RequestsTo(QStringLiteral("/template/") + fileName).isEmpty();
    };
    QSignalSpy finished(m_dialog->Content(), &TemplateBrowserDlg::DownloadTemplateFinished);
    QString shown;
    ModalAnswers answers;
    answers.Then(EndDownload(End(end), requested, &shown));
    Click(id);
    QTRY_COMPARE(answers.Pending(), 0);
    QCOMPARE(shown, status);
    // No signal is turned into an empty string, so that one comparison covers the rows that
    // install something and those that don't.
    QCOMPARE(finished.isEmpty() ? QString() : finished.first().first().toString(), installed);
    // The whole listing is compared: one folder for the new template, none for the other rows. A
    // folder that was never created lists as empty too.
    QCOMPARE(QDir(Templates()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             installed.isEmpty() ? QStringList() : QStringList{installed});
    // A download must not navigate: the view keeps its address and the link is still on the page.
    QCOMPARE(m_view->url().toString(), pageUrl);
    QVERIFY(!Anchor(id).isNull());
    // However the download ended, cancelled and dropped ones included, no temporary file may stay
    // behind.
    QCOMPARE(QDir(Zentrova::network::config::GetTempDirPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_TemplateBrowserDlg::enterOnAFocusedLinkDownloads()
{
    const QString id = m_network.TemplatePage().Offer(QStringLiteral("键盘"), QStringLiteral("keyboard.zip"),
                                                      FakeTemplatePage::ZipFile(Zip(QStringLiteral("键盘快递"), "k")));
    Reload(id);
    QSignalSpy finished(m_dialog->Content(), &TemplateBrowserDlg::DownloadTemplateFinished);
    QString shown;
    ModalAnswers answers;
    answers.Then(EndDownload(End::Answered, {}, &shown));
    // Both focuses are needed: the widget's, so that the key reaches the view, and the element's,
    // so that the page applies Return to this link.
    m_view->setFocus();
    Anchor(id).setFocus();
    QTest::keyClick(m_view, Qt::Key_Return);
    QTRY_COMPARE(answers.Pending(), 0);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(), QStringLiteral("键盘快递"));
}

// The merchant's template.ini stays unless the picture changed and the merchant says Yes.
void tst_TemplateBrowserDlg::changedPictureAsksBeforeReplacingTheSettings()
{
    // The name is appended directly, which relies on the templates path ending in a slash.
    const QString folder = Templates() + QStringLiteral("速达快运/");
    QVERIFY(QDir().mkpath(folder));
    QFile ini(folder + QStringLiteral("template.ini"));
    // write returns the number of bytes, and "edited" has 6. The folder gets no picture, so the
    // one in the package counts as a change and brings up the question.
    QVERIFY(ini.open(QIODevice::WriteOnly) && ini.write("edited") == 6);
    // Closed now so that the text is on disk before the installation looks at it; the same object
    // is opened again below to read the result.
    ini.close();
    const QString id = m_network.TemplatePage().Offer(QStringLiteral("速达快运"), QStringLiteral("suda.zip"),
                                                      FakeTemplatePage::ZipFile(Zip(QStringLiteral("速达快运"), "new")));
    Reload(id);
    QSignalSpy finished(m_dialog->Content(), &TemplateBrowserDlg::DownloadTemplateFinished);
    QString shown;
    ModalAnswers answers;
    // Answers are used in the order they are queued: first Yes to the question, then the end of
    // the progress dialog.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes)).Then(EndDownload(End::Answered, {}, &shown));
    Click(id);
    QTRY_COMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().first().contains(QStringLiteral("模板图片有更新，是否要覆盖模板配置文件？")),
             qPrintable(answers.Seen().join('\n')));
    QCOMPARE(finished.size(), 1);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("LogisticsId=1274"));
}

// A script's way to a download link is refused unread; a plain link opens in the view.
void tst_TemplateBrowserDlg::onlyWebLinksNavigate()
{
    const QString pageUrl = m_view->url().toString();
    QString shown;
    ModalAnswers answers;
    // This answer is meant to stay unused. Were a progress dialog to open, it would fill shown,
    // and the last check would fail.
    answers.Then(EndDownload(End::Answered, {}, &shown));
    const QString link = FakeTemplatePage::QxvaLink(m_network.ServiceServer().Http().Url(QStringLiteral("/x.zip")));
    m_view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("location.href = '%1';").arg(link));
    QCOMPARE(m_view->url().toString(), pageUrl);
    // Created after the script has run, so it counts the load of the plain link.
    QSignalSpy loaded(m_view, &QWebView::loadFinished);
    Click(QStringLiteral("more"));
    QTRY_COMPARE(m_view->url().path(), m_network.TemplatePage().MorePagePath());
    QTRY_VERIFY(!loaded.isEmpty());
    QCOMPARE(shown, QString());
}

QTEST_MAIN(tst_TemplateBrowserDlg)
#include "tst_TemplateBrowserDlg.moc"
