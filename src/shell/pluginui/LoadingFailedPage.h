#pragma once

#include <QWidget>

namespace Zentrova {
namespace Plugin {

// Shown in a plug-in's sub-window when its load failed: the error code and a
// "刷新" link that asks for a new load.
class LoadingFailedPage : public QWidget
{
    Q_OBJECT

public:
    explicit LoadingFailedPage(int nErrorCode, QWidget *parent = nullptr);

    void SetPluginId(int nPluginId);
    int GetPluginId() const;

signals:
    void refresh(int nPluginId);

public slots:
    void OnRefresh();

private:
    int m_nPluginId = 0;
};

} // namespace Plugin
} // namespace Zentrova
