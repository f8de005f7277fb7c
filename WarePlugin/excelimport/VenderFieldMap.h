#pragma once

#include <QMap>
#include <QString>

namespace Zentrova {
namespace ware {

// The goods fields a back-office workbook column may fill: goods property
// name -> title the merchant chooses it by, in the order the choice lists them.
QMap<QString, QString> GetVenderFieldMap();

} // namespace ware
} // namespace Zentrova
