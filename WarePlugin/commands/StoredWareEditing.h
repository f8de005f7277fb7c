#pragma once

#include "WarePlugin/core/WARE_CLASS.h"

#include <QString>

namespace Zentrova {
namespace ware {

// Opening a stored item of the goods list in the editor's dialog by a double click.
class StoredWareEditing
{
public:
    // Goods in the recycle bin are not edited.
    static bool Opens(WARE_CLASS current);
    // "编辑模板" among the templates; empty: the dialog keeps its own title.
    static QString Title(WARE_CLASS current);
};

} // namespace ware
} // namespace Zentrova
