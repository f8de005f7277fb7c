#include "platform/basicexcel/BasicExcelCell.h"

namespace Zentrova {
namespace excel {

void BasicExcelCell::MakeFormula()
{
    m_result = m_type;
    m_type = FORMULA;
}

} // namespace excel
} // namespace Zentrova
