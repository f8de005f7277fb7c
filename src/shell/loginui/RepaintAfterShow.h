#pragma once

class QWidget;

namespace Zentrova {
namespace shell {

// Translucent windows are painted once more after they appear, so that no
// stale pixels of their first frame stay behind: posts the widget an update
// request at low priority. Called from a showEvent.
void RepaintAfterShow(QWidget *widget);

} // namespace shell
} // namespace Zentrova
