// 10 000 system messages reaching the message database through the push
// client: a notification on the open stream, then pulls of 100 messages each
// as long as the server says more wait, each list handed to the message
// manager's OnRecvMsgs. The reference sends the same pull bodies through a
// bare QNetworkAccessManager, each reply bounded as ours are (BarePost), reads
// each reply with QJsonDocument and inserts its rows through the message
// table's AddMsgs. Prints the time ratio.

#include "BarePost.h"
#include "BenchReport.h"
#include "TurnsBench.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/PinLocalTimeZone.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "message/MsgManager.h"
#include "message/PushedMsgReader.h"
#include "shell/message/NetworkCommunicate.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakePushServer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using Zentrova::database::DatabaseManage;
using Zentrova::mainframe::network::NetworkCommunicate;
using Zentrova::message::MsgManager;
using Zentrova::message::PushedMsgReader;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakePushServer;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

const int kMessages = 10000;
const int kPerPull = 100;
const int kFirstMessageCmd = 110000;

FakePushServer *g_push = nullptr;
NetworkCommunicate *g_client = nullptr;
QString g_dbPath;
QList<FakeApiCall> g_pulls;

void QueueLists()
{
    for (int first = 1; first <= kMessages; first += kPerPull) {
        QJsonArray list;
        for (int i = first; i < first + kPerPull; ++i) {
            const QJsonObject content{{"title", QStringLiteral("系统通知 %1").arg(i)},
                                      {"content", QStringLiteral("店铺的第 %1 条通知").arg(i)},
                                      {"extend1", "e1"},
                                      {"extend2", "e2"}};
            list.append(FakePushServer::PushedMessage(quint64(i), 1, QStringLiteral("qx_official"),
                                                      QStringLiteral("notice"), content));
        }
        g_push->QueueMessages(FakePushServer::MessagePullMethod, list);
    }
}

// A connection of its own, so that the program's connection is left alone.
qint64 StoredMessages(bool clear)
{
    qint64 count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-count"));
        db.setDatabaseName(g_dbPath);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT count(*) FROM messages")) && query.next())
            count = query.value(0).toLongLong();
        if (clear)
            query.exec(QStringLiteral("DELETE FROM messages"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-count"));
    return count;
}

// Each round starts on an empty message table and the lists queued anew.
bool QueueAnew()
{
    StoredMessages(true);
    QueueLists();
    g_push->ClearCalls();
    return true;
}

bool ThroughPushClient()
{
    int lists = 0;
    QEventLoop loop;
    const QMetaObject::Connection counted = QObject::connect(g_client, &NetworkCommunicate::SignalRecvOrderMsgs, [&] {
        if (++lists == kMessages / kPerPull)
            loop.quit();
    });
    g_push->Notify(kFirstMessageCmd);
    loop.exec();
    QObject::disconnect(counted);
    g_pulls = g_push->PullCalls(FakePushServer::MessagePullMethod);
    return StoredMessages(false) == kMessages;
}

bool StoreList(const QByteArray &answer)
{
    QList<MsgDataEntityPtr> rows;
    const QVariantList list =
        QJsonDocument::fromJson(answer).object().value(QLatin1String("body")).toArray().toVariantList();
    for (const QVariant &element : list) {
        QVariantMap form;
        QVariantMap content;
        PushedMsgReader::ReadFormAndContent(element, form, content);
        rows.append(PushedMsgReader::ReadMsgData(element, form, content));
    }
    return DatabaseManage::Instance()->GetMsgDb()->AddMsgs(rows);
}

// The pulls our side made, sent again. One manager for the whole run, as the
// push client keeps its own.
bool ThroughBarePulls(QNetworkAccessManager &manager)
{
    QNetworkRequest request{QUrl(g_push->PullUrl())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    for (const FakeApiCall &call : qAsConst(g_pulls)) {
        if (!StoreList(BarePost(manager, request, call.body, Zentrova::network::http::ReplyLimits::kApiReply)))
            return false;
    }
    return StoredMessages(false) == kMessages;
}

void LogIn()
{
    Zentrova::utils::HubnestHelp *hubnest = Zentrova::utils::HubnestHelp::Instance();
    hubnest->SetAppKey("bench-key");
    hubnest->SetUUID(QStringLiteral("uuid-bench"));
    auto *user = hubnest->GetCurrentUser();
    user->SetUid(QStringLiteral("benchuser"));
    user->SetAccessToken("bench-token");
    user->SetModel(3);
    user->SetVenderId(7000000001LL);
}

} // namespace

int main(int argc, char **argv)
{
    // As the shell does at its start.
    Zentrova::utils::PinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Zentrova::test::FakeNetworkEnvironment network;
    if (!dir.isValid() || !network.Start())
        return 1;
    LogIn();
    DatabaseManage::Instance()->SetRootDir(dir.path());
    DatabaseManage::Instance()->Initialization(QStringLiteral("benchuser"));
    g_dbPath = dir.filePath(QStringLiteral("users/benchuser/msg.db"));
    if (!MsgManager::Instance() || !DatabaseManage::Instance()->GetMsgDb())
        return 1;
    g_push = &network.PushServer();
    NetworkCommunicate client;
    g_client = &client;
    QObject::connect(&client, &NetworkCommunicate::SignalRecvOrderMsgs, MsgManager::Instance(),
                     &MsgManager::OnRecvMsgs);
    client.Start();
    if (!g_push->WaitForStreams(1))
        return 1;

    // Ours runs first in each turn: the reference sends the pulls it made.
    QNetworkAccessManager manager;
    TurnsBench::Add(
        "PushStreamInTurns",
        {"Push stream, 10000 messages through the push client and OnRecvMsgs", 1.5, InTurns::ProcessCpu, 5, 1},
        {&QueueAnew, &ThroughPushClient}, {&QueueAnew, [&manager] { return ThroughBarePulls(manager); }});
    TurnsBench::RunAll(argc, argv);
    client.Stop();
    return BenchReport::ExitStatus();
}
