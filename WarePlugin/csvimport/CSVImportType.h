#pragma once

namespace Zentrova {
namespace ware {

// The goods CSV import kinds, by the numbers the menus and dialogs pass.
enum CSVImportType {
    CSV_IMPORT_ITEMS = 1,
    CSV_IMPORT_TAOBAO_ITEMS = 3,
    CSV_IMPORT_BOOK = 4,
    CSV_IMPORT_AUDIO_VIDEO = 5,
    CSV_IMPORT_ITEM_NUMBER = 6,
    CSV_IMPORT_STOCK = 7,
    CSV_IMPORT_PRICE = 8,
    CSV_IMPORT_BOOK_ATTRIBUTE = 9,
    CSV_IMPORT_AUDIO_VIDEO_ATTRIBUTE = 10
};

} // namespace ware
} // namespace Zentrova
