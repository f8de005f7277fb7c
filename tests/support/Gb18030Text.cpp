/*
 * Encodes text as GB18030 and writes it to a file, replacing what the file held before.
 */
#include "support/Gb18030Text.h"

#include <QFile>
#include <QTextCodec>

namespace Zentrova {
namespace test {

bool WriteGb18030(const QString &path, const QString &text)
{
    const QByteArray bytes = QTextCodec::codecForName("GB18030")->fromUnicode(text);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace test
} // namespace Zentrova
