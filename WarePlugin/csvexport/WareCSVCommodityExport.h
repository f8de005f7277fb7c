#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/csvexport/WareCSVExportImpl.h"

#include <QMap>
#include <QPair>

namespace Zentrova {
namespace ware {

// The goods dimension: one record per goods item in the platform's goods CSV
// layout, which the goods CSV import reads back. Pictures of the user's
// pictures folder are copied into a folder beside the CSV file named like
// it, so that the file and its folder travel together.
class WareCSVCommodityExport : public WareCSVExportImpl
{
    Q_OBJECT

public:
    explicit WareCSVCommodityExport(int kind, QObject *parent = nullptr);
    ~WareCSVCommodityExport() override;

    bool Export() override;

protected:
    void InitFieldMap() override;
    bool WriteHeader() override;
    // The fields one column gives for the item.
    virtual void AppendValues(const QString &column, entity::WareDataEntity &ware, QStringList &record);

    QStringList BuildRecord(entity::WareDataEntity &ware);

private:
    bool ExportWare(const QString &clientId, entity::WareDataEntity &ware);
    // The special fields the goods dimension alone has.
    QString OwnSpecialFieldText(const QString &name, entity::WareDataEntity &ware);
    QString SkuIdsText(entity::WareDataEntity &ware) const;
    QString SkuListText(entity::WareDataEntity &ware) const;
    QString MainImageText(const QString &logo) const;
    QString ImageListText(entity::WareDataEntity &ware);
    QString ImageEntry(const entity::WareImgEntity &image, const QPair<qint64, QString> &colour) const;
    bool IsListedImage(const entity::WareImgEntity &image) const;
    // Attribute id and name of a colour value, looked up once per exporter.
    bool FindColour(qint64 colourId, QPair<qint64, QString> &colour);
    // Copies a picture of the user's pictures folder beside the CSV file.
    bool CopyPicture(const QString &localName, const QString &fileName) const;

    QMap<qint64, QPair<qint64, QString>> m_colours;
};

// The folder beside a CSV file that its pictures go to: the file's path
// without its last extension.
QString ExportPictureFolder(const QString &csvPath);

} // namespace ware
} // namespace Zentrova
