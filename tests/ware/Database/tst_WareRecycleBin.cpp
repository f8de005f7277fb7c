/*
 * Checks what happens to a stored item when it is moved to the recycle bin, restored or deleted.
 * Before each test a new user gets fresh tables, one item with a SKU and four pictures, and three
 * picture files. The tests then call the database interface and read the result with plain SQL and
 * file checks, so they don't depend on the interface's own reading methods.
 */
#include "support/WareDbEnv.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "support/LogCapture.h"

#include <QtTest>

using namespace Zentrova::ware::database;
using namespace Zentrova::ware::entity;
using Zentrova::test::LogCapture;
using Zentrova::test::WareDbEnv;

namespace {

// Asks the manager on each call instead of keeping the pointer, since init switches the user
// between tests.
QSharedPointer<WareDbInterface> Db()
{
    return WareDBMgr::Instance()->GetWareDb();
}

bool Touch(const QString &path)
{
    // QFile doesn't create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

WareImgEntityPtr Image(const QString &name, qint16 state, qint64 imgId)
{
    WareImgEntityPtr image(new WareImgEntity);
    image->SetClientId("c1");
    image->SetName(name);
    // Differs from the name on purpose, so a test can see whether a restore replaced the address
    // with the file name.
    image->SetImgUrl("http://img/" + name);
    image->SetState(state);
    image->SetImgId(imgId);
    image->SetIsOnlineMainPic(1);
    return image;
}

// An item that was on the marketplace, with a SKU and four pictures.
bool StoreUploadedWare()
{
    QSharedPointer<WareDataEntity> ware(new WareDataEntity("c1"));
    ware->SetWareId(55);
    ware->SetWareStatus(8);
    // This and the error text are set to values that a restore must clear.
    ware->SetUploadStatus(2);
    ware->SetErrorMsg("failed");
    ware->SetLogo("logo.jpg");
    WareSkuEntityPtr sku(new WareSkuEntity);
    sku->SetClientId("c1");
    sku->SetSkuId(66);
    sku->SetAttributes("1:1");
    ware->SkuList() << sku;
    // The four cases for a restore: state 0 with a file, state 0 without one, no name at all, and
    // a picture already in state 2.
    ware->ImageMap()[0] << Image("here.jpg", 0, 1) << Image("gone.jpg", 0, 2) << Image("", 0, 3)
                        << Image("local.jpg", 2, 0);
    return Db()->SaveWareWithImages(ware.data());
}

} // namespace

class tst_WareRecycleBin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void recycleBinThenRestore();
    void restoreToAnotherStatusChangesNothing();
    void restoreWithoutWareIdLeavesPictures();
    void deleteWareEmptiesTheFourTablesAndFiles();
    void deleteWareRollsBackWithCallersTransaction();
    void removePermanentlyStaysInThePicturesFolder();
    void emptyInputs();

private:
    QScopedPointer<WareDbEnv> m_env;
};

void tst_WareRecycleBin::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_WareRecycleBin::init()
{
    m_env->UseNewUser();
    QVERIFY(Db()->CreateTables());
    QVERIFY(StoreUploadedWare());
    // gone.jpg is left out on purpose: its row exists but its file doesn't.
    for (const char *name : {"here.jpg", "local.jpg", "logo.jpg"})
        QVERIFY(Touch(m_env->ImagesDir() + name));
}

