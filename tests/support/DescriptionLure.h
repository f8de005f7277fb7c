#pragma once

#include <QString>
#include <QTemporaryDir>

class QWebFrame;

namespace Zentrova {
namespace test {

// A local file and descriptions that try to show it in place of
// themselves. A plain web view follows them: how long it takes tells a test
// when a page that refuses would have followed too.
class DescriptionLure
{
public:
    DescriptionLure();

    bool IsValid() const { return m_valid; }
    // pattern with %1 replaced by the file's URL.
    QString Markup(const QString &pattern) const;
    // Waits until a plain web view given markup shows the file.
    bool PlainViewFollows(const QString &markup) const;
    // Whether the frame or one of its frames shows the file.
    static bool Shows(QWebFrame *frame);

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_valid = false;
};

} // namespace test
} // namespace Zentrova
