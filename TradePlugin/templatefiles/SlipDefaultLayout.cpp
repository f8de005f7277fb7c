/*
 * Computes pixel positions for the items of a new slip template on a grid. NewTemplate walks the
 * catalogue's groups in order and hands one running cell number by reference through
 * LayoutDefaultItems to PlaceField, which turns it into a column and row and moves it on. Each
 * field is therefore placed relative to those before it, so the catalogue's order decides the
 * layout. The finished record is only returned; putting it into the store is the caller's part.
 */
#include "TradePlugin/templatefiles/SlipDefaultLayout.h"

namespace Zentrova {
namespace trade {

namespace {

const int kCellWidth = 120;
const int kRowHeight = 26;
const int kMargin = 10;
const int kMinColumns = 3;

bool IsHeading(const QString &key)
{
    return key == QLatin1String("ClientInfo") || key == QLatin1String("WaresInfo");
}

// Rounds up to the first cell of a row: with 3 columns, cell 4 gives 6, while cell 6 already
// starts a row and stays.
int RowStart(int cell, int columns)
{
    return cell % columns ? cell - cell % columns + columns : cell;
}

} // namespace

int SlipDefaultLayout::ColumnCount(float widthMm)
{
    // Columns are counted with a 10 pixel gap although they are laid 120 apart.
    const int columns = int(double(widthMm) * 96 / 25.4 / 130);
    // 210 mm is about 793.7 pixels at 96 dpi and gives 6 columns; 100 mm gives 2, raised to 3. The
    // minimum also keeps the divisions by columns from dividing by zero.
    return qMax(columns, kMinColumns);
}

void SlipDefaultLayout::LayoutDefaultItems(const QString &group, const SlipFieldCatalogue::FieldList &fields,
                                           INVOICE_TEMPLATE_INFO &record, float widthMm, int &cell)
{
    const int columns = ColumnCount(widthMm);
    for (const SlipFieldCatalogue::Field &field : fields)
        record.groups[group] << PlaceField(field.first, columns, cell);
}

INVOICE_TEMPLATE_INFO SlipDefaultLayout::NewTemplate(const QString &name, float widthMm, float heightMm)
{
    INVOICE_TEMPLATE_INFO record;
    record.name = name;
    record.width = widthMm;
    record.height = heightMm;
    const QMap<QString, SlipFieldCatalogue::FieldList> catalogue = SlipFieldCatalogue::InitFieldCatalogue();
    int cell = 0;
    for (const QString &group : SlipFieldCatalogue::Groups())
        LayoutDefaultItems(group, catalogue.value(group), record, widthMm, cell);
    return record;
}

TEMPLATE_ITEM_INFO SlipDefaultLayout::PlaceField(const QString &key, int columns, int &cell)
{
    // The last column of the current row is still free here, since a field that filled it would
    // have moved cell to the next row. The amount is two rows high, so cell skips both: with 3
    // columns, cell 2 puts it at x 250 in row 0 and goes on at 6.
    if (key == QLatin1String("Price") || key == QLatin1String("Freight")) {
        const TEMPLATE_ITEM_INFO item = Cell(key, (columns - 1) * kCellWidth + kMargin, cell / columns, 2 * kRowHeight);
        cell = cell - cell % columns + 2 * columns;
        return item;
    }
    if (IsHeading(key) || key == QLatin1String("BillInfo")) {
        // With 3 columns BillInfo arrives at cell 23, starts at 24, which is row 8, and leaves
        // cell at 30. A heading takes one row instead of two.
        cell = RowStart(cell, columns);
        const int rows = IsHeading(key) ? 1 : 2;
        TEMPLATE_ITEM_INFO item = Cell(key, kMargin, cell / columns, rows * kRowHeight);
        item.FontBold = IsHeading(key);
        cell += rows * columns;
        return item;
    }
    const TEMPLATE_ITEM_INFO item = Cell(key, (cell % columns) * kCellWidth + kMargin, cell / columns, kRowHeight);
    ++cell;
    return item;
}

TEMPLATE_ITEM_INFO SlipDefaultLayout::Cell(const QString &key, int x, int row, unsigned int height)
{
    TEMPLATE_ITEM_INFO item;
    item.text = SlipFieldCatalogue::GetDefaultItemText(key);
    item.type = key;
    item.x = x;
    item.y = row * kRowHeight + kMargin;
    item.width = kCellWidth;
    item.height = height;
    item.show = true;
    item.FontName = tr("宋体");
    item.FontSize = 10;
    item.FontLetterSpace = 100;
    return item;
}

} // namespace trade
} // namespace Zentrova
