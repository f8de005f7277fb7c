#include "DemoGoods.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/query/WareClassCondition.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "database/DatabaseManage.h"
#include "support/FakeMarketplaceSeed.h"
#include "support/FakePluginService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace Zentrova {
namespace sandbox {

namespace {

// A copy keeps its source's size and modification time, so these two tell
// whether it is still that build without reading 11 MB modules at every start;
// a rebuild or a changed copy differs in its time.
bool SameFile(const QString &source, const QString &copy)
{
    const QFileInfo a(source);
    const QFileInfo b(copy);
    return b.exists() && a.size() == b.size() && a.lastModified() == b.lastModified();
}

// Written whole under a temporary name and renamed, so a shell that loads
// the module meanwhile never sees half of it. Mapped, not read, so the
// module is copied once.
bool CopyModule(const QString &source, const QString &target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = in.size();
    const uchar *data = size > 0 ? in.map(0, size) : nullptr;
    if (size > 0 && !data)
        return false;
    return out.write(reinterpret_cast<const char *>(data), size) == size && out.flush()
           && out.setFileTime(in.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime)
           && out.commit() && QFile::setPermissions(target, in.permissions());
}

} // namespace

QString DemoGoods::PluginName()
{
    return QStringLiteral("商品管理");
}

QString DemoGoods::ModuleFileName()
{
    return QStringLiteral("Ware.so");
}

bool DemoGoods::InstallPlugin(const QString &builtAppDir, const QString &appDir)
{
    return InstallModule(QDir(builtAppDir).filePath(QStringLiteral("plugin/Ware/") + ModuleFileName()),
                         QDir(appDir).filePath(QStringLiteral("plugin/") + PluginName()))
           && InstallPluginFile(builtAppDir, appDir, QStringLiteral("preview/preview.html"))
           && InstallPluginFile(builtAppDir, appDir, QStringLiteral("qml/WareImgsList.qml"))
           && InstallPluginFile(builtAppDir, appDir, QStringLiteral("qml/basicImg.qml"));
}

bool DemoGoods::InstallModule(const QString &builtModule, const QString &folder)
{
    const QString target = QDir(folder).filePath(QFileInfo(builtModule).fileName());
    if (!QFile::exists(builtModule) || !QDir().mkpath(folder))
        return false;
    return SameFile(builtModule, target) || CopyModule(builtModule, target);
}

// A file the plug-in reads from its folder, at path below it.
bool DemoGoods::InstallPluginFile(const QString &builtAppDir, const QString &appDir, const QString &path)
{
    const QString name = QStringLiteral("plugin/") + PluginName() + QLatin1Char('/') + path;
    const QString source = QDir(builtAppDir).filePath(name);
    const QString target = QDir(appDir).filePath(name);
    if (!QFile::exists(source) || !QDir().mkpath(QFileInfo(target).path()))
        return false;
    return SameFile(source, target) || CopyModule(source, target);
}

// The goods plug-in's folders and databases, as the shell opens them for uid.
bool DemoGoods::SeedDatabase(const QString &appDir, const QString &uid, int count, bool &seeded)
{
    seeded = false;
    network::config::OverrideAppDirPath(appDir);
    database::DatabaseManage::Instance()->SetRootDir(appDir);
    database::DatabaseManage::Instance()->Initialization(uid);
    hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    if (!user)
        return false;
    user->SetUid(uid);
    if (QFile::exists(ware::GetWarePluginDir(uid) + QStringLiteral("Ware.db")))
        return true;
    seeded = test::GoodsFixture::Write(count) && test::GoodsFixture::WriteSellerCategories(SellerCategories())
             && GiveGoodsPictures(uid) && GiveTemplatesPictures(uid) && MakeShirtWithSkus();
    return seeded;
}

// The first local item becomes a shirt of the sample shop sold in two
// colours and two sizes, so the editor's SKU page opens with its rows.
bool DemoGoods::MakeShirtWithSkus()
{
    namespace shirts = test::SampleShirts;
    const auto db = ware::database::WareDBMgr::Instance()->GetWareDb();
    QList<QPair<QString, QString>> found;
    if (!db->QueryStringPairs(QStringLiteral("SELECT client_id, title FROM ware_data WHERE ware_status=2014 "
                                             "ORDER BY client_id LIMIT 1"),
                              found, {})
        || found.isEmpty())
        return false;
    const QString clientId = found.first().first;
    const QString alias = QStringLiteral("%1:%2:天蓝").arg(shirts::ColourAttribute).arg(shirts::Blue);
    if (!db->ExecSql(QStringLiteral("UPDATE ware_data SET cid=?, title=?, property_alias=?, qx_price=8900, "
                                    "market_price=12900, min_qxprice=8900, max_qxprice=9900, stock_num=28 "
                                    "WHERE client_id=?"),
                     {shirts::Category, QStringLiteral("演示衬衫 白色天蓝两色"), alias, clientId})
        || !db->ExecSql(QStringLiteral("DELETE FROM ware_sku WHERE client_id=?"), {clientId}))
        return false;
    const qint64 colours[] = {shirts::White, shirts::Blue};
    const qint64 sizes[] = {shirts::SizeS, shirts::SizeM};
    for (int i = 0; i < 4; ++i) {
        const QString attributes = QStringLiteral("%1:%2^%3:%4")
                                       .arg(shirts::ColourAttribute)
                                       .arg(colours[i / 2])
                                       .arg(shirts::SizeAttribute)
                                       .arg(sizes[i % 2]);
        if (!db->ExecSql(
                QStringLiteral("INSERT INTO ware_sku (client_id,ware_id,sku_id,status,attributes,stock_num,"
                               "qx_price,cost_price,market_price,outer_id) VALUES (?,0,0,2,?,?,?,-1,-1,?)"),
                {clientId, attributes, 10 - 2 * i, 8900 + 1000 * (i % 2), QStringLiteral("DEMO-%1").arg(i + 1)}))
            return false;
    }
    return true;
}

// The main pictures of the generated goods in the merchant's pictures folder,
// under the file names their picture-space paths end in, as a download
// leaves them: the editor and its preview show them from there.
bool DemoGoods::GiveGoodsPictures(const QString &uid)
{
    QList<QPair<QString, QString>> logos;
    if (!ware::database::WareDBMgr::Instance()->GetWareDb()->QueryStringPairs(
            QStringLiteral("SELECT client_id, logo FROM ware_data WHERE logo LIKE 'jfs/%'"), logos, {}))
        return false;
    const QByteArray picture = GoodsPicture();
    for (const auto &logo : qAsConst(logos)) {
        QSaveFile file(ware::GetUserImagesPath(uid) + QFileInfo(logo.second).fileName());
        if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() || !file.commit()
            || !QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return false;
    }
    return true;
}

QByteArray DemoGoods::GoodsPicture()
{
    return test::FakePluginService::DrawnIcon(0x2d8cf0, 2);
}

// A main picture in the merchant's pictures folder for every template, so
// that goods made from one get picture files of their own.
bool DemoGoods::GiveTemplatesPictures(const QString &uid)
{
    const QString name = QStringLiteral("demo-template.png");
    QSaveFile file(ware::GetUserImagesPath(uid) + name);
    const QByteArray picture = test::FakePluginService::DrawnIcon(0xe8602c, 1);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() || !file.commit())
        return false;
    const auto db = ware::database::WareDBMgr::Instance()->GetWareDb();
    return db->ExecSql(QStringLiteral("UPDATE ware_data SET logo=? WHERE ware_status=2013"), {name})
           && db->ExecSql(QStringLiteral("INSERT INTO ware_image (name,img_url,is_main,state,index_id,color_id,"
                                         "client_id,img_id,is_online_mainPic) SELECT ?,?,1,2,0,0,client_id,0,-1 "
                                         "FROM ware_data WHERE ware_status=2013"),
                          {name, name});
}

