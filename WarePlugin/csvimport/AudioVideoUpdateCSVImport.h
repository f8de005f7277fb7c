#pragma once

#include "WarePlugin/csvimport/AudioVideoCSVImport.h"

namespace Zentrova {
namespace ware {

// New attribute values for audio-video goods already on the platform: each
// row names a goods item by goods number and category; the item is read,
// its category compared, the row's attributes merged in and the item sent
// back. An empty cell leaves the item's value, null makes an optional one "-".
class AudioVideoUpdateCSVImport : public AudioVideoCSVImport
{
    Q_OBJECT

public:
    explicit AudioVideoUpdateCSVImport(QObject *parent = nullptr);

    bool Import() override;
    // Fetched from the template server.
    bool SaveTemplate() override;

protected:
    void InitFieldMap() override;
    QString MissingCategoryText(qint64 cid) const override;
    bool ImportColumn(int column, Row &row, QString &error) override;
    bool SendWare(entity::WareDataEntity *ware, QString &error) override;

private:
    bool SetFieldValue(const QString &title, QString &value, QString &error, QVariantMap &record) const;
    bool SetAttributeValue(const QString &title, QString &value, QString &error, const CATEGORY_ATT_INFO &attribute,
                           Row &row) const;
    bool CheckColumn(const QString &title, QString &value, bool required, QString &error, bool &use) const;
    bool CheckAttributeValue(const QString &title, QString &value, QString &error) const;
};

} // namespace ware
} // namespace Zentrova
