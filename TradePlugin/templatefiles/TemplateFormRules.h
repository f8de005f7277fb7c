#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// How a check of a template form ends: a message for the merchant (an
// information box, or an error box when error is set) and the field that
// takes the focus. A passed check may still carry a message.
struct TemplateFormVerdict
{
    enum Field { NoField, NameField, PictureField, WidthField, HeightField };

    bool passed = true;
    QString message;
    bool error = false;
    Field focus = NoField;
};

// A failed check with its message.
TemplateFormVerdict FormRefusal(const QString &message, TemplateFormVerdict::Field focus, bool error = false);

// The input rules the template forms' validators apply.

// One to twenty characters, none of / \ < > * ? : " |, so that a name stays
// one folder name below its templates folder.
QString TemplateNamePattern();
// A waybill's size: 1.0 to 999.9 millimetres.
QString WaybillSizePattern();
// A slip's size: 12, 210 or 95.5 millimetres.
QString SlipSizePattern();

} // namespace trade
} // namespace Zentrova
