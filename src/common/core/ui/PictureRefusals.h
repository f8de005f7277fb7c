#pragma once

#include <QObject>
#include <QUrl>

namespace Zentrova {
namespace core {
namespace ui {

// For QML, as the shared engine's "pictureRefusals": why the checked image
// provider refused a picture, for the item that shows it.
class PictureRefusals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QString reason(const QUrl &source) const;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
