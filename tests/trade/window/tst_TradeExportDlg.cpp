/*
 * Exercises the order export dialog: its column boxes, the hints before a run, the folder it opens
 * at, and whole runs that end in success, cancellation, a missing order, a failed message or an
 * unwritable path. init gives each test ten orders, a new output folder and a two-column list
 * layout, and the dialog must be created after any change to these. A run is driven by queued
 * ModalAnswers: one chooses the file, ReadResult waits for the end and closes the progress window.
 * The outcome is then checked in the archive, the messages the fake service received and
 * trade.ini.
 */
#include "TradePlugin/export/ExportColumns.h"
#include "TradePlugin/table/TableInfo.h"
#include "TradePlugin/window/TradeExportDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/VaProgressFrame.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/UserPluginPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "settings/CUserConfig.h"
#include "support/FakeMessageService.h"
#include "support/ModalAnswers.h"
#include "support/OrdersFixture.h"
#include "support/ProgressWindow.h"
#include "support/SevenZipProgram.h"
#include "trade/TradeRequestEnv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using Zentrova::core::ui::BaseDialog;
using Zentrova::core::ui::VaProgressFrame;
using zentrova::settings::_tagColumnInfo;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeOrderService;
using Zentrova::test::FrameButton;
using Zentrova::test::ModalAnswers;
using Zentrova::test::OrdersFixture;
using Zentrova::test::Run7z;
using Zentrova::test::TradeRequestEnv;
using Zentrova::trade::ExportColumns;
using Zentrova::trade::TradeExportDlg;

namespace {

using Dialog = BaseDialog<TradeExportDlg>;

// Methods of the fake service that get an empty JSON reply in init; the statistics one is also
// read back to count clicks.
const QByteArray kStatistics = "zentrova.log.statistics";
const QByteArray kBuriedPoint = "zentrova.buried.point.add";

// What the progress window shows at the end of a run.
struct Result
{
    QString text;
    bool offersFile = false;
    // True when the window has a "重发密码" button at all, whereas offersFile asks whether an existing
    // button is visible.
    bool offersResend = false;
};

// Reads the end of the run, then closes the window; a run's window is modal
// too, but still running. A cancelled run's button reads "确定" before the
// run has stopped, so the end is its outcome shown, not a running text. With
// resent, it first clicks "重发密码" and waits until resent() holds: the
// resend dies with the window.
ModalAnswers::Answer ReadResult(Result &result, const std::function<bool()> &resent = nullptr)
{
    // Shared, not captured by value, because the answer is a copyable function called many times;
    // with one flag behind all copies the resend is clicked once.
    auto clicked = std::make_shared<bool>(false);
    // result is held by reference, so it has to outlive the ModalAnswers; the tests declare it
    // first.
    return [&result, resent, clicked](QDialog *dialog) {
        auto *frame = dialog->findChild<VaProgressFrame *>();
        QPushButton *ok = frame ? FrameButton(frame, QStringLiteral("确定")) : nullptr;
        const QString text = frame ? frame->findChild<QLabel *>(QStringLiteral("label"))->text() : QString();
        // The test for ok comes first because it is null for any dialog without a progress frame,
        // and frame must not be touched then.
        if (!ok || frame->IsRunning() || !ok->isEnabled() || text.startsWith(QStringLiteral("正在")))
            return false;
        result.text = text;
        // Visibility has to be read while the window is open, since a hidden window's children
        // count as not visible.
        result.offersFile = frame->findChild<QPushButton *>(QStringLiteral("openFileButton"))->isVisible();
        QPushButton *retry = FrameButton(frame, QStringLiteral("重发密码"));
        result.offersResend = retry;
        if (resent && retry && !*clicked) {
            *clicked = true;
            retry->click();
        }
        // Comes after the click above and keeps returning false until the second message has
        // arrived, which holds the window open for the resend.
        if (resent && !resent())
            return false;
        ok->click();
        return true;
    };
}

// Tells the column boxes from "checkBoxAll" and "checkBoxInvert" by their empty object name. A
// column box that was given a name would drop out of these tests.
QList<QCheckBox *> ColumnBoxes(const Dialog &dialog)
{
    QList<QCheckBox *> boxes;
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
        if (box->objectName().isEmpty())
            boxes << box;
    }
    return boxes;
}

// The titles come in the order of the boxes, not in the order they were ticked or passed to
// ShowOnly.
QStringList Ticked(const Dialog &dialog)
{
    QStringList texts;
    for (const QCheckBox *box : ColumnBoxes(dialog)) {
        if (box->isChecked())
            texts << box->text();
    }
    return texts;
}

} // namespace

