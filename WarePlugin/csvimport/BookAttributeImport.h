#pragma once

#include "WarePlugin/csvimport/BookCSVImport.h"

namespace Zentrova {
namespace ware {

// New book attributes for goods already on the platform: each record names
// a goods item by "*商品编号" and its category; the item is read, its
// category compared, the record's attributes (and 扩展属性) merged in and the
// item sent back. Other columns are checked but not sent.
class BookAttributeImport : public BookCSVImport
{
    Q_OBJECT

public:
    explicit BookAttributeImport(QObject *parent = nullptr);

    bool Import() override;
    // Fetched from the template server.
    bool SaveTemplate() override;

protected:
    void InitFieldMap() override;
    QString MissingCategoryText(qint64 cid) const override;
    bool ImportColumn(int column, Row &row, QString &error) override;
    bool SendWare(entity::WareDataEntity *ware, QString &error) override;

private:
    bool CheckColumn(const QString &title, QString &value, bool required, QString &error, bool &use) const;
    bool CheckAttributeValue(const QString &title, QString &value, QString &error) const;
    bool ImportOtherColumn(const QString &title, const QString &checkedTitle, const QString &value, Row &row,
                           QString &error) const;
};

} // namespace ware
} // namespace Zentrova
