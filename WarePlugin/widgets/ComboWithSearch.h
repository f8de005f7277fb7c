#pragma once

#include <QComboBox>

namespace Zentrova {
namespace ware {

class ListWidgetWithSearch;

// A combo box whose drop-down list can be filtered by typing. The list's
// row 0 holds the filter field, so the combo's items start at row 1: add
// them behind the rows present and address them with an offset of one.
class ComboWithSearch : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboWithSearch(QWidget *parent = nullptr);

    // index counts the items without the filter row; a negative one changes nothing.
    void SetCurrentItem(int index);
    // Null when the list could not be made; the combo is a plain one then.
    ListWidgetWithSearch *ListWidget() const { return m_pListWidget; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ClearFilter();

    ListWidgetWithSearch *m_pListWidget = nullptr;
};

} // namespace ware
} // namespace Zentrova
