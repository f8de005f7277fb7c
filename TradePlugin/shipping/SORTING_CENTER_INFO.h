#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// The sorting-centre address that serves one distribution centre: one entry
// of SortingCenterInfo.ini.
struct SORTING_CENTER_INFO
{
    SORTING_CENTER_INFO() = default;
    SORTING_CENTER_INFO(const QString &city, const QString &address, const QString &contactPerson,
                        const QString &telphone)
        : City(city)
        , Address(address)
        , ContactPerson(contactPerson)
        , Telphone(telphone)
    {
    }

    // The distribution centre's name, unique in the file.
    QString City;
    QString Address;
    QString ContactPerson;
    QString Telphone;
};

} // namespace trade
} // namespace Zentrova