// The order export dialog over a real order database, the fake order
// service and 7z, offscreen.
class tst_TradeExportDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void boxesFollowTheOrderList();
    void invertTwiceRestoresAndAllFollows();
    void hintsBeforeTheRun_data();
    void hintsBeforeTheRun();
    void saveDialogOpensAtTheLastFolderElseHome_data();
    void saveDialogOpensAtTheLastFolderElseHome();
    void exportPacksSendsAndResendsThePassword();
    void cancelAfterThreeOfTen();
    void orderGoneMidRunEndsItAndSaysSo();
    void failedMessageShowsABox();
    void unwritableFolderSendsNothing();

private:
    void ShowOnly(const QStringList &titles);
    Dialog *NewDialog(QWidget *window, int orders);
    static QList<qint64> Ids(int count);
    QStringList MessagesSent();
    QString Password();
    QString RememberedFolder() const;
    int StatisticsOf(int operation);

    TradeRequestEnv m_env;
    // Replaced before each test; a QTemporaryDir removes its folder when it is destroyed, so no
    // archive is carried over.
    QScopedPointer<QTemporaryDir> m_out;
};

void tst_TradeExportDlg::initTestCase()
{
    QVERIFY(m_env.Start());
    // trade.ini is the current user's.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("exporter"));
    // Uses the same user as SetUid above, so that the column layout ShowOnly saves belongs to the
    // user the dialog runs as.
    QVERIFY(zentrova::settings::CUserConfig::Instance().InitUserConfig(zentrova::settings::CUserConfig::PROVIDER_DB,
                                                                       QStringLiteral("exporter")));
}

void tst_TradeExportDlg::init()
{
    // Reset comes first; the replies and orders that follow are set up on the cleared environment.
    QVERIFY(m_env.Reset());
    m_env.ServiceServer().On(kStatistics, FakeApiReply::Json("{}"));
    m_env.ServiceServer().On(kBuriedPoint, FakeApiReply::Json("{}"));
    // Ten orders are the most a test may ask of Ids, as higher positions have no stored order.
    QVERIFY(OrdersFixture::Write(10));
    m_out.reset(new QTemporaryDir);
    ShowOnly({QStringLiteral("订单编号"), QStringLiteral("客户姓名")});
}

// The order list's layout with only these columns shown.
void tst_TradeExportDlg::ShowOnly(const QStringList &titles)
{
    const QMap<int, QString> columns = Zentrova::trade::TableInfo::Instance()->GetColumnTitles();
    QVector<_tagColumnInfo> layout;
    // Lists every known column and marks those not named as hidden, so nothing from an earlier
    // layout stays visible. An empty list of titles hides them all.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        layout << _tagColumnInfo(it.key(), 80, titles.contains(it.value()));
    QVERIFY(zentrova::settings::CUserConfig::Instance().SetOrderColumnInfo(layout));
}

Dialog *tst_TradeExportDlg::NewDialog(QWidget *window, int orders)
{
    // The dialog deletes itself on closing, so tests that run an export hold it in a QPointer and
    // take its turning null as the sign that it closed. If it stays open, its parent window
    // deletes it at the end of the test.
    auto *dialog = new Dialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Content()->SetOrderIds(Ids(orders));
    dialog->show();
    return dialog;
}

QList<qint64> tst_TradeExportDlg::Ids(int count)
{
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids << OrdersFixture::OrderId(i);
    return ids;
}

QStringList tst_TradeExportDlg::MessagesSent()
{
    // Gives one entry for each message sent, which lets the tests use the size as the number of
    // messages and the text as the four digits of the archive's name.
    return m_env.Orders().Customers().IdentityNumbers();
}

QString tst_TradeExportDlg::Password()
{
    // Takes the last message, so after a resend this is the password that was sent again; it is
    // empty if no message was sent.
    const auto calls = m_env.ServiceServer().CallsOf(FakeOrderService::ShortMessageMethod);
    return calls.isEmpty() ? QString()
                           : Zentrova::test::FakeMessageService::ParamValue(calls.last(), QStringLiteral("unzip_pwd"));
}

QString tst_TradeExportDlg::RememberedFolder() const
{
    Zentrova::utils::IniSetting ini(
        Zentrova::network::config::GetTradeIniPath(Zentrova::network::config::CurrentUid()));
    return ini.GetText(QStringLiteral("TradeExport"), QStringLiteral("TradeExportPath"));
}

