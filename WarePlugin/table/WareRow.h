#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/table/TableInfo.h"

#include <QString>

#include <array>
#include <bitset>

namespace Zentrova {
namespace ware {

// One row of the goods table: the goods item and the lower-cased cell texts
// that the filters have asked for so far, kept until the item changes.
struct WareRow
{
    explicit WareRow(const WARE_LIST_STRUCT &ware) : ware(ware) {}

    void SetWare(const WARE_LIST_STRUCT &changed)
    {
        const bool checked = ware.checked;
        ware = changed;
        ware.checked = checked;
        lowered.reset();
    }

    WARE_LIST_STRUCT ware;
    std::array<QString, kWareColumnCount> loweredTexts;
    std::bitset<kWareColumnCount> lowered;
    // Set by the last filter pass.
    bool shown = true;
};

} // namespace ware
} // namespace Zentrova
