/*
 * Runs the plug-in's comment-pair thread, upload thread and delete flow against one sandbox and
 * checks what the sandbox prints for each. The sandbox is started once and shared, and Qt Test
 * calls the slots in the order they are declared. That order matters: the delete test works on the
 * item demo-1 and needs the ware number its row holds after the upload test. The delete is also
 * checked in the goods database.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/upload/SyncRedCommentThread.h"
#include "WarePlugin/commands/WareDeleteFlow.h"
#include "WarePlugin/upload/WareUploadThread.h"
#include "ware/WareSandbox.h"

#include <QtTest>

using Zentrova::ware::SyncRedCommentThread;
using Zentrova::ware::WareUploadThread;
using Zentrova::ware::entity::WareDataEntity;

// The sandbox as make demo starts it for a flash-sale shop: the comment pairs
// the goods plug-in sends show in its output.
class tst_SandboxCommentPairs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commentPairShowsInSandboxOutput();
    void uploadedGoodsShowInSandboxOutput();
    void onlineDeleteShowsInSandboxOutput();

private:
    // Uploads the item to the sandbox; true when it succeeded.
    bool Upload(const QString &clientId);

    Zentrova::test::WareSandbox m_sandbox;
};

void tst_SandboxCommentPairs::initTestCase()
{
    QVERIFY(m_sandbox.Start(true));
    QVERIFY2(m_sandbox.Output().contains("\nflash-sale shop: yes\n"), m_sandbox.Output().constData());
}

void tst_SandboxCommentPairs::commentPairShowsInSandboxOutput()
{
    SyncRedCommentThread thread;
    thread.start();

    thread.AddSyncPair(9001, 9000);

    QVERIFY2(m_sandbox.WaitForOutput("comment pair: new SKU 9001 takes the comments of SKU 9000\n"),
             m_sandbox.Output().constData());
}

bool tst_SandboxCommentPairs::Upload(const QString &clientId)
{
    WareUploadThread thread;
    // The upload thread asks for the description's conversion by signal. A direct connection runs
    // the answer in the emitting thread before the emit returns, so the flag is set by the time
    // the upload goes on.
    connect(
        &thread, &WareUploadThread::ConvertWareImg, this, [&thread](WareDataEntity &) { thread.SetDescConverted(true); },
        Qt::DirectConnection);
    QSignalSpy items(&thread, &WareUploadThread::UploadSignal);
    QSignalSpy finished(&thread, &WareUploadThread::UploadFinishedSignal);
    thread.StartUpload(0, {clientId});
    // If this wait runs out, ended is false and the check below never calls first() on an empty
    // spy.
    const bool ended = finished.wait(20000);
    thread.wait();
    const bool succeeded = ended && finished.first() == QVariantList({1, 0});
    if (!succeeded && !items.isEmpty())
        qWarning() << "upload:" << items.last().at(4).toString();
    return succeeded;
}

// The demo's path: a local item goes up, its title is changed in the list,
// and the update carries the new title.
void tst_SandboxCommentPairs::uploadedGoodsShowInSandboxOutput()
{
    const auto db = Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb();
    WareDataEntity ware(QStringLiteral("demo-1"));
    ware.SetTitle(QStringLiteral("沙盒绿茶"));
    ware.SetCid(9);
    ware.SetQxPrice(1200);
    ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
    QVERIFY(db->SaveWareWithImages(&ware));
    // There is no WHERE clause: the flag is set on all rows of the table, demo-1 among them.
    QVERIFY(db->ExecSql(QStringLiteral("UPDATE ware_data SET is_wareinfo_complete=1"), {}));
    QVERIFY(Upload(ware.GetClientId()));
    QVERIFY2(m_sandbox.WaitForOutput("goods added: 沙盒绿茶\n"), m_sandbox.Output().constData());

    QVERIFY(db->ExecSql(QStringLiteral("UPDATE ware_data SET title=? WHERE client_id=?"),
                        {QStringLiteral("沙盒绿茶 新"), ware.GetClientId()}));
    QVERIFY(Upload(ware.GetClientId()));
    // Waits for the new title. The check after it does not wait and reads only what has arrived by
    // then.
    QVERIFY2(m_sandbox.WaitForOutput(", title 沙盒绿茶 新\n"), m_sandbox.Output().constData());
    QVERIFY(m_sandbox.Output().contains("goods updated: ware "));
}

// The goods uploaded above are deleted online, then go to the recycle bin.
void tst_SandboxCommentPairs::onlineDeleteShowsInSandboxOutput()
{
    // The column name goes into the SQL text because SQL cannot bind a name as a value.
    const auto demoField = [this](const char *column) {
        return m_sandbox.Db().Scalar(QStringLiteral("Ware"),
                            QStringLiteral("SELECT %1 FROM ware_data WHERE client_id='demo-1'").arg(column));
    };
    WARE_LIST_STRUCT row;
    row.client_id = QStringLiteral("demo-1");
    row.ware_id = demoField("ware_id").toLongLong();
    // A row that never got a number reads as 0, which ends the test before the delete is tried
    // with it.
    QVERIFY(row.ware_id > 0);
    Zentrova::ware::WareDeleteFlow flow;
    const auto online = Zentrova::ware::DeleteConfirmation::Build(WARE_CLASS_FORSALE, false);
    QCOMPARE(flow.DeleteWares({row}, online, false).successes, 1);
    QVERIFY2(m_sandbox.WaitForOutput("goods deleted: ware " + QByteArray::number(row.ware_id) + "\n"),
             m_sandbox.Output().constData());
    // The local row has to outlive the online delete, since the status is read from it by its
    // client_id.
    QCOMPARE(demoField("ware_status").toInt(), 2015);
}

QTEST_GUILESS_MAIN(tst_SandboxCommentPairs)
#include "tst_SandboxCommentPairs.moc"
