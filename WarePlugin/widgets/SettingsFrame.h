#pragma once

#include "common/core/ui/SettingsFrameBase.h"

namespace Zentrova {
namespace core {
namespace ui {
class ColumnChoicePage;
}
} // namespace core

namespace ware {

// The goods plug-in's settings page "商品管理设置": which of the optional
// goods-list columns are shown. It only writes the stored goods-column
// layout; the goods table follows the store's change signal by itself.
// Shown as the content of BaseDialog<SettingsFrame>, kept for reuse.
class SettingsFrame : public core::ui::SettingsFrameBase
{
    Q_OBJECT

public:
    explicit SettingsFrame(QWidget *parent = nullptr);

protected:
    bool SavePages() override;
    // Every close drops unsaved changes: the boxes show the store again.
    void RevertPages() override;
    void CloseAfterSave() override;

private:
    static QMap<int, QString> OfferedColumns();

    core::ui::ColumnChoicePage *m_columnPage = nullptr;
};

} // namespace ware
} // namespace Zentrova
