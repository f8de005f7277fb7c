#pragma once

#include <QMetaType>
#include <QString>

namespace Zentrova {
namespace trade {

// One region of the marketplace's four address levels (province, city,
// county, town), as the region requests answer it.
struct FourLevelAddress
{
    // The parent id of the regions one level down.
    int areaId = 0;
    QString areaName;
    int parentId = 0;
    int status = 0;
    int level = 0;
};

} // namespace trade
} // namespace Zentrova

Q_DECLARE_METATYPE(Zentrova::trade::FourLevelAddress)
