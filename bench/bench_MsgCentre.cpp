// The message centre over a msg.db of 50 000 messages, 29 000 of them in one
// of six categories: the window opened on that category, page changes
// between its last and first page, and repaints of the category list with its
// six unread counts; against the page's SELECT, the count and the six unread
// COUNTs through a bare QSqlQuery on the same file.

#include "BenchReport.h"
#include "InTurns.h"
#include "RatioReporter.h"
#include "common/utils/PinLocalTimeZone.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "message/MsgFixture.h"
#include "shell/messageui/MsgCenterDlg.h"
#include "support/DefaultSkin.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using Zentrova::mainframe::MsgCenterDlg;
using Zentrova::message::MsgManager;
using Zentrova::test::FakeMessageService;
using Zentrova::test::MsgFixture;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

const int kMessages = 50000;
const int kBigCategory = 29000;
const int kPerPage = 8;
const char kBigIdentity[] = "qx_order";
const char kBigName[] = "交易消息";
const QStringList kOtherIdentities{"qx_official", "plugin_center", "qx_goods", "qx_shop", "qx_service"};

std::unique_ptr<MsgCenterDlg> g_centre;
QString g_dbPath;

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

QPushButton *Button(const char *name)
{
    return g_centre->findChild<QPushButton *>(QLatin1String(name));
}

InTurns g_opening;

bool OpenOnce()
{
    g_centre = std::make_unique<MsgCenterDlg>();
    g_centre->ShowCategory(1, QString::fromUtf8(kBigName));
    return g_centre->MsgItems().size() == kPerPage;
}

// Last page, then first page, and so on: each iteration one change, with
// what the event loop does after it (layout, the old entries' deletion).
void PageChange(benchmark::State &state)
{
    QPushButton *last = Button("btnLastPage");
    QPushButton *first = Button("btnFirstPage");
    // What the opened window left to the event loop (its own polish) is no
    // page change's.
    QCoreApplication::processEvents();
    bool toLast = true;
    for (auto _ : state) {
        (toLast ? last : first)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        toLast = !toLast;
    }
}

void ListRepaint(benchmark::State &state)
{
    g_centre->show();
    while (!g_centre->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QWidget *list = g_centre->CategoryList()->viewport();
    for (auto _ : state)
        list->repaint();
}

// The reference side: statements as the tables run them, on a connection of its own.
QSqlDatabase &Bare()
{
    static QSqlDatabase db = [] {
        QSqlDatabase opened = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-bare"));
        opened.setDatabaseName(g_dbPath);
        opened.open();
        return opened;
    }();
    return db;
}

int BareCount(const QString &sql, const QString &category)
{
    QSqlQuery query(Bare());
    query.prepare(sql);
    query.addBindValue(category);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

void BarePage(int offset)
{
    QSqlQuery query(Bare());
    query.prepare(QStringLiteral("SELECT id, source, type, category, item, detail, time, platform, isread "
                                 "FROM messages WHERE category=? ORDER BY time DESC LIMIT ? OFFSET ?"));
    query.addBindValue(QString::fromLatin1(kBigIdentity));
    query.addBindValue(kPerPage);
    query.addBindValue(offset);
    if (query.exec()) {
        while (query.next())
            benchmark::DoNotOptimize(query.value(5).toString());
    }
}

void PageSelect(benchmark::State &state)
{
    const int lastOffset = (kBigCategory - 1) / kPerPage * kPerPage;
    bool toLast = true;
    for (auto _ : state) {
        BarePage(toLast ? lastOffset : 0);
        toLast = !toLast;
    }
}

bool FirstPageAndCount()
{
    BarePage(0);
    return BareCount(QStringLiteral("SELECT COUNT(*) FROM messages WHERE category=?"),
                     QString::fromLatin1(kBigIdentity))
           == kBigCategory;
}

// The window built on the category, against the page's SELECT and
// the count, in turns: the process's first widgets (its fonts) and a warming
// round of each block are no opening's.
void OpeningInTurns(benchmark::State &state)
{
    for (auto _ : state) {
        g_opening = InTurns::Run(InTurns::ThreadCpu, 15, 4, OpenOnce, FirstPageAndCount);
        if (g_opening.failed)
            state.SkipWithError("a side failed");
        state.counters["ratio"] = g_opening.turnRatio;
    }
}

void SixCounts(benchmark::State &state)
{
    const QStringList identities = QStringList{QString::fromLatin1(kBigIdentity)} + kOtherIdentities;
    for (auto _ : state) {
        for (const QString &identity : identities)
            benchmark::DoNotOptimize(
                BareCount(QStringLiteral("SELECT COUNT(*) FROM messages WHERE category=? AND isread=0"), identity));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // As the shell does at its start.
    Zentrova::utils::PinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgFixture fixture;
    // The window's looks as the program has them.
    if (!Zentrova::test::UseDefaultSkin() || !fixture.Start() || !AddCategories(fixture.Service()) || !fixture.WaitUntilReady(fixture.FreshManager())
        || !StoreMessages())
        return 1;
    g_dbPath = fixture.MsgDbPath();
    if (MsgManager::Instance()->GetCategoryByParent(MsgManager::MsgType::MSG_TYPE_SYSTEM).size() != 6)
        return 1;

    benchmark::RegisterBenchmark("OpeningInTurns", OpeningInTurns)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("PageChange", PageChange)->Unit(benchmark::kMillisecond)->Iterations(100);
    benchmark::RegisterBenchmark("PageSelect", PageSelect)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ListRepaint", ListRepaint)->Unit(benchmark::kMillisecond)->Iterations(100);
    benchmark::RegisterBenchmark("SixCounts", SixCounts)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    BenchReport::Turns("opening on 29 000 messages, the window", g_opening, 2.0);
    reporter.PrintRatios("PageChange", "PageSelect", "a page change", "the window", 3.0);
    reporter.PrintRatios("ListRepaint", "SixCounts", "a category list repaint", "the list", 3.0);
    g_centre.reset();
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}
