#pragma once

#include <QStringList>
#include <QWidget>

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
}

// What each page of the goods editor does for the window: show the item the
// window owns, write its input back into it on a save, and fill a copy for
// the preview. A page writes into the item only when the window asks.
class WareEditInterface : public QWidget
{
    Q_OBJECT

public:
    explicit WareEditInterface(QWidget *parent = nullptr);

    // The page keeps entity (the window owns it) and shows its values.
    virtual bool SetWareData(entity::WareDataEntity *entity) = 0;
    // Writes the input into the kept item; one message per problem in
    // errors, false when the input is incomplete or invalid.
    virtual bool SaveWareData(QStringList &errors) = 0;
    // The same into entity, the preview's copy; a page the preview does not
    // show fills nothing.
    virtual bool FillWareEntity(QStringList &errors, entity::WareDataEntity *entity);

signals:
    // Whenever the merchant changes anything on the page.
    void WareChangedSignal();
};

} // namespace ware
} // namespace Zentrova
