#pragma once

#include <QHeaderView>

namespace Zentrova {
namespace ware {

// The row numbers beside a table. A header measures the labels of up to two
// hundred sections for its width each time the row count changes, once a
// block while a long list arrives; row numbers of as many digits are as wide,
// so the width is measured again only when the count gains or loses a digit,
// or the font or style changes.
class RowNumberHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit RowNumberHeaderView(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    int Digits() const;

    mutable QSize m_hint;
    mutable int m_hintDigits = -1;
};

} // namespace ware
} // namespace Zentrova