void DemoGoods::PutPicturesInSpace(test::FakeMarketplace &market, int count)
{
    static const QRegularExpression source(QStringLiteral("<img [^>]*src=\"([^\"]*)\""));
    const QByteArray goods = GoodsPicture();
    const QByteArray described = test::FakePluginService::DrawnIcon(0x27ae60, 0);
    for (int i = 0; i < count; ++i) {
        market.AddPicture(QStringLiteral("jfs/t1/%1.jpg").arg(test::GoodsFixture::Ware(i).client_id), goods);
        for (auto match = source.globalMatch(test::GoodsFixture::Description(i)); match.hasNext();)
            market.AddPicture(match.next().captured(1), described);
    }
}

QList<test::GoodsFixture::SellerCategory> DemoGoods::SellerCategories()
{
    QList<test::GoodsFixture::SellerCategory> categories = test::GoodsFixture::SellerCategories();
    categories.append({13, 0, QStringLiteral("新品"), categories.size() + 1});
    return categories;
}

int DemoGoods::OnSaleCount()
{
    const ware::WareQuery statuses =
        ware::WareClassCondition::Statuses(ware::WareClassStatuses().Statuses(WARE_CLASS_ONSALE));
    const ware::WareQuery count = ware::WareQuery(QStringLiteral("SELECT COUNT(client_id) FROM ware_data WHERE "))
                                      .Append(ware::WareClassCondition::ClassItem(statuses));
    int value = -1;
    return ware::database::WareDBMgr::Instance()->GetWareDb()->QueryInt(count.Text(), value, count.Values()) ? value
                                                                                                            : -1;
}

} // namespace sandbox
} // namespace Zentrova
