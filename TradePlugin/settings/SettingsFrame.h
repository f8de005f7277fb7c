#pragma once

#include "common/core/ui/SettingsFrameBase.h"

#include <QString>

namespace Zentrova {
namespace core {
namespace ui {
class ColumnChoicePage;
}
} // namespace core

namespace trade {

class SettingsDownloadPage;
class SettingsEasyProcessingPage;
class SettingsGuaranteeValuePage;

// The order plug-in's settings, one page at a time beside their list:
// "下载", "订单列表" (the shown columns), "一键处理订单" and "订单保价".
// "保存" writes every edited page, stopping at the first that fails; every
// close drops what was not saved. Shown in BaseDialog<SettingsFrame>.
class SettingsFrame : public core::ui::SettingsFrameBase
{
    Q_OBJECT

public:
    explicit SettingsFrame(QWidget *parent = nullptr);

signals:
    // True while an order download runs: the download mode is locked then.
    void DownloadStateSignal(bool bStartDownload);
    void signalLogisticsGetFinished(const QString &strError);
    void signalSettingsChanged(const QString &strSection, const QString &strField);

protected:
    bool SavePages() override;
    void RevertPages() override;

private:
    void CreatePages();
    void CreateColumnPage();
    bool SaveColumnSettings();
    void RevertColumnSettings();

    SettingsDownloadPage *m_downloadPage = nullptr;
    core::ui::ColumnChoicePage *m_columnPage = nullptr;
    SettingsEasyProcessingPage *m_easyProcessingPage = nullptr;
    SettingsGuaranteeValuePage *m_guaranteeValuePage = nullptr;
};

} // namespace trade
} // namespace Zentrova
