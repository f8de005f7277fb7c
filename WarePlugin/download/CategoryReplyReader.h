#pragma once

#include "WarePlugin/Database/CategoryValueRows.h"
#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"
#include "WarePlugin/Database/entity/WareAttributeGroupsEntity.h"
#include "WarePlugin/Database/entity/WareCategoryEntity.h"
#include "common/utils/QxJsonParser.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace Zentrova {
namespace ware {

// Reads the reply of the category download: the category version, and after
// a line feed the records, one per category, separated by tabs; a record is
// up to five JSON objects separated by carriage returns (the category, its
// attributes, its values, its groups, the shop's own values). A full reply is
// a hundred megabytes, so records are read one at a time, where they lie.
class CategoryReplyReader
{
    Q_DECLARE_TR_FUNCTIONS(CategoryReplyReader)

public:
    // One category and its lists. The category entity stays the same over
    // all records: a record without a category object repeats the last one.
    struct Record
    {
        entity::VenderShopCategoryEntityPtr category;
        QList<entity::WareCategoryEntityPtr> attributes;
        // Rows of CategoryValueRows.
        QVector<QVariant> values;
        QList<entity::WareAttributeGroupsEntityPtr> groups;
    };

    // The values the open platform holds for a brand attribute, as maps;
    // false ends the reading.
    using BrandValues = std::function<bool(qint64 aid, QList<QVariant> &values)>;

    // reply stays with the caller while the reader reads it.
    explicit CategoryReplyReader(const QByteArray &reply);

    // The version and where the records start; false, with ErrorText, when
    // the reply holds more than one line feed or nothing after it.
    bool ReadHead();
    qint64 Version() const;
    int RecordCount() const;

    // The next record into record. False with ErrorText when it does not
    // read, and with no text when brandValues refused.
    bool ReadRecord(Record &record, const BrandValues &brandValues);
    QString ErrorText() const;

    int ValueColumnCount() const;

private:
    bool Refuse(const QString &text);
    bool ReadPiece(QByteArray piece, Record &record, const BrandValues &brandValues);
    bool DispatchPiece(const utils::QxJsonParser::Value &piece, const QString &text, Record &record,
                       const BrandValues &brandValues);
    bool ReadAttributes(const utils::QxJsonParser::Value &items, Record &record, const BrandValues &brandValues);
    void AppendValues(const utils::QxJsonParser::Value &items, Record &record);
    void ReadGroups(const utils::QxJsonParser::Value &items, Record &record);

    const QByteArray &m_reply;
    database::CategoryValueRows m_valueRows;
    entity::VenderShopCategoryEntityPtr m_category;
    qint64 m_version = 0;
    int m_count = 0;
    int m_read = 0;
    int m_from = 0;
    QString m_errorText;
};

} // namespace ware
} // namespace Zentrova
