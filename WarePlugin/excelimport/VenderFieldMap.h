#pragma once

#include <QMap>
#include <QString>

namespace Zentrova {
namespace ware {

// The goods fields a back-office workbook column may fill: goods property
// name -> title the merchant chooses it by, in the order the choice lists them.
QMap<QString, QString> GetVenderFieldMap();
// The same without the stock for merchants whose stock the marketplace keeps
// (user type 1).
QMap<QString, QString> GetVenderTargetMap();

} // namespace ware
} // namespace Zentrova
