// How long the message centre leaves the window unanswered, over a msg.db of
// 50 000 messages, 29 000 of them in one of six categories: opening the
// framed centre on that category as the main frame does, a page change
// between its last and first page, a switch to another category and back,
// and the first opening of the subscription window. The shell's own
// application object re-applies the skin as its frames are built, and a
// stand-in main window of the size of the main frame with a plug-in open
// stays beside the centre. A 5 ms timer runs throughout; the longest time
// between two of its ticks is how long the window did not answer. On a busy
// machine much of that is the GUI thread waiting for a core, so the longest
// stretch of its own CPU time between two ticks is given beside it.

#include "BenchReport.h"
#include "common/core/ui/TransBaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/PinLocalTimeZone.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "message/MsgFixture.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/messageui/MsgCenterDlg.h"
#include "shell/messageui/MsgSubscribeWidget.h"
#include "support/TestPaths.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

using Zentrova::core::ui::TransBaseDialog;
using Zentrova::mainframe::MsgCenterDlg;
using Zentrova::mainframe::MsgSubscribeWidget;
using Zentrova::message::MsgManager;
using Zentrova::test::FakeMessageService;
using Zentrova::test::MsgFixture;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

const int kMessages = 50000;
const int kBigCategory = 29000;
const int kPerPage = 8;
const int kLastPage = (kBigCategory + kPerPage - 1) / kPerPage;
const char kBigIdentity[] = "qx_order";
const char kBigName[] = "交易消息";
const char kOtherName[] = "岚港官方";
const QStringList kOtherIdentities{"qx_official", "plugin_center", "qx_goods", "qx_shop", "qx_service"};
// Labels and buttons of the main frame with the goods window open.
const int kMainWindowWidgets = 1200;
const double kLongestGapGoalMs = 100;

using Frame = TransBaseDialog<MsgCenterDlg>;

// The worst of all rounds of one step.
struct Worst
{
    double gapMs = 0;
    double cpuGapMs = 0;
    double doneMs = 0;
};

Worst g_open;
Worst g_page;
Worst g_switch;
Worst g_subscribe;

qint64 ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Runs a step inside the event loop and returns once done() holds on two
// ticks in a row, so that what the step left to the event loop (layout,
// painting, deletions) is measured with it.
class Watch
{
public:
    void Run(const std::function<void()> &start, const std::function<bool()> &done, Worst &worst)
    {
        QEventLoop loop;
        QTimer ticks;
        ticks.setInterval(5);
        int doneTicks = 0;
        bool started = false;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            Tick();
            doneTicks = started && done() ? doneTicks + 1 : 0;
            if (doneTicks == 2) {
                m_doneNs = m_clock.nsecsElapsed();
                loop.quit();
            }
        });
        m_longest = 0;
        m_longestCpu = 0;
        m_clock.start();
        m_last = 0;
        m_lastCpu = ThreadCpuNs();
        ticks.start();
        QTimer::singleShot(0, [&] {
            m_clock.restart();
            m_last = 0;
            m_lastCpu = ThreadCpuNs();
            started = true;
            start();
        });
        loop.exec();
        worst.gapMs = std::max(worst.gapMs, m_longest / 1e6);
        worst.cpuGapMs = std::max(worst.cpuGapMs, m_longestCpu / 1e6);
        worst.doneMs = std::max(worst.doneMs, m_doneNs / 1e6);
    }

private:
    void Tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        const qint64 cpu = ThreadCpuNs();
        m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
        m_lastCpu = cpu;
    }

    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestCpu = 0;
    qint64 m_doneNs = 0;
};

bool AddCategories(FakeMessageService &service)
{
    service.AddCategory(FakeMessageService::SimpleCategory(4, "qx_goods", QStringLiteral("商品消息"), 0));
    service.AddCategory(FakeMessageService::SimpleCategory(5, "qx_shop", QStringLiteral("店铺消息"), 0));
    service.AddCategory(FakeMessageService::SimpleCategory(6, "qx_service", QStringLiteral("服务消息"), 0));
    return true;
}

// Every fifth message unread, one per minute.
bool StoreMessages()
{
    QList<MsgDataEntityPtr> msgs;
    for (int id = 1; id <= kMessages; ++id) {
        MsgDataEntityPtr msg(new MsgDataEntity);
        msg->SetId(quint64(id));
        msg->SetCategory(id <= kBigCategory ? QString::fromLatin1(kBigIdentity)
                                            : kOtherIdentities.at(id % kOtherIdentities.size()));
        msg->SetItem(QStringLiteral("item"));
        msg->SetType(1);
        msg->SetSource(4);
        msg->SetPlatform(QStringLiteral("pc"));
        msg->SetIsRead(id % 5 != 0);
        msg->SetTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(qint64(id) * 60));
        msg->SetDetail(QStringLiteral("{\"title\":\"订单消息 %1\",\"content\":\"第 %1 条\"}").arg(id));
        msgs.append(msg);
    }
    return Zentrova::database::DatabaseManage::Instance()->GetMsgDb()->AddMsgs(msgs);
}

// The skins and the icons' QML as the shell finds them in its folder.
bool LinkSkins()
{
    return QFile::link(Zentrova::test::AppDir() + QStringLiteral("/skins"),
                       Zentrova::network::config::GetAppDirPath() + QStringLiteral("skins"));
}

bool Exposed(QWidget *window)
{
    return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
}

