/*
 * Declares the panel that edits a card's figures in place: it holds pointers to them, builds its
 * rows once and reports OK or Cancel by signal.
 */
#pragma once

#include "shell/mainframe/ShopDataItem.h"

#include <QMap>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QPushButton;

namespace Zentrova {
namespace mainframe {

// A card's settings: which today figure is in focus and which other figures
// are listed. Nothing changes on the card before OK.
class CShopGroupDataSettingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CShopGroupDataSettingWidget(QWidget *parent = nullptr);

    void SetTodayFigures(const QVector<ShopDataItem *> &figures);
    void SetOtherFigures(const QVector<ShopDataItem *> &figures);
    bool IsBuilt() const;
    // Call once, after both setters; a second call would lay another set of rows over the first.
    void Build();

signals:
    void ClickOkSignal();
    void ClickCancelSignal();

public slots:
    void OnClickOkBtn();
    void OnClickCancelBtn();
    void OnFocusClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCheckBox *AddCheckBox(ShopDataItem *figure, int y);
    void AddFocusButton(ShopDataItem *figure, int y);
    void SetFocusLook(QPushButton *button, bool inFocus);
    QPushButton *AddButton(const char *name, const QString &text, int x);

    bool m_bBuilt = false;
    // Keyed by pointer, so iteration does not follow the order of the rows.
    QMap<ShopDataItem *, QCheckBox *> m_checkBoxes;
    QMap<ShopDataItem *, QPushButton *> m_focusButtons;
    QVector<ShopDataItem *> m_otherFigures;
    QVector<ShopDataItem *> m_todayFigures;
    QPushButton *m_OkBtn = nullptr;
    QPushButton *m_CancelBtn = nullptr;
    // Focus chosen but not yet written to the figures; null when no figure is in focus.
    ShopDataItem *m_pPendingFocus = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
