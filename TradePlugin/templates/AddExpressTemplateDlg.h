#pragma once

#include "TradePlugin/templatefiles/NewWaybillTemplate.h"

#include <QFrame>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Zentrova {
namespace trade {

// Makes a new waybill template for one of the merchant's logistics companies
// in the current user's templates folder: a name, the blank waybill's
// picture and its real size. Shown as the content of
// BaseDialog<AddExpressTemplateDlg>; accepted once the template is made.
class AddExpressTemplateDlg : public QFrame
{
    Q_OBJECT

public:
    explicit AddExpressTemplateDlg(QWidget *parent = nullptr);

    // <company>_<name> of the template made; empty when none was made.
    QString GetNewTemplateName() const;

private slots:
    void OnOkBtnClickedSaveNewExpress();
    void OnBrowseExpressImgClicked();
    void OnComboTextChanged(int index);
    void OnCloseWindow();

private:
    void BuildForm();
    QGroupBox *BuildSizeBox();
    void SetTabOrder();
    void FillCompanies();
    NEW_WAYBILL_TEMPLATE Form() const;
    // Shows the verdict's message and focuses its field.
    void Tell(const TemplateFormVerdict &verdict);

    QString m_picturePath;
    QString m_userTemplatesDir;
    QString m_systemTemplatesDir;
    bool m_created = false;
    QComboBox *m_companyCombo = nullptr;
    QLabel *m_namePre = nullptr;
    QLabel *m_underscore = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_picture = nullptr;
    QPushButton *m_browse = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QPushButton *m_okBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
};

} // namespace trade
} // namespace Zentrova
