#pragma once

#include "markpane/InsertDialogFrame.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The link dialog: address, open mode and the text to show.
class InsertLinkWidget : public InsertDialogFrame
{
    Q_OBJECT

public:
    explicit InsertLinkWidget(QWidget *parent = nullptr);

    // An empty address shows "http://" selected; an empty text a default text.
    void SetLinkInfo(const QString &url, int openMode, const QString &text);
    QString GetLinkUrl() const;
    QString GetLinkText() const;
    // 0 default, 1 new window, 2 same window, 3 parent window.
    int GetOpenMode() const;

private slots:
    void OnOk();

private:
    void SetupUi();

    QLineEdit *LinkEdit = nullptr;
    QComboBox *comboBox = nullptr;
    QLineEdit *LinkText = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
};