int tst_TradeExportDlg::StatisticsOf(int operation)
{
    int clicks = 0;
    for (const auto &call : m_env.ServiceServer().CallsOf(kStatistics)) {
        // A call can carry several statistics at once, so the entries are counted and not the
        // calls.
        for (const QVariant &item : call.ParamJsonObject().value(QStringLiteral("logStatistics")).toList())
            clicks += item.toMap().value(QStringLiteral("operationId")).toInt() == operation ? 1 : 0;
    }
    return clicks;
}

// The boxes stand in their titles' order; "全选" waits for the first change.
void tst_TradeExportDlg::boxesFollowTheOrderList()
{
    QWidget window;
    Dialog *dialog = NewDialog(&window, 1);
    QStringList texts;
    for (const QCheckBox *box : ColumnBoxes(*dialog))
        texts << box->text();
    QCOMPARE(texts, ExportColumns::Map().keys());
    // The layout was given with 订单编号 first; the result is the other way round because it follows
    // the boxes.
    QCOMPARE(Ticked(*dialog), (QStringList{QStringLiteral("客户姓名"), QStringLiteral("订单编号")}));
    QVERIFY(!dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxAll"))->isChecked());
    QCOMPARE(dialog->Content()->windowTitle(), QStringLiteral("订单导出"));
}

void tst_TradeExportDlg::invertTwiceRestoresAndAllFollows()
{
    QWidget window;
    Dialog *dialog = NewDialog(&window, 1);
    auto *all = dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxAll"));
    auto *invert = dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxInvert"));
    const QStringList first = Ticked(*dialog);
    invert->click();
    // With every box flipped, the number ticked is the total minus those ticked before; the second
    // click has to bring back the very same titles.
    QCOMPARE(Ticked(*dialog).size(), ColumnBoxes(*dialog).size() - first.size());
    invert->click();
    QCOMPARE(Ticked(*dialog), first);
    all->click();
    QCOMPARE(Ticked(*dialog).size(), ColumnBoxes(*dialog).size());
    QVERIFY(!invert->isChecked());
    // Unticking one column has to clear "全选", and ticking it again has to set it, although "全选"
    // itself isn't clicked.
    ColumnBoxes(*dialog).first()->click();
    QVERIFY(!all->isChecked());
    ColumnBoxes(*dialog).first()->click();
    QVERIFY(all->isChecked());
    // Everything is ticked at this point, so inverting leaves nothing ticked and "全选" off.
    invert->click();
    QVERIFY(Ticked(*dialog).isEmpty());
    QVERIFY(!all->isChecked());
}

void tst_TradeExportDlg::hintsBeforeTheRun_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("hint");
    QTest::newRow("no box") << false << "提示：请勾选导出字段！";
    QTest::newRow("no file") << true << "提示：请选择文件！";
}

// Each click counts, before any check.
void tst_TradeExportDlg::hintsBeforeTheRun()
{
    QFETCH(bool, ticked);
    QFETCH(QString, hint);
    // Has to come before NewDialog, because the boxes take their ticks from the saved layout when
    // the dialog is made.
    if (!ticked)
        ShowOnly({});
    auto &service = m_env.Network().ServiceServer().Http();
    const auto exportClicks = [&service] {
        int clicks = 0;
        // The log requests share one path, so those of the export button are picked out by the
        // level2 value in their query.
        for (const auto &request : service.RequestsTo(Zentrova::test::FakeNetworkEnvironment::DotLogPath()))
            clicks += request.query.queryItemValue(QStringLiteral("level2")) == QLatin1String("OrderExport") ? 1 : 0;
        return clicks;
    };
    // The server may already hold export clicks from an earlier row or test, so the difference is
    // compared and not the total.
    const int before = exportClicks();
    QWidget window;
    Dialog *dialog = NewDialog(&window, 1);
    ModalAnswers answers;
    // An empty choice for each of the two clicks. Pending isn't checked afterwards, so a row that
    // ends before the file dialog passes as well.
    answers.Then(ModalAnswers::ChooseFile(QString())).Then(ModalAnswers::ChooseFile(QString()));
    dialog->findChild<QPushButton *>(QStringLiteral("btnExport"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("btnExport"))->click();
    auto *info = dialog->findChild<QLabel *>(QStringLiteral("labelInfo"));
    QCOMPARE(info->text(), QStringLiteral("<font color=\"red\">%1</font>").arg(hint));
    QVERIFY(dialog->isVisible());
    // The requests arrive after the clicks have returned, so both counters are waited for; two
    // clicks have to give two in each.
    QTRY_COMPARE(StatisticsOf(207007), 2);
    QTRY_COMPARE(exportClicks() - before, 2);
}

void tst_TradeExportDlg::saveDialogOpensAtTheLastFolderElseHome_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("home");
    // The three cases: nothing remembered opens home, an existing folder opens itself, and a
    // remembered folder that is gone falls back to home.
    QTest::newRow("never used") << QString() << false << true;
    QTest::newRow("used") << "last" << false << false;
    QTest::newRow("used, removed since") << "last" << true << true;
}

