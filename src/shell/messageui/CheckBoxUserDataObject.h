#pragma once

#include <QMetaType>
#include <QString>

namespace Zentrova {
namespace mainframe {

// What a subscription row's column check box stands for.
class CheckBoxUserDataObject
{
public:
    CheckBoxUserDataObject() = default;
    CheckBoxUserDataObject(const QString &categoryIdentity, const QString &messageIdentity, bool required)
        : categoryIdentity(categoryIdentity)
        , messageIdentity(messageIdentity)
        , required(required)
    {
    }

    QString categoryIdentity;
    QString messageIdentity;
    bool required = false;
};

} // namespace mainframe
} // namespace Zentrova

Q_DECLARE_METATYPE(Zentrova::mainframe::CheckBoxUserDataObject)
