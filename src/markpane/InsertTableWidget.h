/*
 * Declares the table form: the user edits the presets, OnOk accepts the dialog when rows and
 * columns are given, and the caller reads the choice through GetTableStyle. The widget pointers
 * stay null until SetupUi and its two Add helpers have made the widgets.
 */
#pragma once

#include "markpane/InsertDialogFrame.h"

struct TABLE_STYLE;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

// The table dialog: rows, columns, sizes and a caption, preset for a small
// bordered table.
class InsertTableWidget : public InsertDialogFrame
{
    Q_OBJECT

public:
    explicit InsertTableWidget(QWidget *parent = nullptr);

    void GetTableStyle(TABLE_STYLE &style) const;

private slots:
    void OnOk();

private:
    void SetupUi();
    void AddSizeRows(QGridLayout *grid);
    void AddLookRows(QGridLayout *grid);
    void PrepareFields();

    QLineEdit *RowEdit = nullptr;
    QLineEdit *ColumnEdit = nullptr;
    QLineEdit *WdithEdit = nullptr;
    QLineEdit *HeightEdit = nullptr;
    QLineEdit *BorderEdit = nullptr;
    QLineEdit *SpaceEdit = nullptr;
    QLineEdit *FillEdit = nullptr;
    QComboBox *AlignCmbox = nullptr;
    QLineEdit *TitleEdit = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
};
