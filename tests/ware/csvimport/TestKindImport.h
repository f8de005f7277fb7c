#pragma once

#include "WarePlugin/csvimport/WareCSVImportImpl.h"

#include <QStringList>

namespace Zentrova {
namespace test {

// A small import kind for the tests of the importers' base and threads: the
// titles 商品编号 (item_num) and 标题 (title), a record without an item
// number fails, a template of its two titles. With SetImportParam(true) each
// record also sends the item-number update, as the online kinds send theirs.
class TestKindImport : public ware::WareCSVImportImpl
{
    Q_OBJECT

public:
    explicit TestKindImport(QObject *parent = nullptr);

    void SetImportParam(const QVariant &value) override;
    bool Import() override;
    bool SaveTemplate() override;

    // The item numbers of the records that succeeded.
    QStringList imported;
    // What SetImportParam was last handed.
    QVariant importParam;

protected:
    void InitFieldMap() override;
    bool ReadHeader() override;
    bool ImportRecord(const QStringList &fields, QString &error) override;

private:
    bool SendItemNumber(const QString &itemNum, QString &error);

    bool m_sendRequests = false;
};

} // namespace test
} // namespace Zentrova
