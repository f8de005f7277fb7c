/*
 * Spaces out texts by the time elapsed since the last one that was due.
 */
#include "common/utils/TextPace.h"

#include <QtGlobal>

namespace Zentrova {
namespace utils {

bool TextPace::Due()
{
    if (RemainingMs() > 0)
        return false;
    m_sinceText.start();
    return true;
}

qint64 TextPace::RemainingMs() const
{
    // With 30 ms elapsed 70 remain; after 130 ms the -30 is raised to 0.
    return m_sinceText.isValid() ? qMax<qint64>(0, kIntervalMs - m_sinceText.elapsed()) : 0;
}

} // namespace utils
} // namespace Zentrova
