#pragma once

#include <QString>

namespace Zentrova {
namespace mainframe {

// The application folder's "images" folder with a trailing separator, where
// the home page's tool-button pictures live; creates nothing.
QString GetImagesDirPath();

} // namespace mainframe
} // namespace Zentrova
