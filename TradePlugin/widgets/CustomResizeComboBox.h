#pragma once

#include <QComboBox>

namespace Zentrova {
namespace trade {

// A combo box that reports each resize, for an owner that lays out beside it.
class CustomResizeComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CustomResizeComboBox(QWidget *parent = nullptr);

signals:
    void sizeChange();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace trade
} // namespace Zentrova
