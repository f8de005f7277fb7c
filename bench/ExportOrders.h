#pragma once

#include "TradePlugin/Database/entity/OrderDataEntity.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

using ExportOrderList = std::vector<std::unique_ptr<Zentrova::utils::entity::OrderDataEntity>>;

// Orders of one to three items each, as the order export benches write them.
ExportOrderList MakeExportOrders(int count);
// The columns those benches export.
const QList<int> &ExportBenchColumns();
// The orders written into a workbook by OrderExcelWriter; false on failure.
bool WriteExportWorkbook(const QString &path, const ExportOrderList &orders);
