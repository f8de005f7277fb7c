#include "support/PdfText.h"

#include <QProcess>

namespace Zentrova {
namespace test {

QString PdfText::Read(const QString &pdf, int page)
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return Normalised(QString::fromUtf8(process.readAllStandardOutput()));
}

QString PdfText::Normalised(const QString &text)
{
    QString result = text.normalized(QString::NormalizationForm_KC);
    const QString radicals = QStringLiteral("\u2F3E\u2EC5\u2EC9\u2ECB\u2ED3\u2ED4\u2EDA\u2EE2");
    const QString characters = QStringLiteral("户见贝车长门页马");
    for (int i = 0; i < radicals.size(); ++i)
        result.replace(radicals.at(i), characters.at(i));
    return result;
}

} // namespace test
} // namespace Zentrova
