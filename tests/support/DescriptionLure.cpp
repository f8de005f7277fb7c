/*
 * Writes a marker text to a temporary file and detects a page that shows it by searching the HTML
 * of its frames.
 */
#include "support/DescriptionLure.h"

#include <QFile>
#include <QTest>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace Zentrova {
namespace test {

namespace {

const char kFileText[] = "SECRET-LOCAL-TEXT";
const int kFollowTimeOutMs = 5000;

} // namespace

DescriptionLure::DescriptionLure()
    : m_path(m_dir.filePath(QStringLiteral("secret.txt")))
{
    QFile file(m_path);
    // The file closes at the end of the constructor, so the text is on disk before a view can ask
    // for it.
    m_valid = m_dir.isValid() && file.open(QIODevice::WriteOnly) && file.write(kFileText) > 0;
}

QString DescriptionLure::Markup(const QString &pattern) const
{
    return pattern.arg(QUrl::fromLocalFile(m_path).toString());
}

bool DescriptionLure::PlainViewFollows(const QString &markup) const
{
    QWebView view;
    view.setHtml(markup);
    return QTest::qWaitFor([&view] { return Shows(view.page()->mainFrame()); }, kFollowTimeOutMs);
}

bool DescriptionLure::Shows(QWebFrame *frame)
{
    // toHtml() covers this frame's own document; text loaded into an iframe is found by the
    // recursion below.
    if (frame->toHtml().contains(QLatin1String(kFileText)))
        return true;
    for (QWebFrame *child : frame->childFrames()) {
        if (Shows(child))
            return true;
    }
    return false;
}

} // namespace test
} // namespace Zentrova
