#pragma once

#include "common/core/plugin/PluginInfo.h"

#include <QList>
#include <QRect>
#include <QWidget>

class QVBoxLayout;

namespace Zentrova {
namespace Plugin {

// The small panel the tool bar opens to pick one of the subscribed plug-ins
// of a multiple-choice category. It closes when it loses the focus.
class MultiChoiceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MultiChoiceWidget(QWidget *parent = nullptr);

    void AddChoices(const QList<core::plugin::PluginInfo *> &records);

signals:
    // The chosen plug-in and its button's place in the panel's parent.
    void start(int nId, QRect r);

public slots:
    void OnButtonClicked(int nId);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void SetupUi();

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *BtnWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
};

} // namespace Plugin
} // namespace Zentrova
