#pragma once

#include <QFrame>
#include <QString>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace Zentrova {
namespace trade {

// The settings' page "下载": the order download's mode, whether it starts
// with the plug-in, and a button that makes the next download start as on
// first use.
class SettingsDownloadPage : public QFrame
{
    Q_OBJECT

public:
    explicit SettingsDownloadPage(QWidget *parent = nullptr);

    // True when everything edited was written; a failure has been shown.
    bool SaveSettings();
    void RevertSettings();
    void ReloadOptions();

signals:
    void OptionsEdited();

public slots:
    // The mode can't change while a download runs.
    void OnDownloadStateChange(bool bStartDownload);

private slots:
    void OnDownloadOptionChanged();
    void OnAutoDownloadChanged();
    void OnSettingsChanged(const QString &strSection, const QString &strField);
    void OnClearDowloadTime();

private:
    void BuildForm();
    bool WriteOptions();
    void Listen(bool listen);

    QRadioButton *m_pDownloadAllBtn = nullptr;
    QRadioButton *m_pExclusiveRepetBtn = nullptr;
    QPushButton *m_pClearTimeBtn = nullptr;
    QCheckBox *m_pAutoDownloadOrderBtn = nullptr;
    bool m_edited = false;
    bool m_modeChanged = false;
    bool m_autoChanged = false;
};

} // namespace trade
} // namespace Zentrova
