#pragma once

#include <QLineEdit>
#include <QSharedPointer>

class QLabel;

namespace Zentrova {
namespace trade {

class AwbCreateFactory;

// A waybill-number edit that checks what is typed against the chosen
// template's script after every change and shows a success or failure icon
// inside its right edge. Several numbers may be typed separated by ",".
// Without a template every text hides the icon.
class AwbNoCheckEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit AwbNoCheckEdit(QWidget *parent = nullptr);
    ~AwbNoCheckEdit() override;

    // Takes a new script for the template (none for an empty name) and hides
    // the icon; the text is checked again at its next change.
    void SetTemplateName(const QString &templateName);

private slots:
    void OnAwbNoChanged(const QString &strAwbNo);

private:
    bool IsValid(const QString &text) const;
    void ShowIcon(const QString &path);

    QLabel *m_icon = nullptr;
    QSharedPointer<AwbCreateFactory> m_factory;
};

} // namespace trade
} // namespace Zentrova
