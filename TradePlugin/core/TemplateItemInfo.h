#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// The type of the items whose text the user types in.
constexpr char kCustomTextType[] = "otherMsg";

// One item of a template.ini item array: the printers read it, the template
// editors keep it in step with what is on the canvas (geometry in scene pixels).
struct TEMPLATE_ITEM_INFO
{
    QString text;
    QString type;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    bool show = false;
    QString FontName;
    int FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    int FontLetterSpace = 0;
};

} // namespace trade
} // namespace Zentrova
