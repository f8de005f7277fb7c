#pragma once

#include "platform/basicexcel/BiffString.h"

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace excel {

// One cell of a worksheet, small and plain to copy. A formula cell holds the
// result Excel cached for it, of the kind ResultType() says, through the same
// getters. A text cell points to its text, which the workbook keeps.
class BasicExcelCell
{
public:
    enum CellType { UNDEFINED = 0, INT = 1, DOUBLE = 2, STRING = 3, WSTRING = 4, FORMULA = 5 };

    int Type() const { return m_type; }
    // The kind of a formula's result; the cell's own type for other cells.
    int ResultType() const { return m_type == FORMULA ? m_result : m_type; }
    int GetInteger() const { return ResultType() == INT ? int(m_number) : 0; }
    double GetDouble() const { return ResultType() == INT || ResultType() == DOUBLE ? m_number : 0.0; }
    // The one-byte characters of a compressed text, which are Latin-1.
    QByteArray GetString() const { return ResultType() == STRING ? m_text->text.toLatin1() : QByteArray(); }
    // A text of either kind, shared with the workbook: however many cells
    // name one shared string, it is held once.
    QString GetWString() const { return IsText() ? m_text->text : QString(); }

    // The setters and getters are inline: a sheet's every cell passes them.
    void SetInteger(int value) { Set(INT, value); }
    void SetDouble(double value) { Set(DOUBLE, value); }
    // text must outlive the cell.
    void SetText(const BiffString *text)
    {
        Clear();
        m_type = text->isWide ? WSTRING : STRING;
        m_text = text;
    }
    // Turns the value set into a formula's cached result.
    void MakeFormula();
    void Clear() { Set(UNDEFINED, 0.0); }

    // Cells sort by their place, row before column; col is below 256.
    void SetPlace(quint16 row, quint8 col) { m_key = KeyOf(row, col); }
    quint32 Key() const { return m_key; }
    static quint32 KeyOf(int row, int col) { return quint32(row) << 8 | quint32(col); }

private:
    void Set(quint8 type, double value)
    {
        m_type = type;
        m_result = UNDEFINED;
        m_number = value;
    }
    bool IsText() const { return ResultType() == STRING || ResultType() == WSTRING; }

    quint32 m_key = 0;
    quint8 m_type = UNDEFINED;
    quint8 m_result = UNDEFINED;
    // A cell holds a number or a text, never both.
    union
    {
        double m_number = 0.0;
        const BiffString *m_text;
    };
};

} // namespace excel
} // namespace Zentrova
