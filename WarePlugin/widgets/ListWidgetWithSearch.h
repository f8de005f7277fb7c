#pragma once

#include <QListWidget>

namespace Zentrova {
namespace ware {

class LineEditWithSearchIcon;

// The drop-down list of a searchable combo box. Row 0 is reserved for the
// filter field lying over it; the items are the rows from 1 on, and typing
// in the field hides those that do not hold the text.
class ListWidgetWithSearch : public QListWidget
{
    Q_OBJECT

public:
    explicit ListWidgetWithSearch(QWidget *parent = nullptr);

    LineEditWithSearchIcon *FilterEdit() const { return m_pLineEdit; }

public slots:
    void OnTextChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    LineEditWithSearchIcon *m_pLineEdit = nullptr;
};

} // namespace ware
} // namespace Zentrova