void tst_WareRecycleBin::recycleBinThenRestore()
{
    QVERIFY(Db()->RemoveWare("c1", false));
    QCOMPARE(m_env->Scalar("Ware", "SELECT ware_status FROM ware_data").toInt(), 2015);
    // The item is in the bin already; moving it again must succeed and keep status 2015.
    QVERIFY(Db()->MoveToRecycleBin("c1"));
    QCOMPARE(m_env->Scalar("Ware", "SELECT ware_status FROM ware_data").toInt(), 2015);

    LogCapture log;
    QVERIFY(Db()->RestoreWare("c1", 55, 2014));
    // Joined in one string, the expected value ends with a comma because error_msg is empty. It
    // can't be NULL, since || with NULL would make the whole result NULL.
    QCOMPARE(m_env->Scalar("Ware", "SELECT ware_id || ',' || ware_status || ',' || status || ',' || upload_status || "
                                   "',' || error_msg FROM ware_data")
                 .toString(),
             QString("0,2014,2,0,"));
    // The stored SKU id 66 must be gone; the comparison holds for NULL as well as for an empty
    // text.
    QCOMPARE(m_env->Scalar("Ware", "SELECT sku_id FROM ware_sku").toString(), QString(""));
    // The inner ORDER BY fixes the order of the joined rows. here.jpg now has its name as address,
    // state 2, id 0 and main flag -1. local.jpg was in state 2 and stays as stored. gone.jpg and
    // the nameless picture are removed.
    QCOMPARE(m_env->Scalar("Ware", "SELECT group_concat(name || ':' || img_url || ':' || state || ':' || img_id || ':' "
                                   "|| is_online_mainPic) FROM (SELECT * FROM ware_image ORDER BY name)")
                 .toString(),
             QString("here.jpg:here.jpg:2:0:-1,local.jpg:http://img/local.jpg:2:0:1"));
    QVERIFY(log.Text().contains("恢复到本地仓库：图片名为空！"));
}

void tst_WareRecycleBin::restoreToAnotherStatusChangesNothing()
{
    QVERIFY(Db()->MoveToRecycleBin("c1"));
    // Any status other than the 2014 used above is shown here by 2013: the call reports success
    // but leaves the item in the bin with its id 55.
    QVERIFY(Db()->RestoreWare("c1", 55, 2013));
    QCOMPARE(m_env->Scalar("Ware", "SELECT ware_status || ',' || ware_id FROM ware_data").toString(),
             QString("2015,55"));
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_image").toInt(), 4);
}

void tst_WareRecycleBin::restoreWithoutWareIdLeavesPictures()
{
    // The id passed in decides, not the stored 55: with 0 the status still changes, but the
    // picture rows are left alone.
    QVERIFY(Db()->RestoreWare("c1", 0, 2014));
    QCOMPARE(m_env->Scalar("Ware", "SELECT ware_status FROM ware_data").toInt(), 2014);
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_image").toInt(), 4);
}

void tst_WareRecycleBin::deleteWareEmptiesTheFourTablesAndFiles()
{
    QVERIFY(Db()->DeleteWare("c1"));
    for (const char *table : {"ware_data", "ware_ext", "ware_sku", "ware_image"})
        QCOMPARE(m_env->Scalar("Ware", QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
    QVERIFY(!QFile::exists(m_env->ImagesDir() + "here.jpg"));
    QVERIFY(!QFile::exists(m_env->ImagesDir() + "logo.jpg"));
    // An empty list is no error: there is nothing to delete.
    QVERIFY(Db()->DeleteWares({}));
}

void tst_WareRecycleBin::deleteWareRollsBackWithCallersTransaction()
{
    QVERIFY(Db()->BeginTransaction());
    // DeleteWare has to join the transaction already open. If it committed on its own, the
    // rollback below could not bring back the item and its four pictures.
    QVERIFY(Db()->DeleteWare("c1"));
    QVERIFY(Db()->Rollback());
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_data").toInt(), 1);
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_image").toInt(), 4);
}

void tst_WareRecycleBin::removePermanentlyStaysInThePicturesFolder()
{
    // The stored logo now points three folders above the pictures folder, and a file is placed
    // there for a careless delete to hit.
    QVERIFY(Db()->ExecSql("UPDATE ware_data SET logo=?", {"../../../victim.jpg"}));
    QVERIFY(Touch(m_env->ImagesDir() + "../../../victim.jpg"));
    QVERIFY(Db()->RemoveWare("c1", true));
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_data").toInt(), 0);
    QVERIFY(QFile::exists(m_env->ImagesDir() + "../../../victim.jpg"));
    // Stays because the row no longer names logo.jpg after the update.
    QVERIFY(QFile::exists(m_env->ImagesDir() + "logo.jpg"));
}

void tst_WareRecycleBin::emptyInputs()
{
    // An empty client id is refused, whereas an id that matches no row counts as success.
    QVERIFY(!Db()->DeleteWare(QString()));
    QVERIFY(!Db()->RestoreWare(QString(), 1, 2014));
    QVERIFY(Db()->MoveToRecycleBin("nobody"));
}

QTEST_GUILESS_MAIN(tst_WareRecycleBin)
#include "tst_WareRecycleBin.moc"
