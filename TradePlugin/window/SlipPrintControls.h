#pragma once

#include <QObject>
#include <QSharedPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrintPreviewDialog;
class QPrinter;
class QPushButton;
class QWidget;

namespace Zentrova {
namespace trade {

class SlipPrintRun;
class SlipPrintSettings;

// The slip printer part that the slip print dialogs share: printer, paper
// list with the merchant's slip templates, remark and offsets, restored from
// and kept in trade.ini; the slip printer prepared for the choice, the
// printer dialog, the preview and the slip template editor.
class SlipPrintControls : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        QLineEdit *printer = nullptr;
        QPushButton *selectPrinter = nullptr;
        QComboBox *paper = nullptr;
        QPushButton *customized = nullptr;
        QCheckBox *remark = nullptr;
        QLineEdit *horizontal = nullptr;
        QLineEdit *vertical = nullptr;
    };

    // The widgets with their texts and names, children of parent.
    static Widgets MakeWidgets(QWidget *parent);

    // dialog parents the boxes, the preview and the editors.
    SlipPrintControls(const Widgets &widgets, SlipPrintRun *run, QWidget *dialog);
    ~SlipPrintControls() override;

    // Reads the user's trade.ini and fills the controls from it.
    void Restore();
    // The slip printer for the choice; offsets and paper are kept in trade.ini.
    void Prepare(bool apply);
    // False, told in a box, while no printer is chosen.
    bool HasPrinterName();
    void ShowPreview();
    QPrintPreviewDialog *Preview() const { return m_preview; }
    void StorePaperName();

private:
    void FillPaperTypes();
    void SelectPaper(const QString &text);
    void OnSelectPrinter();
    void OnPaperChanged(int index);
    void OnEditTemplate();
    void OnPaintRequested(QPrinter *printer);

    Widgets m_widgets;
    SlipPrintRun *m_run = nullptr;
    QWidget *m_dialog = nullptr;
    QSharedPointer<SlipPrintSettings> m_settings;
    QPrintPreviewDialog *m_preview = nullptr;
};

} // namespace trade
} // namespace Zentrova
