#pragma once

class QObject;

namespace Zentrova {
namespace utils {

// Releases a record that a signal handed over. One made by a worker belongs
// to the worker's thread, whose event loop may be gone, where deleteLater
// would never run: it goes at once, since the worker let go of it when it
// emitted. One of the calling thread goes later, as its sender may still
// read it after a direct call.
void ReleaseHandedOverRecord(QObject *record);

} // namespace utils
} // namespace Zentrova
