#include "platform/basicexcel/BasicExcelCell.h"

namespace Zentrova {
namespace excel {

int BasicExcelCell::GetInteger() const
{
    return ResultType() == INT ? int(m_number) : 0;
}

double BasicExcelCell::GetDouble() const
{
    const int kind = ResultType();
    return kind == INT || kind == DOUBLE ? m_number : 0.0;
}

void BasicExcelCell::SetInteger(int value)
{
    Clear();
    m_type = INT;
    m_number = value;
}

void BasicExcelCell::SetDouble(double value)
{
    Clear();
    m_type = DOUBLE;
    m_number = value;
}

void BasicExcelCell::SetText(const BiffString *text)
{
    Clear();
    m_type = text->isWide ? WSTRING : STRING;
    m_text = text;
}

void BasicExcelCell::MakeFormula()
{
    m_result = m_type;
    m_type = FORMULA;
}

void BasicExcelCell::Clear()
{
    m_type = UNDEFINED;
    m_result = UNDEFINED;
    m_number = 0.0;
}

} // namespace excel
} // namespace Zentrova
