#pragma once

#include "WarePlugin/csvimport/WareCSVImportImpl.h"

#include <QSharedPointer>
#include <QVariantMap>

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
    static const int kRequestTimeoutMs = 180000;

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

private:
    bool ImportColumn(int column, Row &row, QString &error);
    bool SetAttributeValue(const QString &title, QString &value, QString &error, const CATEGORY_ATT_INFO &attribute,
                           Row &row) const;
    bool CheckMainImage(QString &value, QVariantMap &record, QString &error) const;
    void ParseExtAttributes(QVariantMap &record, const QString &text, const QList<CATEGORY_ATT_ITEM> &attributes) const;
    bool SendWare(entity::WareDataEntity *ware, QString &error);
    bool IsDateTitle(const QString &title) const;
    bool CheckIsbn(QString &value) const;
    QString PictureFolder() const;

    QSharedPointer<request::ZekWareAdd> m_pWareAdd;
    QSharedPointer<request::ZekWareUpdate> m_pWareUpdate;
    int m_nOptionType = 2;
    int m_cidColumn = -1;
};

} // namespace ware
} // namespace Zentrova
