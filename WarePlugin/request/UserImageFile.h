#pragma once

#include <QString>

namespace Zentrova {
namespace ware {
namespace request {

// Pictures go to the marketplace only from the current user's pictures
// folder. The file of path when it is one there; empty otherwise.
QString UserImageFileOf(const QString &path);
// A main picture as the goods record names it: an address gives nothing; a
// bare or relative name, or an absolute path in a users/<uid>/images folder
// (where older versions kept them), gives the file of that name in the
// current user's pictures folder; any other absolute path gives nothing.
QString LogoImageFile(const QString &logo);

} // namespace request
} // namespace ware
} // namespace Zentrova
