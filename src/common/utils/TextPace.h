#pragma once

#include <QElapsedTimer>

namespace Zentrova {
namespace utils {

// The pace of a fast loop's progress texts: the first is due at once, then
// one at most every kIntervalMs. A label can't show more, and each text wakes
// the receiver's thread.
class TextPace
{
public:
    static constexpr qint64 kIntervalMs = 100;

    // Whether a text is due now; a due text starts the next interval.
    bool Due();
    // How long until the next text is due; 0 when it is.
    qint64 RemainingMs() const;

private:
    // Since the last due text; invalid before the first.
    QElapsedTimer m_sinceText;
};

} // namespace utils
} // namespace Zentrova
