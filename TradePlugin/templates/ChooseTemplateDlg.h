#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;

namespace Zentrova {
namespace trade {

// Asks which of the user's waybill templates goes with the logistics
// company being made the default; OK keeps the company and the template in
// trade.ini and accepts the surrounding BaseDialog<ChooseTemplateDlg>.
class ChooseTemplateDlg : public QWidget
{
    Q_OBJECT

public:
    explicit ChooseTemplateDlg(QWidget *parent = nullptr);

    // Appends the company's templates; OK is enabled while there is one.
    void LoadTemplates();

    // The company whose templates are listed.
    int m_nLogisticsId = -1;

private slots:
    void OnDownloadTemplate();
    void OnOk();

private:
    QComboBox *m_comboBox = nullptr;
    QPushButton *m_okButton = nullptr;
};

} // namespace trade
} // namespace Zentrova
