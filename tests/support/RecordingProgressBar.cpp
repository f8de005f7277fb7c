/*
 * Records the latest maximum and every value in order; the minimum is dropped.
 */
#include "RecordingProgressBar.h"

namespace Zentrova {
namespace test {

void RecordingProgressBar::setRange(int, int maximum)
{
    m_maximum = maximum;
}

void RecordingProgressBar::setValue(int value)
{
    m_values << value;
}

} // namespace test
} // namespace Zentrova