std::unique_ptr<QWidget> MainWindowStandIn()
{
    auto window = std::make_unique<QWidget>();
    auto *grid = new QGridLayout(window.get());
    for (int i = 0; i < kMainWindowWidgets; ++i) {
        QWidget *widget = i % 2 ? static_cast<QWidget *>(new QPushButton(QStringLiteral("按钮 %1").arg(i)))
                                : new QLabel(QStringLiteral("标签 %1").arg(i));
        grid->addWidget(widget, i / 40, i % 40);
    }
    window->resize(1400, 900);
    window->show();
    // Painted before any step, as the main frame is.
    while (!Exposed(window.get()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    return window;
}

QString FieldText(MsgCenterDlg *centre)
{
    return centre->findChild<QLineEdit *>(QStringLiteral("lineEditPage"))->text();
}

bool ShowsPage(MsgCenterDlg *centre, const QString &category, int page)
{
    QListWidgetItem *current = centre->CategoryList()->currentItem();
    return current && current->text() == category && FieldText(centre) == QString::number(page)
           && !centre->MsgItems().isEmpty();
}

std::unique_ptr<Frame> OpenCentre(Watch &watch, Worst &worst)
{
    std::unique_ptr<Frame> frame;
    watch.Run(
        [&] {
            frame = std::make_unique<Frame>();
            frame->Content()->ShowCategory(1, QString::fromUtf8(kBigName));
            frame->show();
        },
        [&] { return Exposed(frame.get()) && ShowsPage(frame->Content(), QString::fromUtf8(kBigName), 1); }, worst);
    return frame;
}

void OpenBench(benchmark::State &state)
{
    Watch watch;
    for (auto _ : state)
        OpenCentre(watch, g_open);
}

void PageChangeBench(benchmark::State &state)
{
    Watch watch;
    Worst opened;
    std::unique_ptr<Frame> frame = OpenCentre(watch, opened);
    MsgCenterDlg *centre = frame->Content();
    const QString name = QString::fromUtf8(kBigName);
    QPushButton *last = centre->findChild<QPushButton *>(QStringLiteral("btnLastPage"));
    QPushButton *first = centre->findChild<QPushButton *>(QStringLiteral("btnFirstPage"));
    for (auto _ : state) {
        watch.Run([last] { last->click(); }, [&] { return ShowsPage(centre, name, kLastPage); }, g_page);
        watch.Run([first] { first->click(); }, [&] { return ShowsPage(centre, name, 1); }, g_page);
    }
}

void SelectRow(QListWidget *list, const QString &name)
{
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

void CategorySwitchBench(benchmark::State &state)
{
    Watch watch;
    Worst opened;
    std::unique_ptr<Frame> frame = OpenCentre(watch, opened);
    MsgCenterDlg *centre = frame->Content();
    QListWidget *list = centre->CategoryList();
    const QString big = QString::fromUtf8(kBigName);
    const QString other = QString::fromUtf8(kOtherName);
    for (auto _ : state) {
        watch.Run([&] { SelectRow(list, other); }, [&] { return ShowsPage(centre, other, 1); }, g_switch);
        watch.Run([&] { SelectRow(list, big); }, [&] { return ShowsPage(centre, big, 1); }, g_switch);
    }
}

void SubscribeBench(benchmark::State &state)
{
    Watch watch;
    for (auto _ : state) {
        state.PauseTiming();
        Worst opened;
        std::unique_ptr<Frame> frame = OpenCentre(watch, opened);
        MsgCenterDlg *centre = frame->Content();
        QPushButton *button = centre->findChild<QPushButton *>(QStringLiteral("m_MsgSubscription"));
        state.ResumeTiming();
        watch.Run([button] { button->click(); },
                  [centre] { return centre->SubscribeDialog() && Exposed(centre->SubscribeDialog()); }, g_subscribe);
    }
}

void PrintGoal(const char *what, const Worst &worst)
{
    std::printf("  %s: longest time without an answer %.1f ms (goal at most %.0f ms; of the GUI thread's own CPU "
                "%.1f ms), done after %.0f ms\n",
                what, worst.gapMs, kLongestGapGoalMs, worst.cpuGapMs, worst.doneMs);
    BenchReport::Bound(std::string("message centre, ") + what + ", longest stall", worst.gapMs, "ms",
                       kLongestGapGoalMs);
    BenchReport::Bound(std::string("message centre, ") + what + ", longest stall of its own CPU", worst.cpuGapMs,
                       "ms", 0);
}

} // namespace

int main(int argc, char **argv)
{
    // As the shell does at its start.
    Zentrova::utils::PinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QXZekApplication app(argc, argv);
    MsgFixture fixture;
    if (!fixture.Start() || !LinkSkins() || !AddCategories(fixture.Service())
        || !fixture.WaitUntilReady(fixture.FreshManager()) || !StoreMessages())
        return 1;
    app.LoadSkin(QStringLiteral("default"));
    if (MsgManager::Instance()->GetCategoryByParent(MsgManager::MsgType::MSG_TYPE_SYSTEM).size() != 6)
        return 1;
    std::unique_ptr<QWidget> mainWindow = MainWindowStandIn();

    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("OpenCentre", OpenBench)->Unit(ms)->Iterations(5);
    benchmark::RegisterBenchmark("PageChange", PageChangeBench)->Unit(ms)->Iterations(10);
    benchmark::RegisterBenchmark("CategorySwitch", CategorySwitchBench)->Unit(ms)->Iterations(10);
    benchmark::RegisterBenchmark("OpenSubscription", SubscribeBench)->Unit(ms)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("the message centre on %d of %d messages, beside a window of %d widgets:\n", kBigCategory, kMessages,
                kMainWindowWidgets);
    PrintGoal("opening on 29 000 messages", g_open);
    PrintGoal("page change (last, first)", g_page);
    PrintGoal("category switch (another, back)", g_switch);
    PrintGoal("subscription window opening", g_subscribe);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