void tst_TradeExportDlg::saveDialogOpensAtTheLastFolderElseHome()
{
    QFETCH(QString, remembered);
    QFETCH(bool, removed);
    QFETCH(bool, home);
    const QString folder = remembered.isEmpty() ? QString() : m_out->filePath(remembered);
    if (!folder.isEmpty())
        QVERIFY(QDir().mkpath(folder));
    // Writes the setting straight into trade.ini, so the test needs no earlier export; for "never
    // used" the value written is empty.
    Zentrova::utils::IniSetting(Zentrova::network::config::GetTradeIniPath(Zentrova::network::config::CurrentUid()))
        .SetValue(QStringLiteral("TradeExport"), QStringLiteral("TradeExportPath"), folder);
    // Removed after it was remembered, which leaves trade.ini naming a folder that no longer
    // exists.
    if (removed)
        QVERIFY(QDir(folder).removeRecursively());
    QWidget window;
    Dialog *dialog = NewDialog(&window, 1);
    QString opened;
    ModalAnswers answers;
    answers.Then(ModalAnswers::CancelFileSeeingFolder(opened));
    dialog->findChild<QPushButton *>(QStringLiteral("btnExport"))->click();
    // Makes sure that the file dialog was really opened; without it, opened would just still be
    // empty.
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(opened, home ? QDir::homePath() : folder);
}

void tst_TradeExportDlg::exportPacksSendsAndResendsThePassword()
{
    QWidget window;
    QPointer<Dialog> dialog = NewDialog(&window, 10);
    Result result;
    ModalAnswers answers;
    // The second answer waits for two messages: the one the run sends by itself and the one from
    // the resend button.
    answers.Then(ModalAnswers::ChooseFile(m_out->filePath(QStringLiteral("orders.zip"))))
        .Then(ReadResult(result, [this] { return MessagesSent().size() == 2; }));
    dialog->Content()->findChild<QPushButton *>(QStringLiteral("btnExport"))->click();
    QTRY_VERIFY(!dialog);
    QVERIFY(result.text.startsWith(QStringLiteral("完成导出")));
    QVERIFY(result.offersFile);
    QVERIFY(result.offersResend);
    const QStringList archives = QDir(m_out->path()).entryList(QDir::Files);
    QCOMPARE(archives.size(), 1);
    // The run puts four digits into the chosen name, so orders.zip is stored as, say,
    // orders.4821.zip.
    QVERIFY(QRegularExpression(QStringLiteral("^orders\\.\\d{4}\\.zip$")).match(archives.first()).hasMatch());
    QCOMPARE(MessagesSent().size(), 2);
    // "orders." is seven characters long, so mid(7, 4) cuts out the four digits, 4821 in that
    // example. The message names the archive its password belongs to.
    QCOMPARE(MessagesSent().first(), archives.first().mid(7, 4));
    QCOMPARE(MessagesSent().last(), MessagesSent().first());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{6}$")).match(Password()).hasMatch());
    // Has 7z test the archive with the password from the message; an exit code of 0 means that it
    // opens and is intact.
    QCOMPARE(Run7z({QStringLiteral("t"), QStringLiteral("-p") + Password(), m_out->filePath(archives.first())}), 0);
    QCOMPARE(RememberedFolder(), m_out->path());
}

void tst_TradeExportDlg::cancelAfterThreeOfTen()
{
    QWidget window;
    QPointer<Dialog> dialog = NewDialog(&window, 10);
    // Cancels as the bar reaches 3: a timer could miss that value.
    QTimer canceller;
    // A timer with no interval looks for the progress window on each turn of the event loop, since
    // it doesn't exist until the file is chosen. It stops once the frame is found, so the bar is
    // connected a single time.
    connect(&canceller, &QTimer::timeout, [&canceller] {
        VaProgressFrame *frame = Zentrova::test::ProgressFrame();
        if (!frame)
            return;
        canceller.stop();
        // Runs inside the bar's own change to 3, so the cancel is in before a later value is set.
        // With frame as the context, the connection ends with the window.
        connect(frame->findChild<QProgressBar *>(), &QProgressBar::valueChanged, frame, [frame](int value) {
            if (value == 3)
                FrameButton(frame, QStringLiteral("取消"))->click();
        });
    });
    canceller.start(0);
    Result result;
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(m_out->filePath(QStringLiteral("orders.zip")))).Then(ReadResult(result));
    dialog->Content()->findChild<QPushButton *>(QStringLiteral("btnExport"))->click();
    QTRY_VERIFY(!dialog);
    QCOMPARE(result.text, QStringLiteral("导出订单被取消，完成导出了3个订单,未完成7个订单"));
    // A cancelled run still packs the three finished orders, so their password is sent once.
    QTRY_COMPARE(MessagesSent().size(), 1);
}

