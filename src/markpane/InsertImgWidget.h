/*
 * Declares the image form, used in three steps: OnLoadImg or the user fills the address field,
 * OnOk accepts the dialog once the addresses pass, and the caller then reads the result through
 * GetImageStyle. The widget pointers are null until SetupUi has run.
 */
#pragma once

#include "markpane/InsertDialogFrame.h"

#include <QStringList>

struct IMAGE_STYLE;
class QComboBox;
class QFileInfo;
class QGridLayout;
class QLineEdit;
class QPushButton;

// The image dialog: one or more addresses (local files or URLs) with the
// settings that apply to each image.
class InsertImgWidget : public InsertDialogFrame
{
    Q_OBJECT

public:
    explicit InsertImgWidget(QWidget *parent = nullptr);

    void GetImageStyle(IMAGE_STYLE &style) const;

private slots:
    void OnOk();
    void OnLoadImg();

private:
    void SetupUi();
    void AddAddressRows(QGridLayout *grid);
    void AddSizeRows(QGridLayout *grid);
    void PrepareFields();
    bool IsImageSuffix(const QFileInfo &file) const;
    // Both refusal checks return an empty string for accepted input, else the message to show.
    QString AddressRefusal(const QString &address) const;
    QString ChosenFileRefusal(const QString &path) const;

    // Must stay declared before m_suffixes, which the constructor derives from it.
    QString m_filter;
    QStringList m_suffixes;
    QLineEdit *ImgPath = nullptr;
    QPushButton *LoadImgButton = nullptr;
    QLineEdit *AltText = nullptr;
    QComboBox *AlignStyle = nullptr;
    QLineEdit *WidthEdit = nullptr;
    QLineEdit *HeightEdit = nullptr;
    QLineEdit *BorderEdit = nullptr;
    QLineEdit *VspaceEdit = nullptr;
    QLineEdit *HspaceEdit = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
};
