#pragma once

#include <QHeaderView>
#include <QMap>

class QLineEdit;

namespace Zentrova {
namespace core {
namespace ui {

// A table's horizontal header whose top band shows the titles and whose band
// below holds one filter edit per shown section. It only reports filter
// changes; the table filters. A hidden section's edit hides and empties, so
// it filters nothing.
class FilterHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    static constexpr int kTitleHeight = 31;
    static constexpr int kEditHeight = 30;

    explicit FilterHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~FilterHeaderView() override;

    QMap<int, QLineEdit *> FilterEdits() const;
    // Below the section's title, two pixels in from either border.
    virtual QRect FilterEditRect(int logicalIndex) const;
    void LayoutFilterEdits();
    // Empties every shown edit without reporting each one.
    void ClearFilters();

signals:
    void FindEditTextChanged();

protected:
    // A shown section's edit, made on first use.
    QLineEdit *FilterEdit(int logicalIndex);
    // Places the edit of the section at a visual position, or hides it.
    virtual void LayoutSection(int visual);
    // False when the section has no room: hidden, or shrunk to nothing on
    // its way to hiding, which is all that is announced then.
    bool HideEditOfHidden(int logicalIndex);
    // The section whose border lies under x (as the base class finds it), or -1.
    int BorderAt(int x) const;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void OnSectionsChanged();
    void OnEditChanged();

private:
    void PaintEmptyArea(QPainter &painter) const;

    bool m_clearing = false;
    QMap<int, QLineEdit *> m_edits;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
