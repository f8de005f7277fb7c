#pragma once

namespace Zentrova {
namespace ware {

// What a goods CSV export writes; the export dialog, its thread and the
// exporters pass it on as a plain int.
enum WareExportKind : int {
    kExportGoods = 1,
    kExportSkus = 2,
    kExportBooks = 3,
    kExportAudioVideo = 4
};

} // namespace ware
} // namespace Zentrova
