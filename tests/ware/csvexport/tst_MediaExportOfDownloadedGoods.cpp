/*
 * Downloads a seeded shop's categories and goods, then exports the same eight items once as books
 * and once as audio-video. initTestCase does the downloads once for both cases: categories first,
 * then the loader's reload, then the goods, whose client ids are kept in m_clientIds. Items of
 * another kind stay in the list passed to the export, so each run also shows how many it skips.
 */
#include "ExportFixture.h"
#include "ware/WareRequestEnv.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/download/CatsDownloadThread.h"
#include "WarePlugin/download/WareDownloadThread.h"
#include "WarePlugin/csvexport/WareCSVBookAVdioExport.h"
#include "WarePlugin/csvexport/WareExportKind.h"
#include "support/FakeMarketplaceSeed.h"

#include <QtTest>

using Zentrova::test::ExportRun;
using Zentrova::test::RunExport;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::CatsDownloadThread;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::WareCSVBookAVdioExport;
using Zentrova::ware::WareDownloadThread;
using Zentrova::ware::entity::WareDataEntity;

// The book and audio-video goods the sandbox's shop offers, brought in by the
// category and goods downloads as the merchant would, then exported.
class tst_MediaExportOfDownloadedGoods : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void booksCarryTheirTypedAttributes();
    void audioVideoTakesFilmsMusicAndEducation();

private:
    ExportRun Export(int kind);

    WareRequestEnv m_env;
    QTemporaryDir m_out;
    QStringList m_clientIds;
};

void tst_MediaExportOfDownloadedGoods::initTestCase()
{
    QVERIFY(m_env.Start());
    WareRequestEnv::SetUser(2);
    Zentrova::test::SeedBookAndAudioVideoShop(m_env.Market());
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetCategoryDb()->CreateTables());
    CatsDownloadThread categories;
    // The spy has to exist before the thread starts, or a quick finish could be missed and the
    // wait would time out.
    QSignalSpy categoriesDone(&categories, &QThread::finished);
    categories.SetFulldoseGet(true);
    categories.start();
    QVERIFY(categoriesDone.wait(30000));
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
    WareDownloadThread goods;
    // The receiver of this signal takes over the item and deletes it. With the test object as
    // context, an emission from the download thread is handled in the test's thread, while the
    // spy's wait below runs the event loop.
    connect(&goods, &WareDownloadThread::OnWareHandleFinishedSignal, this, [](WareDataEntity *ware) { delete ware; });
    QSignalSpy goodsDone(&goods, &WareDownloadThread::DownloadWareStopSignal);
    goods.Start();
    // The stop signal can come before the thread itself has ended, and a running QThread must not
    // be destroyed, so its end is awaited too.
    QVERIFY(goodsDone.wait(30000) && goods.wait(5000));
    const QVariant ids = m_env.Db().Scalar("Ware", "SELECT group_concat(client_id) FROM "
                                                   "(SELECT client_id FROM ware_data ORDER BY ware_id)");
    m_clientIds = ids.toString().split(QLatin1Char(','));
    // Splitting an empty answer still gives one empty string, so the size check also catches a
    // download that stored nothing.
    QCOMPARE(m_clientIds.size(), 8);
}

ExportRun tst_MediaExportOfDownloadedGoods::Export(int kind)
{
    WareCSVBookAVdioExport exporter(kind);
    return RunExport(exporter, m_out.filePath(QStringLiteral("media.csv")), {"title", "attributes"}, m_clientIds);
}

void tst_MediaExportOfDownloadedGoods::booksCarryTheirTypedAttributes()
{
    const ExportRun run = Export(Zentrova::ware::kExportBooks);
    QVERIFY(run.result);
    QCOMPARE(run.Records(), (QList<QStringList>{{"*商品名称", "*作者", "出版社", "扩展属性"},
                                                {"山河长篇", "作者201", "出版社201", ""},
                                                {"城南旧事新编", "作者202", "出版社202", ""}}));
    QCOMPARE(run.LastStatus(), QStringLiteral("导出已完成，本次共导出8个商品，其中成功2个，失败6个！"));
}

// The titles come from the lowest category of the kind, the films' DVD.
void tst_MediaExportOfDownloadedGoods::audioVideoTakesFilmsMusicAndEducation()
{
    const ExportRun run = Export(Zentrova::ware::kExportAudioVideo);
    QVERIFY(run.result);
    const QList<QStringList> records = run.Records();
    QCOMPARE(records.value(0), (QStringList{"*商品名称", "*导演", "主演", "扩展属性"}));
    QCOMPARE(records.size(), 7);
    QCOMPARE(records.at(1), (QStringList{"纪录片合集DVD", "导演203", "主演203", ""}));
    // The columns are those of the films, so the music item leaves director and cast empty but
    // keeps its field count.
    QCOMPARE(records.at(3), (QStringList{"民谣精选CD", "", "", ""}));
    QCOMPARE(run.LastStatus(), QStringLiteral("导出已完成，本次共导出8个商品，其中成功6个，失败2个！"));
}

QTEST_GUILESS_MAIN(tst_MediaExportOfDownloadedGoods)
#include "tst_MediaExportOfDownloadedGoods.moc"
