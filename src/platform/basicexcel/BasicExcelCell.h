#pragma once

#include "platform/basicexcel/BiffString.h"

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace excel {

// One cell of a worksheet. A formula cell holds the result Excel cached for
// it, of the kind ResultType() says, through the same getters.
class BasicExcelCell
{
public:
    enum CellType { UNDEFINED = 0, INT = 1, DOUBLE = 2, STRING = 3, WSTRING = 4, FORMULA = 5 };

    int Type() const { return m_type; }
    // The kind of a formula's result; the cell's own type for other cells.
    int ResultType() const { return m_type == FORMULA ? m_result : m_type; }
    int GetInteger() const;
    double GetDouble() const;
    // The one-byte characters of a compressed text, which are Latin-1.
    QByteArray GetString() const { return m_narrow; }
    QString GetWString() const { return m_wide; }

    void SetInteger(int value);
    void SetDouble(double value);
    void SetText(const BiffString &text);
    // Turns the value set into a formula's cached result.
    void MakeFormula();
    void Clear();

    // Cells sort by their place, row before column; col is below 256.
    void SetPlace(quint16 row, quint8 col) { m_key = KeyOf(row, col); }
    quint32 Key() const { return m_key; }
    static quint32 KeyOf(int row, int col) { return quint32(row) << 8 | quint32(col); }

private:
    quint32 m_key = 0;
    quint8 m_type = UNDEFINED;
    quint8 m_result = UNDEFINED;
    double m_number = 0.0;
    QByteArray m_narrow;
    QString m_wide;
};

} // namespace excel
} // namespace Zentrova
