#include "platform/sevenzip/CArchiveUpdateCallback.h"

#include <QRegularExpression>

namespace Zentrova {
namespace archive {

void CArchiveUpdateCallback::ReadProgress(const QByteArray &output)
{
    static const QRegularExpression percent(QStringLiteral("(\\d{1,3})%"));
    auto matches = percent.globalMatch(QString::fromLatin1(output));
    while (matches.hasNext())
        Raise(qMin(matches.next().captured(1).toInt(), 100));
}

void CArchiveUpdateCallback::Finish()
{
    Raise(100);
}

void CArchiveUpdateCallback::Raise(int percent)
{
    if (percent > m_percent) {
        m_percent = percent;
        emit Progress(percent);
    }
}

} // namespace archive
} // namespace Zentrova