// The third of six orders is deleted after it was ticked: the run ends there
// and says so, and still offers the two written and sends their password.
void tst_TradeExportDlg::orderGoneMidRunEndsItAndSaysSo()
{
    QWidget window;
    QPointer<Dialog> dialog = NewDialog(&window, 6);
    // Deleted after the dialog was given its ids, so the run meets a number without an order.
    // Position 2 is the third: two are written, and four, the missing one among them, count as
    // unfinished.
    QVERIFY(m_env.Db().Exec(QStringLiteral("DELETE FROM order_data WHERE order_id=%1").arg(OrdersFixture::OrderId(2))));
    Result result;
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(m_out->filePath(QStringLiteral("orders.zip")))).Then(ReadResult(result));
    dialog->Content()->findChild<QPushButton *>(QStringLiteral("btnExport"))->click();
    QTRY_VERIFY(!dialog);
    QCOMPARE(result.text, QStringLiteral("导出订单中断：订单%1已不在本地订单库中，完成导出了2个订单,未完成4个订单")
                              .arg(OrdersFixture::OrderId(2)));
    QVERIFY(result.offersFile);
    QVERIFY(result.offersResend);
    QTRY_COMPARE(MessagesSent().size(), 1);
    const QStringList archives = QDir(m_out->path()).entryList(QDir::Files);
    QCOMPARE(archives.size(), 1);
    // Unpacks the archive with the password from the message and reads the order numbers in the
    // first column, to show that exactly the two orders before the gap were written.
    QCOMPARE(Zentrova::test::PackedWorkbookFirstColumn(m_out->filePath(archives.first()), Password(),
                                                       m_out->filePath(QStringLiteral("opened"))),
             (QStringList{QString::number(OrdersFixture::OrderId(0)), QString::number(OrdersFixture::OrderId(1))}));
}

void tst_TradeExportDlg::failedMessageShowsABox()
{
    // Makes the sending of the message fail while the export itself goes through.
    m_env.Orders().Failures().Fail(FakeOrderService::ShortMessageMethod, "9", QStringLiteral("系统繁忙"));
    QWidget window;
    QPointer<Dialog> dialog = NewDialog(&window, 2);
    Result result;
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(m_out->filePath(QStringLiteral("orders.zip"))))
        .Then(ModalAnswers::Click(QMessageBox::Ok))
        .Then(ReadResult(result));
    dialog->Content()->findChild<QPushButton *>(QStringLiteral("btnExport"))->click();
    QTRY_VERIFY(!dialog);
    QCOMPARE(answers.Seen().size(), 3);
    // Compared as a set, so the order in which the box's title and text were recorded doesn't
    // matter.
    QCOMPARE(answers.Seen().at(1).split(QLatin1Char('|')).toSet(),
             (QSet<QString>{QStringLiteral("橙岭工作台"), QStringLiteral("系统繁忙")}));
    // The password didn't arrive, so the window has to let the user send it again.
    QVERIFY(result.offersResend);
}

// A folder that can't be written, whoever runs the test (root writes a
// read-only one): its name is a plain file's.
void tst_TradeExportDlg::unwritableFolderSendsNothing()
{
    QFile plain(m_out->filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QWidget window;
    QPointer<Dialog> dialog = NewDialog(&window, 3);
    Result result;
    ModalAnswers answers;
    // The path treats the file "plain" as a folder, so no archive can be created under it.
    answers.Then(ModalAnswers::ChooseFile(plain.fileName() + QStringLiteral("/orders.zip"))).Then(ReadResult(result));
    dialog->Content()->findChild<QPushButton *>(QStringLiteral("btnExport"))->click();
    QTRY_VERIFY(!dialog);
    QCOMPARE(result.text, QStringLiteral("导出订单失败，未能生成加密压缩文件"));
    QVERIFY(!result.offersFile);
    QVERIFY(!result.offersResend);
    // Nothing half-written may be left next to "plain".
    QCOMPARE(QDir(m_out->path()).entryList(QDir::Files), QStringList{QStringLiteral("plain")});
    // Without an archive there is no password worth sending, so the service must not have received
    // a message.
    QVERIFY(MessagesSent().isEmpty());
}

QTEST_MAIN(tst_TradeExportDlg)
#include "tst_TradeExportDlg.moc"
