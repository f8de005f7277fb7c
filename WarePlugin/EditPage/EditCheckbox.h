#pragma once

#include <QCheckBox>
#include <QString>

class QLineEdit;

namespace Zentrova {
namespace ware {

// The check box of one sale attribute value on the SKU page. Checked, it
// shows an editor for the value's alias in place of its name. The value id
// rides as a 64-bit property, so every id reaches the page whole.
class EditCheckbox : public QCheckBox
{
    Q_OBJECT

public:
    // valueText prefills the alias editor; a first-attribute box leaves room
    // for its colour icon.
    EditCheckbox(const QString &valueText, bool firstAttribute, QWidget *parent = nullptr);

    // The full text, elided to what the box has beside its icon.
    void SetLabelText(const QString &text);
    void SetEditMode(bool on);
    // Kept on the box and on its alias editor as the property "vid".
    void SetValueId(qint64 vid);
    qint64 ValueId() const;
    QLineEdit *AliasEditor() const { return m_editor; }

private:
    QString m_fullText;
    QLineEdit *m_editor = nullptr;
};

} // namespace ware
} // namespace Zentrova
