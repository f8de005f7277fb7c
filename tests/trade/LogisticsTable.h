#pragma once

#include "platform/hubnest/LogisticsInfo.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace test {

// A logistics company as the shared logistics table holds it.
LOGISTICS_INFO LogisticsCompany(int id, const QString &name, bool agreement, bool cod = false);
// These companies, and only these, in the shared logistics table the dialogs list.
void UseLogisticsCompanies(const QList<LOGISTICS_INFO> &companies);

} // namespace test
} // namespace Zentrova
