#pragma once

#include <QString>
#include <QWidget>

namespace Zentrova {
namespace ware {

// Downloads a template by its file name to a given path under the progress
// dialog "下载模板", without asking; made for one download and never shown.
// The file at the path is replaced only by a workbook that arrived whole.
class DownloadAttributeTemplate : public QWidget
{
    Q_OBJECT

public:
    explicit DownloadAttributeTemplate(QWidget *parent = nullptr);
    ~DownloadAttributeTemplate() override;

    // One download of the template name to path; whether it succeeded.
    static bool Fetch(const QString &name, const QString &path);

    void SetSavePath(const QString &path);
    void SetTemplateName(const QString &name);
    // The goods list's templates open the progress dialog even for a bad
    // address, which the dialog then names, instead of stopping quietly.
    void SetShowsBadAddress(bool shows);
    void Download();
    bool IsSucceeded() const { return m_succeeded; }

private slots:
    void OnDownloadFinish(bool bSuccess, QString path);

private:
    QString GetTemplateUrl() const;

    QString m_savePath;
    QString m_templateName;
    bool m_succeeded = false;
    bool m_showsBadAddress = false;
};

} // namespace ware
} // namespace Zentrova
