#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// The paper a template states, bounded to what the template forms let a
// merchant type (999.9 mm a side): a larger or negative one comes only from
// an edited or downloaded file, and the canvas would hold a picture of that
// size, or of none.
class TemplatePaper
{
public:
    static constexpr float kLargestSideMm = 999.9f;

    // Each side at most kLargestSideMm and not negative; a missing side reads as 0 and is kept.
    static bool Fits(float widthMm, float heightMm);
    // "模板<name>的纸张<w>*<h>毫米超出打印机可用的范围！"
    static QString RefusalText(const QString &name, float widthMm, float heightMm);
};

} // namespace trade
} // namespace Zentrova
