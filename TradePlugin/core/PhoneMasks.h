#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// The ways the plug-in hides the middle of a consignee's numbers, one per
// rule: the order list and the consignee editor hide only 11-character
// mobiles; the order detail and the print previews hide every mobile, and
// each has its own rule for the fixed phone.
class PhoneMasks
{
public:
    // "abc****hijk" for exactly 11 characters, any other number as stored.
    static QString ElevenCharacterMobile(const QString &mobile);
    // "abc****hijk" from 11 characters on, else "a***e" ("aa" for "a").
    static QString Mobile(const QString &mobile);
    // The order detail's: "abc-****hijk" from 8 characters on, about half
    // kept on the left, else "a*****g".
    static QString FixedPhone(const QString &telephone);
    // The print previews': as the order detail's from 8 characters on,
    // shorter numbers as they are.
    static QString Telephone(const QString &telephone);
};

} // namespace trade
} // namespace Zentrova
