#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// The one sender of the user's waybills, as senderInfo.ini holds it (group
// SenderInfo, a key per member of the same name). The region ids the file
// also holds are no part of it: nobody reads them back.
struct SENDER_INFO
{
    QString Name;
    QString CompanyName;
    QString TelPhone;
    QString CodeZip;
    QString Province;
    QString City;
    QString CityArea;
    QString Town;
    // The street part, without the region.
    QString Address;
    // The merchant's customer code of the platform's own express service.
    QString CustomerCode;
};

} // namespace trade
} // namespace Zentrova
