#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"

namespace Zentrova {
namespace ware {

// Orders goods rows by one column of the goods list, then by client id, so
// that sorting twice gives the same order. Columns without a field of their
// own (the check box, the template name) order by client id alone.
class WareLessThan
{
public:
    WareLessThan(int column, bool ascending);

    bool operator()(const WARE_LIST_STRUCT &a, const WARE_LIST_STRUCT &b) const;

private:
    // -1, 0 or 1 as a's field compares to b's.
    int CompareFields(const WARE_LIST_STRUCT &a, const WARE_LIST_STRUCT &b) const;

    int m_column;
    bool m_ascending;
};

} // namespace ware
} // namespace Zentrova
