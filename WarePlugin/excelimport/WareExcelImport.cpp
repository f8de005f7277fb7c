/*
 * Reads goods records from the first sheet of an Excel workbook whose first row names the fields.
 * Open loads the file, checks the sheet's extent and resolves the header, and must succeed before
 * rows or columns are read. ReadWare then fills one record from a row, sending fields with their
 * own format to special setters and the rest to a generic property write; ReadColumn instead
 * collects one column's texts for a later mapping. Both move the caller's position forward only on
 * success.
 */
#include "WarePlugin/excelimport/WareExcelImport.h"

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "common/utils/ControlChars.h"
#include "WarePlugin/core/StringToDouble.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/excelimport/CellText.h"
#include "WarePlugin/excelimport/EntityPropertyText.h"
#include "WarePlugin/excelimport/ExcelImage.h"
#include "WarePlugin/excelimport/ImportNumbers.h"
#include "WarePlugin/excelimport/SkuPriceRange.h"
#include "WarePlugin/excelimport/VenderColumn.h"
#include "common/utils/ZLog.h"
#include "platform/basicexcel/BasicExcel.h"

#include <QCoreApplication>

#include <cmath>

namespace Zentrova {
namespace ware {

namespace {

const int kExcelQsfMerchant = 1;
const int kExcelTitleChars = 60;
const int kExcelDescChars = 30000;
// A sheet's extent is bounded by the cells its records wrote, not by its
// file, which zeros can pad: a single far cell or an announced extent
// stretches it, and the columns of the back-office import hold a text for
// every place in it. A goods row fills one field of its twenty-one at least.
const qint64 kCellsWithoutRecords = 65536;
// A sheet with 1000 written cells may span 65536 + 32000 = 97536 places.
const qint64 kCellsPerWrittenCell = 32;

QString ImportText(const char *text)
{
    return QCoreApplication::translate("WareExcelImport", text);
}

// Fields whose text needs parsing, limits or side effects beyond a plain property write. Each name
// here needs its branch in SetSpecialField, or its cells are silently ignored.
const QStringList &SpecialFields()
{
    static const QStringList fields = {
        QStringLiteral("sku_information"), QStringLiteral("shop_categorys"), QStringLiteral("special_attr"),
        QStringLiteral("stock_num"),       QStringLiteral("image"),          QStringLiteral("qx_price"),
        QStringLiteral("cubage"),          QStringLiteral("market_price"),   QStringLiteral("cost_price"),
        QStringLiteral("weight"),          QStringLiteral("title"),          QStringLiteral("desc")};
    return fields;
}

} // namespace

WareExcelImport::WareExcelImport() = default;

WareExcelImport::~WareExcelImport() = default;

// Starts from an empty state, so the object can open one workbook after another. On failure error
// holds a translated message for the user.
bool WareExcelImport::Open(QString &error)
{
    m_workbook.reset();
    // The sheet comes from the workbook just released, so the pointer is cleared along with it.
    m_sheet = nullptr;
    m_headers.clear();
    m_rows = 0;
    m_cols = 0;
    if (m_filePath.isEmpty()) {
        error = ImportText("商品导入 ： 路径为空！");
        return false;
    }
    if (!OpenWorkbook(error))
        return false;
    // The header is looked up in this map, so the map must be filled first.
    InitFieldMap();
    if (!ReadHeader(error))
        return false;
    if (m_headers.isEmpty()) {
        error = ImportText("商品导入 ： 无法识别文件内容！");
        return false;
    }
    return true;
}

bool WareExcelImport::OpenWorkbook(QString &error)
{
    m_workbook.reset(new excel::BasicExcel);
    if (!m_workbook->Load(m_filePath)) {
        error = ImportText("商品导入 ： 文件加载失败！");
        return false;
    }
    m_sheet = m_workbook->GetWorksheet(0);
    if (!m_sheet) {
        error = ImportText("商品导入 ： 内存分配失败！");
        return false;
    }
    // The first row is the header, so m_rows counts data rows only; a sheet with nothing but a
    // header is refused below.
    m_rows = m_sheet->GetTotalRows() - 1;
    m_cols = m_sheet->GetTotalCols();
    if (m_rows < 1 || m_cols < 1) {
        error = ImportText("商品导入 ： 文件无有效内容！");
        return false;
    }
    // Widened to 64 bits before multiplying, so a huge extent cannot overflow; the 1 puts the
    // header row back.
    const qint64 cells = qint64(m_rows + 1) * m_cols;
    if (cells > kCellsWithoutRecords + m_sheet->GetWrittenCells() * kCellsPerWrittenCell) {
        error = ImportText("商品导入 ： 表格的行列超出文件的内容！");
        ZLOG_INFO("ware", QStringLiteral("%1: %2 rows by %3 columns").arg(error).arg(m_rows + 1).arg(m_cols));
        return false;
    }
    return true;
}

// Each header cell holds a title of the map or one of its field names.
bool WareExcelImport::ReadHeader(QString &error)
{
    // One unknown title, an empty one included, rejects the whole workbook, and the headers
    // gathered so far are dropped. Otherwise m_headers gets one field name per column, so its
    // index is also the column index.
    for (int c = 0; c < m_cols; ++c) {
        QString text;
        CellToText(m_sheet->Cell(0, c), text);
        if (m_fieldMap.contains(text)) {
            m_headers.append(m_fieldMap.value(text));
        } else if (m_fieldMap.values().contains(text)) {
            m_headers.append(text);
        } else {
            m_headers.clear();
            error = ImportText("商品导入：无法识别的字段：%1").arg(text);
            ZLOG_INFO("ware", error);
            return false;
        }
    }
    return true;
}

// Maps translated titles to field names. It is built anew at each Open, so the titles match the
// language in use then.
void WareExcelImport::InitFieldMap()
{
    m_fieldMap = {{QObject::tr("商品编号"), QStringLiteral("ware_id")},
                  {QObject::tr("商品属性"), QStringLiteral("attributes")},
                  {QObject::tr("岚港分类"), QStringLiteral("cid")},
                  {QObject::tr("商品名称"), QStringLiteral("title")},
                  {QObject::tr("sku信息"), QStringLiteral("sku_information")},
                  {QObject::tr("货号"), QStringLiteral("item_num")},
                  {QObject::tr("包装尺寸"), QStringLiteral("cubage")},
                  {QObject::tr("成本价"), QStringLiteral("cost_price")},
                  {QObject::tr("包装清单"), QStringLiteral("pack_listing")},
                  {QObject::tr("外部ID"), QStringLiteral("outer_id")},
                  {QObject::tr("销售属性别名"), QStringLiteral("property_alias")},
                  {QObject::tr("岚港价"), QStringLiteral("qx_price")},
                  {QObject::tr("店内分类"), QStringLiteral("shop_categorys")},
                  {QObject::tr("市场价"), QStringLiteral("market_price")},
                  {QObject::tr("毛重"), QStringLiteral("weight")},
                  {QObject::tr("UPC编码"), QStringLiteral("upc_code")},
                  {QObject::tr("库存"), QStringLiteral("stock_num")},
                  {QObject::tr("售后服务"), QStringLiteral("service")},
                  {QObject::tr("商品描述"), QStringLiteral("desc")},
                  {QObject::tr("特殊属性"), QStringLiteral("special_attr")},
                  {QObject::tr("统一主图"), QStringLiteral("image")}};
}

// Data rows, without the header.
int WareExcelImport::GetRowCount()
{
    return m_rows;
}

int WareExcelImport::GetColumnCount() const
{
    return m_sheet ? m_sheet->GetTotalCols() : 0;
}

// row counts data rows from 0, hence the + 1 that skips the header. Fields are applied from left
// to right, so the column order matters where one setter looks at what another has stored.
bool WareExcelImport::ReadWare(entity::WareDataEntity *ware, int &row)
{
    if (!ware) {
        ZLOG_ERROR("ware", ImportText("内存分配失败！"));
        return false;
    }
    if (!m_sheet)
        return false;
    // One buffer for the row's texts, which CellToText writes in place.
    QString text;
    for (int i = 0; i < m_headers.size(); ++i) {
        const excel::BasicExcelCell *cell = row >= 0 ? m_sheet->Cell(row + 1, i) : nullptr;
        if (!cell) {
            // A missing cell empties the record, so the caller is not left with half a row.
            ware->Clear();
            ZLOG_ERROR("ware", ImportText("单元格 %1 %2内存分配失败").arg(row).arg(i));
            return false;
        }
        CellToText(cell, text);
        if (SpecialFields().contains(m_headers.at(i)))
            SetSpecialField(ware, m_headers.at(i), text);
        else
            SetEntityPropertyFromText(ware, m_headers.at(i), text);
    }
    // Reached only when the whole row was read; after a failure row still names the failing one.
    ++row;
    return true;
}

// Unlike ReadWare's row, col counts from 1. Cells are appended to what the column already holds,
// and a failure midway leaves those appended so far.
bool WareExcelImport::ReadColumn(VenderColumn &column, int &col)
{
    column.title = col >= 1 && col <= m_headers.size() ? m_headers.at(col - 1) : QString();
    // Also catches a col outside the header, which gives an empty title. The sheet is not touched
    // before this test.
    if (column.title.isEmpty()) {
        ZLOG_INFO("ware", ImportText("第 %1 列标题为空！").arg(col));
        return false;
    }
    // Each list takes its rows at once, not at every growth up to them.
    column.cells.reserve(column.cells.size() + m_rows);
    column.mapped_values.reserve(column.mapped_values.size() + m_rows);
    QString buffer;
    for (int i = 0; i < m_rows; ++i) {
        const excel::BasicExcelCell *cell = m_sheet->Cell(i + 1, col - 1);
        if (!cell) {
            ZLOG_ERROR("ware", ImportText("单元格 %1 %2内存分配失败").arg(i + 2).arg(col));
            return false;
        }
        column.cells.append(KeptCellText(cell, buffer));
        // Keeps mapped_values parallel to cells, one entry per data row, so both can be indexed by
        // the same row.
        column.mapped_values.append(QString());
    }
    ++col;
    return true;
}

// Dispatches by field name. A price that cannot be read is stored as 0 here, unlike stock, weight
// and sizes, which keep their old value. The title loses its control characters before it is cut,
// so they do not use up its 60 characters.
void WareExcelImport::SetSpecialField(entity::WareDataEntity *ware, const QString &field, const QString &text)
{
    if (field == QLatin1String("qx_price") || field == QLatin1String("market_price")
        || field == QLatin1String("cost_price"))
        ware->setProperty(field.toLatin1().constData(), PriceInCents(text));
    else if (field == QLatin1String("shop_categorys"))
        ware->SetShopCategorys(text);
    else if (field == QLatin1String("sku_information"))
        SetSkuInformation(ware, text);
    else if (field == QLatin1String("cubage"))
        SetCubage(ware, text);
    else if (field == QLatin1String("special_attr"))
        SetSpecialAttrs(ware, text);
    else if (field == QLatin1String("stock_num"))
        SetStock(ware, text);
    else if (field == QLatin1String("image"))
        ware->SetLogo(ImportLogoFromCell(m_filePath, text, ware->GetClientId()));
    else if (field == QLatin1String("weight"))
        SetWeight(ware, text);
    else if (field == QLatin1String("title"))
        ware->SetTitle(utils::RemoveControlChars(text).left(kExcelTitleChars));
    else if (field == QLatin1String("desc"))
        ware->SetDesc(text.left(kExcelDescChars));
}

// Once SKUs exist, the record's stock is the sum of theirs and its price range comes from their
// prices.
void WareExcelImport::SetSkuInformation(entity::WareDataEntity *ware, const QString &text)
{
    ParseSkuInformation(text, ware);
    if (!ware->SkuList().isEmpty()) {
        qint64 stock = 0;
        for (const entity::WareSkuEntityPtr &sku : ware->SkuList()) {
            sku->SetClientId(ware->GetClientId());
            // Imported SKUs carry the id 0, and are tied to their record by its client id.
            sku->SetWareId(0);
            stock += sku->GetStockNum();
        }
        ware->SetStockNum(stock);
    }
    SetPriceRangeFromSkus(ware);
}

// "attributes|price|outer id|stock" per SKU, SKUs separated by ";"; every
// part, an empty one too, is a SKU.
void WareExcelImport::ParseSkuInformation(const QString &text, entity::WareDataEntity *ware)
{
    if (text.isEmpty()) {
        ZLOG_INFO("ware", ImportText("sku信息为空 "));
        // An empty cell leaves the record's present SKU list as it is; any other text replaces it.
        return;
    }
    QList<entity::WareSkuEntityPtr> &skus = ware->SkuList();
    skus.clear();
    // "1:2|12.5|A7|30" gives attributes "1:2", price 1250 cents, outer id "A7" and stock 30.
    // Trailing pieces may be missing, and the setters for them are then not called.
    for (const QString &part : text.split(QLatin1Char(';'))) {
        const QStringList pieces = part.split(QLatin1Char('|'));
        entity::WareSkuEntityPtr sku(new entity::WareSkuEntity);
        // split() returns at least one piece even for an empty part, so index 0 always exists.
        sku->SetAttributes(pieces.at(0));
        if (pieces.size() > 1)
            sku->SetQxPrice(PriceInCents(pieces.at(1)));
        if (pieces.size() > 2)
            sku->SetOuterId(pieces.at(2));
        qint64 stock = 0;
        // Text that is not a whole number from 0 to 1000000000 counts as stock 0. For user type 1
        // the piece is ignored.
        if (pieces.size() > 3 && !IsQsfMerchant())
            sku->SetStockNum(WholeNumberIn(pieces.at(3), 0, 1000000000, stock) ? stock : 0);
        skus.append(sku);
    }
}

// Takes length, width and height in that order: "300*200*100". Without exactly three parts nothing
// changes; with three, each is judged alone, so "300*0*100" sets the length and height and leaves
// the width.
void WareExcelImport::SetCubage(entity::WareDataEntity *ware, const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('*'));
    if (parts.size() != 3)
        return;
    qint64 value = 0;
    if (WholeNumberIn(parts.at(0), 1, 99999, value))
        ware->SetLength(value);
    if (WholeNumberIn(parts.at(1), 1, 99999, value))
        ware->SetWide(value);
    if (WholeNumberIn(parts.at(2), 1, 99999, value))
        ware->SetHigh(value);
}

// Reads "name:value" pairs separated by ";", skipping parts that do not split into exactly two.
// They apply in order, so "is_shelf_life:1;shelf_life_days:30" stores the 30 days, while the
// reverse order needs the flag to be set already.
void WareExcelImport::SetSpecialAttrs(entity::WareDataEntity *ware, const QString &text)
{
    for (const QString &part : text.split(QLatin1Char(';'))) {
        const QStringList pieces = part.split(QLatin1Char(':'));
        if (pieces.size() == 2)
            SetSpecialAttr(ware, pieces.at(0), pieces.at(1).toInt());
    }
}

// The days count only once the record says it has a shelf life.
void WareExcelImport::SetSpecialAttr(entity::WareDataEntity *ware, const QString &name, int value)
{
    static const QStringList flags = {QStringLiteral("is_pay_first"),       QStringLiteral("is_imported"),
                                      QStringLiteral("is_can_vat"),         QStringLiteral("is_special_wet"),
                                      QStringLiteral("is_appliances_card"), QStringLiteral("is_health_product"),
                                      QStringLiteral("is_serial_no"),       QStringLiteral("is_shelf_life")};
    if (flags.contains(name))
        ware->setProperty(name.toLatin1().constData(), value == 1);
    else if (name == QLatin1String("shelf_life_days") && ware->GetIsShelfLife())
        ware->SetShelfLifeDays(value);
    else if (name == QLatin1String("ware_big_small_model"))
        ware->SetWareBigSmallModel(qint16(value));
    else if (name == QLatin1String("ware_pack_type"))
        ware->SetWarePackType(qint16(value));
}

// SKU stocks take precedence in either column order: with SKUs present this cell is ignored, and
// if they come later their sum replaces it. Text outside 1 to 999999999, a plain 0 included,
// leaves the stock as it was.
void WareExcelImport::SetStock(entity::WareDataEntity *ware, const QString &text)
{
    qint64 stock = 0;
    if (!IsQsfMerchant() && ware->SkuList().isEmpty() && WholeNumberIn(text, 1, 999999999, stock))
        ware->SetStockNum(stock);
}

// Weight in kilograms, taken from one gram to 9 999.999 kilograms.
void WareExcelImport::SetWeight(entity::WareDataEntity *ware, const QString &text)
{
    const double weight = StringToDouble(text);
    // Whole grams serve the range test alone; the record gets the weight as read. 12.5 gives 12500
    // and passes, 0.0004 gives 0 and is ignored.
    const double grams = std::trunc(weight * 1000);
    if (grams >= 1 && grams <= 9999999)
        ware->SetWeight(weight);
}

// For this user type the stock figures in the workbook are not applied, neither the record's nor
// those of its SKUs.
bool WareExcelImport::IsQsfMerchant()
{
    return UserInfo::Instance()->GetUserType() == kExcelQsfMerchant;
}

} // namespace ware
} // namespace Zentrova
