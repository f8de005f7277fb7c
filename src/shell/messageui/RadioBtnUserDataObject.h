#pragma once

#include <QMetaType>
#include <QString>

namespace Zentrova {
namespace mainframe {

// What a subscription row's remind-way radio button stands for: the category
// identity or service-number id (decimal) it belongs to, and the way's id.
class RadioBtnUserDataObject
{
public:
    RadioBtnUserDataObject() = default;
    RadioBtnUserDataObject(const QString &ownerIdentity, int remindId)
        : ownerIdentity(ownerIdentity)
        , remindId(remindId)
    {
    }

    QString ownerIdentity;
    int remindId = 0;
};

} // namespace mainframe
} // namespace Zentrova

Q_DECLARE_METATYPE(Zentrova::mainframe::RadioBtnUserDataObject)
