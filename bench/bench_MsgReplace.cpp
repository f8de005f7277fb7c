// Writes the same message rows through the table layer's Replace and through
// one bare prepared INSERT loop in one transaction, on the same file, and
// prints how their times compare; then counts unread rows over 100 000.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "database/MsgDb.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

using Zentrova::database::MsgDb;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

// Both sides of each comparison and the unread count go through this one connection, so they work
// on the same file. main opens it before anything else uses it.
QSqlDatabase g_db;

// Ids run from 1 without gaps or repeats. Every third row is qx_official and even ids are unread,
// so of 100000 rows 66667 are qx_order, and 33334 of those are unread.
MsgDb::MsgList Messages(int count)
{
    MsgDb::MsgList msgs;
    const QDateTime base(QDate(2024, 3, 1), QTime(12, 0));
    for (int i = 1; i <= count; ++i) {
        MsgDataEntityPtr msg(new MsgDataEntity);
        msg->SetId(quint64(i));
        msg->SetCategory(i % 3 ? QStringLiteral("qx_order") : QStringLiteral("qx_official"));
        msg->SetItem(QStringLiteral("order-%1").arg(i));
        msg->SetDetail(QStringLiteral("{\"orderId\":%1,\"title\":\"新订单\"}").arg(i));
        msg->SetTime(base.addSecs(i));
        msg->SetPlatform(QStringLiteral("PC"));
        msg->SetIsRead(i % 2);
        msgs << msg;
    }
    return msgs;
}

void Clear()
{
    QSqlQuery(g_db).exec(QStringLiteral("DELETE FROM messages"));
}

// First step of both sides in main: each round writes the same ids again, so the previous round's
// rows have to go first.
bool Cleared()
{
    Clear();
    return true;
}

bool ThroughBareInsert(const MsgDb::MsgList &msgs)
{
    // One transaction for the whole list; without it SQLite would commit every INSERT on its own,
    // and those commits would outweigh the inserts.
    g_db.transaction();
    QSqlQuery query(g_db);
    query.prepare(QStringLiteral("INSERT INTO messages (id,source,type,category,item,detail,time,platform,"
                                 "isread) VALUES (?,?,?,?,?,?,?,?,?)"));
    // Prepared once, bound per row: values go to the placeholders by position, so their order must
    // match the column list above. After exec, binding starts again at the first placeholder.
    for (const MsgDataEntityPtr &msg : msgs) {
        query.addBindValue(msg->GetId());
        query.addBindValue(msg->GetSource());
        query.addBindValue(msg->GetType());
        query.addBindValue(msg->GetCategory());
        query.addBindValue(msg->GetItem());
        query.addBindValue(msg->GetDetail());
        query.addBindValue(msg->GetTime());
        query.addBindValue(msg->GetPlatform());
        query.addBindValue(int(msg->GetIsRead()));
        query.exec();
    }
    return g_db.commit();
}

void UnreadCount(benchmark::State &state)
{
    // Filling the table stays outside the timed loop, and Clear drops what earlier benchmarks
    // left.
    MsgDb db(g_db);
    Clear();
    db.AddMsgs(Messages(100000));
    for (auto _ : state) {
        int count = 0;
        db.GetUnReadMsgCount(QStringLiteral("qx_order"), count);
        benchmark::DoNotOptimize(count);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    g_db.setDatabaseName(dir.filePath(QStringLiteral("msg.db")));
    if (!g_db.open() || !MsgDb(g_db).CheckCreateTable())
        return 1;

    MsgDb db(g_db);
    // Built once, ahead of the rounds, so that making the rows is not timed. The steps below hold
    // these lists and db by reference, so they must outlive RunAll.
    const MsgDb::MsgList fewer = Messages(10000);
    const MsgDb::MsgList more = Messages(100000);
    TurnsBench::Add("Replace10000InTurns", {"10000 messages, Replace / bare INSERT", 0, InTurns::ProcessCpu, 7, 2},
                    {&Cleared, [&db, &fewer] { return db.AddMsgs(fewer); }},
                    {&Cleared, [&fewer] { return ThroughBareInsert(fewer); }});
    TurnsBench::Add("Replace100000InTurns", {"100000 messages, Replace / bare INSERT", 0, InTurns::ProcessCpu, 4, 1},
                    {&Cleared, [&db, &more] { return db.AddMsgs(more); }},
                    {&Cleared, [&more] { return ThroughBareInsert(more); }});
    // The fixed count keeps the library from calling UnreadCount repeatedly to find one, with
    // 100000 rows stored anew each time.
    benchmark::RegisterBenchmark("UnreadCount100000", UnreadCount)->Unit(benchmark::kMillisecond)->Iterations(10);
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
