#pragma once

#include "WarePlugin/Database/WareImgsOperator.h"
#include "WarePlugin/csvimport/LocalWareImportImpl.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

namespace Zentrova {
namespace ware {

// Imports a goods CSV in the platform's own layout (the columns the goods
// export writes) into the local store: item, SKUs, shop categories, main
// picture and colour pictures. Pictures come from the folder beside the CSV
// file or from http(s) addresses, into the user's pictures folder.
class WareCSVItemsImport : public LocalWareImportImpl
{
    Q_OBJECT

public:
    explicit WareCSVItemsImport(QObject *parent = nullptr);

    // The record loop with an exchange for the main pictures' downloads that a stop cuts short.
    bool Import() override;
    bool SaveTemplate() override;
    bool CheckFieldValue(const QString &title, QString &value, QString &error) const override;

    // The special attributes a file may set: those the goods export writes.
    static const QStringList &SpecialAttributeKeys();
    // All picture downloads of one import together, kPictureFetchesMs unless set.
    void SetPictureFetchLimitMs(int limitMs);

    static constexpr int kPictureFetchesMs = 10 * 60 * 1000;

protected:
    void InitFieldMap() override;
    bool ReadHeader() override;
    entity::WareDataEntity *MakeWare(const QStringList &fields, QString &error) override;
    QString DotLogName() const override;

private:
    void StoreColumn(const QString &title, const QString &value, QVariantMap &record, WareImageMap &images);
    void HandleSpecialField(const QString &property, const QString &value, QVariantMap &record);
    void ParseSkus(const QString &value, QVariantMap &record) const;
    void ParseSpecialAttributes(const QString &value, QVariantMap &record) const;
    void ConvertShopCategories(const QString &value, QVariantMap &record) const;
    void ImportLogoImage(const QString &value, QVariantMap &record);
    QString DownloadImportImage(const QString &clientId, const QString &address, int timeOutMs);
    QString CopyImportImage(const QString &clientId, const QString &name);
    void ParsePropertyImages(const QString &value, WareImageMap &images, const QString &clientId);
    bool ParsePropertyImage(const QString &entry, entity::WareImgEntity &image);
    bool BringImageIn(entity::WareImgEntity &image, const QString &sourceFolder, const QString &targetFolder);
    // The next download's time-out within the import's deadline; 0 once it passed.
    int PictureFetchTimeOut();
    bool FindAttributeValueId(qint64 aid, const QString &valueName, qint64 &vid);
    void ApplyPropertyAlias(QVariantMap &record);

    QStringList m_specialProps;
    QMap<qint64, QMap<QString, qint64>> m_attValueCache;
    int m_pictureFetchLimitMs = kPictureFetchesMs;
    QDeadlineTimer m_pictureFetches{kPictureFetchesMs};
    bool m_fetchesStopped = false;
};

} // namespace ware
} // namespace Zentrova
