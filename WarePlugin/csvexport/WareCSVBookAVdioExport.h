#pragma once

#include "WarePlugin/Database/entity/CATEGORY_ATT_ITEM.h"
#include "WarePlugin/csvexport/WareCSVCommodityExport.h"

#include <QList>
#include <QMap>
#include <QSet>

namespace Zentrova {
namespace ware {

// Books (kind 3) and audio-video goods (kind 4) for the book and audio-video
// imports: only goods of the kind's categories, required columns marked with
// "*", and the attributes column as one column per free-text attribute of the
// kind followed by the chosen values' names under "扩展属性".
class WareCSVBookAVdioExport : public WareCSVCommodityExport
{
    Q_OBJECT

public:
    explicit WareCSVBookAVdioExport(int kind, QObject *parent = nullptr);
    ~WareCSVBookAVdioExport() override;

    bool Export() override;
    // The third-level categories of the kind; false when there are none.
    bool LoadKindCategories();

protected:
    void InitFieldMap() override;
    bool WriteHeader() override;
    bool AppendTitles(const QString &column, QStringList &titles) override;
    void AppendValues(const QString &column, entity::WareDataEntity &ware, QStringList &record) override;

private:
    bool ExportBook(const QString &clientId, entity::WareDataEntity &ware);
    bool IsOfKind(const QString &clientId);
    void AppendExtendedTitles(QStringList &titles);
    void AppendExtendedValues(const entity::WareDataEntity &ware, QStringList &record) const;
    static QString TypedValue(const entity::WareDataEntity &ware, qint64 aid);
    static QString AttributeText(const QString &attributes, const QMap<QString, qint64> &ids,
                                 const QList<CATEGORY_ATT_ITEM> &attrs);

    QSet<qint64> m_kindCategories;
    // The free-text attributes whose titles the last title line holds.
    QList<CATEGORY_ATT_ITEM> m_extendedAttributes;
    bool m_hasAttributeText = false;
};

} // namespace ware
} // namespace Zentrova
