#pragma once

#include "WarePlugin/EditPage/WareEditInterface.h"

class Markpane;

namespace Zentrova {
namespace ware {

// The editor's page "商品描述": the item's description (an HTML fragment) in
// the description editor. The editor loads a description asynchronously;
// until it has, the item's stored description is the one a save keeps.
class WareMarkpane : public WareEditInterface
{
    Q_OBJECT

public:
    explicit WareMarkpane(QWidget *parent = nullptr);

    bool SetWareData(entity::WareDataEntity *entity) override;
    bool SaveWareData(QStringList &errors) override;
    // Refuses an empty description; keeps at most 30000 characters.
    bool FillWareEntity(QStringList &errors, entity::WareDataEntity *entity) override;
    void SetFocus();

private:
    QString CurrentHtml();

    Markpane *m_editor = nullptr;
    entity::WareDataEntity *m_ware = nullptr;
    bool m_loading = false;
};

} // namespace ware
} // namespace Zentrova
