/*
 * Drives one export from start to file and gathers what came out, and stores the goods, pictures
 * and user type that an export reads. RunExport listens to the exporter's signals while it runs,
 * then reads the finished file into the ExportRun, whose Text and Records decode those bytes
 * later. The helpers that save goods and pictures write to the store of whichever user is current,
 * so a test must choose its user before calling them.
 */
#include "ExportFixture.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/csvexport/WareCSVExportImpl.h"
#include "WarePlugin/csvimport/WareCSV.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTextCodec>

namespace Zentrova {
namespace test {

namespace {

using ware::entity::WareDataEntity;
using ware::entity::WareImgEntity;
using ware::entity::WareImgEntityPtr;
using ware::entity::WareSkuEntity;
using ware::entity::WareSkuEntityPtr;

void SetProperties(QObject &object, const QVariantMap &properties)
{
    // The skus entry is a list of maps, not a property of the item; SaveExportWare turns it into
    // SKU objects.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (it.key() != QLatin1String("skus"))
            object.setProperty(it.key().toLatin1().constData(), it.value());
    }
}

} // namespace

QString ExportRun::Text() const
{
    return QTextCodec::codecForName("GB18030")->toUnicode(bytes);
}

QList<QStringList> ExportRun::Records() const
{
    QList<QStringList> records;
    QTemporaryFile file;
    // The reader opens the file by name, so the bytes must have left this object's buffer first.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return records;
    ware::WareCSV reader;
    reader.SetFileName(file.fileName());
    if (!reader.Open(QIODevice::ReadOnly))
        return records;
    while (!reader.Stream().atEnd()) {
        const QString line = reader.ReadLine();
        // A record that fails to parse ends the list, so a caller sees fewer records, not an
        // error.
        if (!reader.GetLastError().isEmpty() || !reader.ParseLine(line))
            break;
        records << reader.GetFields();
    }
    return records;
}

ExportRun RunExport(ware::WareCSVExportImpl &exporter, const QString &path, const QStringList &columns,
                    const QStringList &wares, bool stopFirst)
{
    ExportRun run;
    QSignalSpy stops(&exporter, &ware::WareCSVExportImpl::ExportCSVStopSignal);
    QObject::connect(&exporter, &ware::WareCSVExportImpl::ExportWareStatusSignal,
                     [&run](const QString &text) { run.statuses << text; });
    QObject::connect(&exporter, &ware::WareCSVExportImpl::OneWareExportFinishedSignal,
                     [&run](int value) { run.finished << value; });
    QObject::connect(&exporter, &ware::WareCSVExportImpl::ExportCSVLogFileSignal,
                     [&run](const QString &name) { run.logFiles << name; });
    QObject::connect(&exporter, &ware::WareCSVExportImpl::DotLogDataSignal,
                     [&run](const QString &name, int count) { run.dotLogs << qMakePair(name, count); });
    exporter.SetFileName(path);
    exporter.SetColumns(columns);
    exporter.SetWares(wares);
    exporter.CheckFile(QIODevice::WriteOnly);
    // The flags are reset before a requested stop, since a reset after Stop would wipe the
    // request.
    exporter.ResetRunState();
    if (stopFirst)
        exporter.Stop();
    run.result = exporter.Export();
    run.error = exporter.GetError();
    run.stops = stops.count();
    // The lambdas hold a reference to the local run, so they must be gone before it is returned;
    // this also drops connections a caller made to the exporter beforehand.
    QObject::disconnect(&exporter, nullptr, nullptr, nullptr);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        run.bytes = file.readAll();
    return run;
}

bool SaveExportWare(const QString &clientId, const QVariantMap &properties)
{
    WareDataEntity ware(clientId);
    // Set before the given properties, so a title among them replaces this default.
    ware.SetTitle(QStringLiteral("商品 ") + clientId);
    SetProperties(ware, properties);
    for (const QVariant &skuProperties : properties.value(QStringLiteral("skus")).toList()) {
        WareSkuEntityPtr sku(new WareSkuEntity);
        sku->SetClientId(clientId);
        SetProperties(*sku, skuProperties.toMap());
        ware.SkuList() << sku;
    }
    int status = 0;
    QString cats;
    const auto db = ware::database::WareDBMgr::Instance()->GetWareDb();
    return db->CreateTables() && db->SaveWare(&ware, false, status, cats);
}

bool AddExportImage(const QString &clientId, qint64 colour, const QString &name, const QString &url, qint64 index)
{
    WareImgEntityPtr image(new WareImgEntity);
    image->SetClientId(clientId);
    image->SetColorId(colour);
    image->SetName(name);
    image->SetImgUrl(url);
    image->SetIndexId(index);
    // Index 0 makes the main picture; index 1 gives an ordinary one with id 101.
    image->SetIsMain(index == 0);
    image->SetImgId(100 + index);
    image->SetState(2);
    return ware::database::WareDBMgr::Instance()->GetWareDb()->SaveImages({image});
}

void SetExportUserType(int userType)
{
    core::plugin::PLUGIN_USER_INFO info;
    info.model = userType;
    ware::UserInfo::Instance()->SetUserInfo(info);
}

} // namespace test
} // namespace Zentrova
