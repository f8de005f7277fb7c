#pragma once

#include <QFrame>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace Zentrova {
namespace trade {

// Asks for the name and the paper size of a new out-storage slip template,
// or only for a new paper size of an existing one, checks them and hands
// them back; it makes nothing itself. Shown as the content of
// BaseDialog<AddInvoiceTemplateDlg>; the caller reads the values after an
// accepted run.
class AddInvoiceTemplateDlg : public QFrame
{
    Q_OBJECT

public:
    explicit AddInvoiceTemplateDlg(QWidget *parent = nullptr);

    // Only the size of the template name is edited: the name is shown, fixed.
    void SetTemplateSize(const QString &name, float width, float height);
    // As typed, blanks included.
    QString GetTemplateName() const;
    // Millimetres; 0 for a text that is no number.
    double GetTemplateWidth() const;
    double GetTemplateHeight() const;

private slots:
    void OnButtonOkClicked();
    void OnButtonCancelClicked();

private:
    void BuildForm();
    QGroupBox *BuildSizeBox();

    bool m_sizeOnly = false;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace trade
} // namespace Zentrova
