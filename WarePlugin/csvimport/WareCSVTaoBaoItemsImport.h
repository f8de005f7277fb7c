#pragma once

#include "WarePlugin/Database/entity/CATEGORY_ATT_ITEM.h"
#include "WarePlugin/csvimport/LocalWareImportImpl.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace Zentrova {
namespace ware {

// Imports the goods CSV the other marketplace's sellers' assistant writes (a
// version line, a line passed over, the titles, then one item per record;
// pictures as ".tbi" files beside it) into the local store. Titles that name
// input attributes of the record's category become entered values.
class WareCSVTaoBaoItemsImport : public LocalWareImportImpl
{
    Q_OBJECT

public:
    // A description is cut to this length.
    static constexpr int kMaxDescChars = 30000;

    explicit WareCSVTaoBaoItemsImport(QObject *parent = nullptr);

    // The kind has no template.
    bool SaveTemplate() override;
    bool CheckFieldValue(const QString &title, QString &value, QString &error) const override;

protected:
    void InitFieldMap() override;
    bool ReadHeader() override;
    bool SkipHeaderRows() override;
    entity::WareDataEntity *MakeWare(const QStringList &fields, QString &error) override;
    QString DotLogName() const override;

private:
    bool ReadTitles();
    // Tabs when the title line holds more tabs than commas, else commas.
    void DetectSeparator(const QString &titleLine);
    // Whether the record's category offers its input attributes.
    bool LoadCategoryAttributes(const QStringList &fields);
    void StoreColumn(const QString &title, const QString &value, QVariantMap &record, bool withAttributes);
    void HandleSpecialField(const QString &property, const QString &value, QVariantMap &record);
    void ImportTbiImage(const QString &value, QVariantMap &record);

    QStringList m_specialProps;
    int m_cidColumn = -1;
    // Of the record being imported.
    QList<CATEGORY_ATT_ITEM> m_attributes;
    QStringList m_inputPids;
    QStringList m_inputStrs;
};

} // namespace ware
} // namespace Zentrova
