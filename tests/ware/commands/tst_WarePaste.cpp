/*
 * Pastes copied goods through WarePaste and compares three things: the rows handed back, the items
 * read again from the database, and the picture files on disk. Each test starts from init(), which
 * switches to a new user, creates the tables, writes two picture files and stores the items
 * "shirt" and "trousers". The class type given to WarePaste decides the outcome: 1 makes
 * templates, 4 makes local goods, and the other types tried are refused. The list of recent
 * templates lives in a singleton that outlasts a test, so tests that fill it also clear it.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/commands/WarePaste.h"
#include "common/utils/HubnestHelp.h"
#include "support/LogCapture.h"
#include "support/WareDbEnv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using Zentrova::test::LogCapture;
using Zentrova::test::WareDbEnv;
using Zentrova::utils::HubnestHelp;
using Zentrova::ware::WarePaste;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareImgEntity;
using Zentrova::ware::entity::WareImgEntityPtr;
using Zentrova::ware::entity::WareSkuEntity;
using Zentrova::ware::entity::WareSkuEntityPtr;

namespace {

// The length is given by hand, one byte for the escape and 17 for the text, and must change with
// them. The escape ends before P, which is not a hex digit.
const QByteArray kPicture("\x89PNG picture bytes", 18);

WareSkuEntityPtr Sku(qint64 skuId, const QString &attributes)
{
    WareSkuEntityPtr sku(new WareSkuEntity);
    sku->SetSkuId(skuId);
    sku->SetAttributes(attributes);
    sku->SetQxPrice(1990);
    sku->SetStockNum(5);
    sku->SetStatus(1);
    return sku;
}

WareImgEntityPtr Picture(const QString &name)
{
    WareImgEntityPtr image(new WareImgEntity);
    image->SetName(name);
    image->SetImgUrl(name);
    image->SetState(2);
    return image;
}

QStringList PastedIds(const QList<WARE_LIST_STRUCT> &rows)
{
    QStringList ids;
    for (const WARE_LIST_STRUCT &row : rows)
        ids << row.client_id;
    return ids;
}

} // namespace

// Copied goods pasted as new local items, on the goods database of a
// logged-in user with real picture files.
class tst_WarePaste : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pastedTemplatesAreNewItemsWithTheirOwnPictures();
    void pastedLocalGoodsHaveNoTemplateName();
    void onlyTemplatesAndTheLocalStoreTakeAPaste_data();
    void onlyTemplatesAndTheLocalStoreTakeAPaste();
    void unreadableItemEndsThePasteKeepingEarlierOnes();
    void pastedCopyWaitsForItsFirstUpload_data();
    void pastedCopyWaitsForItsFirstUpload();

private:
    bool Store(const QString &clientId, qint64 wareId, int status);
    WareDataEntity Load(const QString &clientId) const;

    WareDbEnv m_env;
};

void tst_WarePaste::init()
{
    QVERIFY(m_env.IsValid());
    // The new user must come before the tables and the items: tests count the rows in ware_data
    // and rely on finding just the two stored below, not copies pasted by an earlier test.
    m_env.UseNewUser();
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QFile file(m_env.ImagesDir() + QStringLiteral("主图.png"));
    // Open and write are checked together, and the file is closed before it is copied so that the
    // copy holds all the bytes.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kPicture) == kPicture.size());
    file.close();
    QVERIFY(QFile::copy(file.fileName(), m_env.ImagesDir() + QStringLiteral("红色.jpg")));
    QVERIFY(Store(QStringLiteral("shirt"), 1000017, 8));
    QVERIFY(Store(QStringLiteral("trousers"), 1000018, 2));
}

// An on-sale item with a main picture, a colour picture and two SKUs, one
// of which has no attributes.
bool tst_WarePaste::Store(const QString &clientId, qint64 wareId, int status)
{
    WareDataEntity ware(clientId);
    ware.SetWareId(wareId);
    ware.SetTitle(QStringLiteral("衬衫 ") + clientId);
    ware.SetWareStatus(qint16(status));
    ware.SetLogo(QStringLiteral("主图.png"));
    ware.SetErrorMsg(QStringLiteral("图片上传失败"));
    // SKU ids derive from the ware id, so they differ between items: 1000017 gives 10000170 and
    // 10000171. The second SKU has no attributes and should be missing from a pasted copy.
    ware.SkuList() << Sku(wareId * 10, QStringLiteral("1000:2000")) << Sku(wareId * 10 + 1, QString());
    // Key 0 holds the colour pictures; the main picture is kept apart, as the logo.
    ware.ImageMap()[0] = {Picture(QStringLiteral("红色.jpg"))};
    ware.SetClientId(clientId);
    return WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&ware);
}

WareDataEntity tst_WarePaste::Load(const QString &clientId) const
{
    // Reads the item back from the database, so that tests see what was saved and not just what
    // Paste() reported.
    WareDataEntity ware(clientId);
    WareDBMgr::Instance()->LoadWare(clientId, &ware, true);
    return ware;
}

void tst_WarePaste::pastedTemplatesAreNewItemsWithTheirOwnPictures()
{
    // A reference into the singleton, so entries that Paste() adds show up here without fetching
    // the list again.
    HubnestHelp::TemplateList &recent = HubnestHelp::Instance()->GetTemplateInfo();
    recent = {qMakePair(QStringLiteral("模板旧"), QStringLiteral("{old}"))};
    QList<WARE_LIST_STRUCT> pasted;
    QVERIFY(WarePaste(1).Paste({QStringLiteral("shirt"), QStringLiteral("trousers")}, pasted));
    QCOMPARE(pasted.size(), 2);
    // A new client id is a UUID in braces: 36 lower-case hex digits and hyphens, 38 characters
    // with the braces.
    const QRegularExpression braced(QStringLiteral("^\\{[0-9a-f-]{36}\\}$"));
    const QRegularExpression named(QStringLiteral("^模板\\d{10}$"));
    for (const WARE_LIST_STRUCT &row : pasted) {
        QVERIFY(braced.match(row.client_id).hasMatch());
        QVERIFY(named.match(row.template_name).hasMatch());
        QCOMPARE(row.ware_id, qint64(0));
        // The sources have status 8 and 2, yet both copies get 2013: the status follows from the
        // class pasted into, not from the source.
        QCOMPARE(int(row.ware_status), 2013);
        WareDataEntity stored = Load(row.client_id);
        QCOMPARE(stored.GetWareId(), qint64(0));
        // Of the source's two SKUs just the one with attributes is copied, and its id is reset to
        // 0 like the ware id, since the marketplace does not know the copy yet.
        QCOMPARE(stored.SkuList().size(), 1);
        QCOMPARE(stored.SkuList().first()->GetSkuId(), qint64(0));
        QCOMPARE(stored.SkuList().first()->GetAttributes(), QStringLiteral("1000:2000"));
        // The copy must point to picture files of its own. A new name alone would not do, so the
        // file is looked up on disk too.
        QVERIFY(stored.GetLogo() != QStringLiteral("主图.png"));
        QVERIFY(QFile::exists(m_env.ImagesDir() + stored.GetLogo()));
        const QString colour = stored.ImageMap().value(0).value(0)->GetName();
        QVERIFY(!colour.isEmpty() && colour != QStringLiteral("红色.jpg"));
        QVERIFY(QFile::exists(m_env.ImagesDir() + colour));
    }
    QVERIFY(pasted.at(0).client_id != pasted.at(1).client_id);
    // The old entry plus one for each pasted item makes three; an entry pairs the template name
    // with the new client id.
    QCOMPARE(recent.size(), 3);
    QCOMPARE(recent.at(1), qMakePair(pasted.at(0).template_name, pasted.at(0).client_id));
    // The copied goods stay as they were.
    WareDataEntity source = Load(QStringLiteral("shirt"));
    QCOMPARE(source.GetWareId(), qint64(1000017));
    QCOMPARE(source.SkuList().size(), 2);
    QCOMPARE(source.GetLogo(), QStringLiteral("主图.png"));
    recent.clear();
}

void tst_WarePaste::pastedCopyWaitsForItsFirstUpload_data()
{
    QTest::addColumn<int>("sourceStatus");
    // None of the source values is 0, so a copy that took over the source's upload status would be
    // noticed.
    QTest::newRow("source uploaded") << 1;
    QTest::newRow("source's upload failed") << 2;
    QTest::newRow("source downloaded") << -1;
}

void tst_WarePaste::pastedCopyWaitsForItsFirstUpload()
{
    QFETCH(int, sourceStatus);
    // Store() leaves the upload status alone, so it is set directly in the table before pasting.
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->ExecSql(
        QStringLiteral("UPDATE ware_data SET upload_status=? WHERE client_id='shirt'"), {sourceStatus}));
    QList<WARE_LIST_STRUCT> pasted;
    QVERIFY(WarePaste(4).Paste({QStringLiteral("shirt")}, pasted));
    QCOMPARE(pasted.size(), 1);
    // The status is checked in the returned row and in the stored item, and the source must keep
    // its own.
    QCOMPARE(pasted.first().upload_status, 0);
    QCOMPARE(int(Load(pasted.first().client_id).GetUploadStatus()), 0);
    QCOMPARE(int(Load(QStringLiteral("shirt")).GetUploadStatus()), sourceStatus);
}

void tst_WarePaste::pastedLocalGoodsHaveNoTemplateName()
{
    HubnestHelp::Instance()->GetTemplateInfo() = {qMakePair(QStringLiteral("模板旧"), QStringLiteral("{old}"))};
    QList<WARE_LIST_STRUCT> pasted;
    QVERIFY(WarePaste(4).Paste({QStringLiteral("shirt")}, pasted));
    QCOMPARE(pasted.size(), 1);
    QCOMPARE(int(pasted.first().ware_status), 2014);
    QVERIFY(pasted.first().template_name.isEmpty());
    // Still one entry: pasting into class 4 does not add to the recent templates.
    QCOMPARE(HubnestHelp::Instance()->GetTemplateInfo().size(), 1);
    HubnestHelp::Instance()->GetTemplateInfo().clear();
}

void tst_WarePaste::onlyTemplatesAndTheLocalStoreTakeAPaste_data()
{
    QTest::addColumn<int>("classType");
    // Leaves out 1 and 4, the two types that the other tests paste into successfully.
    for (const int classType : {-1, 2, 3, 5, 6})
        QTest::addRow("class %d", classType) << classType;
}

void tst_WarePaste::onlyTemplatesAndTheLocalStoreTakeAPaste()
{
    QFETCH(int, classType);
    LogCapture log;
    QList<WARE_LIST_STRUCT> pasted;
    QVERIFY(!WarePaste(classType).Paste({QStringLiteral("shirt")}, pasted));
    QVERIFY(pasted.isEmpty());
    QVERIFY(QString::fromUtf8(log.Text()).contains(QStringLiteral("粘贴：当前分类不能进行粘贴操作！")));
    // The two items from init() and nothing more: a refused paste must not leave a row behind.
    QCOMPARE(m_env.Scalar("Ware", "SELECT COUNT(*) FROM ware_data").toInt(), 2);
}

void tst_WarePaste::unreadableItemEndsThePasteKeepingEarlierOnes()
{
    LogCapture log;
    QList<WARE_LIST_STRUCT> pasted;
    // "gone" was never stored. The shirt before it is pasted and kept, the trousers after it are
    // not reached, and the result is false although the list holds one row; a caller has to look
    // at both.
    QVERIFY(!WarePaste(4).Paste({QStringLiteral("shirt"), QStringLiteral("gone"), QStringLiteral("trousers")}, pasted));
    QCOMPARE(pasted.size(), 1);
    QVERIFY(QString::fromUtf8(log.Text()).contains(QStringLiteral("粘贴：获取商品信息失败")));
    // Two stored items plus the one copy made before the failure.
    QCOMPARE(m_env.Scalar("Ware", "SELECT COUNT(*) FROM ware_data").toInt(), 3);
    QVERIFY(!PastedIds(pasted).contains(QStringLiteral("gone")));
}

QTEST_GUILESS_MAIN(tst_WarePaste)
#include "tst_WarePaste.moc"
