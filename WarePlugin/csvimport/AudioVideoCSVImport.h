#pragma once

#include "WarePlugin/csvimport/WareCSVImportImpl.h"

#include <QSharedPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace Zentrova {
namespace ware {

namespace request {
class ZekWareAdd;
class ZekWareUpdate;
} // namespace request

// Audio-video goods sent to the open platform row by row: a row without a
// goods number is added, one with a goods number updates that item. Columns
// that are no goods field travel as the category's typed attributes, and
// "扩展属性" as name:value pairs of its chosen ones. Nothing is stored locally.
class AudioVideoCSVImport : public WareCSVImportImpl
{
    Q_OBJECT

public:
    static constexpr int kRequestTimeoutMs = 180000;
    // The read of a goods item before its attributes are updated.
    static constexpr int kFetchTimeoutMs = 2000;

    explicit AudioVideoCSVImport(QObject *parent = nullptr);
    ~AudioVideoCSVImport() override;

    // 1 lists new goods on sale, 2 keeps them off sale.
    void SetImportParam(const QVariant &value) override;
    bool Import() override;
    bool SaveTemplate() override;

    // The rule of the column titled title (without "*"); it may rewrite value
    // (a cleaned title, a normalised date, an ISBN out of exponent form).
    bool CheckFieldValue(const QString &title, QString &value, QString &error) const;

protected:
    // Attribute columns name the category's attributes of this input type.
    static constexpr int kTypedAttribute = 3;

    // What one row carries while its columns are read.
    struct Row
    {
        QStringList fields;
        QList<CATEGORY_ATT_ITEM> attributes;
        QVariantMap record;
        QStringList inputIds;
        QStringList inputValues;
    };

    void InitFieldMap() override;
    bool ReadHeader() override;
    bool ImportRecord(const QStringList &fields, QString &error) override;
    void ReportImportResult(qint64 total, qint64 succeeded, qint64 failed, bool limitReached) override;

    // The goods columns both media kinds share, with their properties.
    static QList<QPair<QString, QString>> GoodsColumns();
    // The kind's word in debug lines and usage records.
    virtual QString DebugName() const;
    virtual QString MissingCategoryText(qint64 cid) const;
    virtual QString EmptyFieldText(const QString &title) const;
    // Titles with these words hold counts of at least 1, and dates.
    virtual QStringList CountWords() const;
    virtual QStringList DateWords() const;
    // Before the main picture of column is looked at: a goods number further
    // right is read first, so that an update sends no picture.
    virtual void BeforeMainImage(int column, Row &row);

    bool SetFieldValue(const QString &title, QString &value, QString &error, QVariantMap &record) const;
    void DebugLine(const QString &text) const;
    bool IsDateTitle(const QString &title) const;
    // The rules of goods number, counts, dates and 开本 that imports and
    // updates share; false when none is the title's (valid unchanged).
    bool CheckMediaRule(const QString &title, QString &value, bool &valid) const;
    // An ISBN out of the exponent form a spreadsheet gives a long number.
    bool CheckIsbn(QString &value) const;

    // One column of a row into the row; false fails the row with error.
    virtual bool ImportColumn(int column, Row &row, QString &error);
    // Sends the row's goods: an update when it has a goods number, else new goods.
    virtual bool SendWare(entity::WareDataEntity *ware, QString &error);

    // What an entry of "扩展属性" that resolves to no chosen value does.
    enum class ExtFaults { Skipped, FailAll, FailButUnknownNames };
    // "name:value|..." into record's attributes as "aid:vid|..."; false when
    // an entry fails by faults.
    bool ConvertExtAttributes(QVariantMap &record, const QString &text, const QList<CATEGORY_ATT_ITEM> &attributes,
                              ExtFaults faults) const;

    // The attribute updates. A file of new goods (with prices) is refused
    // before its first row; otherwise the run of the import.
    bool RunAttributeUpdate();
    // A column's value: "|" only in 扩展属性, null as "-" where the column
    // may be empty, an empty value left out (use cleared), else rule decides.
    using ValueRule = std::function<bool(const QString &title, QString &value, QString &error)>;
    bool CheckUpdateField(const QString &title, QString &value, QString &error, bool &use, bool nullable,
                          const ValueRule &rule) const;
    // Fetches the row's goods item, checks its category, merges the row's
    // attributes into it and sends it back.
    bool SendAttributeUpdate(entity::WareDataEntity *row, QString &error);
    // The goods item as the platform has it; null when it can't be read.
    std::unique_ptr<entity::WareDataEntity> GetOnlineWare(qint64 wareId);
    // The row's entered attributes over the item's (by id, in text order of
    // the ids); the row's chosen ones replace the item's when it has any.
    static bool MergeWare(entity::WareDataEntity &online, const entity::WareDataEntity &row);

    // The missing category column is also told as status.
    bool m_tellsMissingCategory = false;

private:
    bool SetAttributeValue(const QString &title, QString &value, QString &error, const CATEGORY_ATT_INFO &attribute,
                           Row &row) const;
    bool CheckMainImage(QString &value, QVariantMap &record, QString &error) const;
    // Writes text to a new import log (and status when tell), then ends the run.
    void StopWithLogLine(const QString &text, bool tell);
    QString PictureFolder() const;

    QSharedPointer<request::ZekWareAdd> m_pWareAdd;
    QSharedPointer<request::ZekWareUpdate> m_pWareUpdate;
    int m_nOptionType = 2;
    int m_cidColumn = -1;
};

} // namespace ware
} // namespace Zentrova
