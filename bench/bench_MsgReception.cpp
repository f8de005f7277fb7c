// Receives one pulled list of 5 000 system messages through the message
// manager (parsing, classifying, logging, storing, counting) and stores the
// same rows through the message table's AddMsgs, on the same file, and prints
// how their times compare.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "common/utils/PinLocalTimeZone.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "message/MsgManager.h"
#include "message/PushedMsgReader.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakePushServer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

using Zentrova::database::DatabaseManage;
using Zentrova::message::MsgManager;
using Zentrova::message::PushedMsgReader;
using Zentrova::test::FakePushServer;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

const int kMessages = 5000;
QString g_dbPath;

QVariantList PulledList()
{
    QJsonArray list;
    for (int i = 1; i <= kMessages; ++i) {
        const QJsonObject content{{"title", QStringLiteral("系统通知 %1").arg(i)},
                                  {"content", QStringLiteral("店铺的第 %1 条通知").arg(i)},
                                  {"extend1", "e1"},
                                  {"extend2", "e2"}};
        list.append(FakePushServer::PushedMessage(quint64(i), 1, QStringLiteral("qx_official"),
                                                  QStringLiteral("notice"), content));
    }
    return list.toVariantList();
}

QList<MsgDataEntityPtr> RowsOf(const QVariantList &list)
{
    QList<MsgDataEntityPtr> rows;
    for (const QVariant &element : list) {
        QVariantMap form;
        QVariantMap content;
        PushedMsgReader::ReadFormAndContent(element, form, content);
        rows.append(PushedMsgReader::ReadMsgData(element, form, content));
    }
    return rows;
}

// A connection of its own, so that the program's connection is left alone.
void ClearMessages()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-clear"));
        db.setDatabaseName(g_dbPath);
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("DELETE FROM messages"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-clear"));
}

QVariant g_list;
QList<MsgDataEntityPtr> g_rows;

bool ClearedMessages()
{
    ClearMessages();
    return true;
}

bool ThroughOnRecvMsgs()
{
    MsgManager::Instance()->OnRecvMsgs(g_list);
    return true;
}

bool ThroughAddMsgs()
{
    return DatabaseManage::Instance()->GetMsgDb()->AddMsgs(g_rows);
}

} // namespace

int main(int argc, char **argv)
{
    // As the shell does at its start.
    Zentrova::utils::PinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The manager's metadata requests go to the fake servers, not out.
    Zentrova::test::FakeNetworkEnvironment network;
    if (!dir.isValid() || !network.Start())
        return 1;
    DatabaseManage::Instance()->SetRootDir(dir.path());
    DatabaseManage::Instance()->Initialization(QStringLiteral("benchuser"));
    g_dbPath = dir.filePath(QStringLiteral("users/benchuser/msg.db"));
    if (!MsgManager::Instance() || !DatabaseManage::Instance()->GetMsgDb())
        return 1;

    g_list = PulledList();
    g_rows = RowsOf(g_list.toList());
    TurnsBench::Add("PulledInTurns", {"5000 pulled messages, OnRecvMsgs / AddMsgs", 1.5, InTurns::ProcessCpu, 10, 2},
                    {&ClearedMessages, &ThroughOnRecvMsgs}, {&ClearedMessages, &ThroughAddMsgs});
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
