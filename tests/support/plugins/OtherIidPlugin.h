#pragma once

#include <QObject>

namespace Zentrova {
namespace test {

// A Qt plug-in of another interface: the shell must refuse it.
class OtherIidPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Zentrova.other.interface/1.0")
};

} // namespace test
} // namespace Zentrova
