#pragma once

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Zentrova {
namespace Plugin {

// A plug-in's rating line in the plug-in centre: its average score as five
// stars, the number of users and the button that opens the rating dialog.
class PluginItemEvalationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PluginItemEvalationWidget(QWidget *parent = nullptr);

    // A score outside 0 to 5 shows as the nearest end of the row.
    void SetEvaluation(float score, int useCount, bool canEvaluate);

signals:
    void ClickEvalateBtn();

private:
    void ShowScore(float score);

    QVector<QLabel *> m_stars;
    QLabel *m_pUseCount = nullptr;
    QPushButton *m_pEvaluateBtn = nullptr;
};

} // namespace Plugin
} // namespace Zentrova
