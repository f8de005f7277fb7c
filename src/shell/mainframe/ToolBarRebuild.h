#pragma once

#include <QList>
#include <QString>

namespace Zentrova {
namespace mainframe {

// What the home page's plug-in tool bar shows after the catalogue answered.
// The catalogue may fail at start-up while the network settles: the first two
// failures retry without a word, later ones leave a "刷新" button. Failures
// are counted for the life of the process, so once the catalogue has failed
// twice every further failure shows the button at once.
class ToolBarRebuild
{
public:
    struct Button
    {
        enum Kind { Centre, Category, PolicyManagement, Refresh };
        Kind kind = Category;
        QString text;
        // Empty: a button without picture.
        QString imageFile;
        // Why the picture that came for it was refused; empty: none was.
        QString imageRefusal;
    };

    enum Outcome { ShowButtons, RetrySilently, ShowRefresh };

    struct Plan
    {
        Outcome outcome = ShowButtons;
        QList<Button> buttons;
        // Shown as a short tip beside the tool bar; empty: no tip.
        QString tipText;
    };

    static constexpr int SilentRetries = 2;

    // The one the home page uses.
    static ToolBarRebuild &ProcessWide();

    // On a silent retry it asks the plug-in manager for the catalogue again.
    Plan OnCatalogueFinished(bool bResult, const QString &strErrorMsg);
    int FailureCount() const { return m_failures; }

    static QString RefreshText();

private:
    Plan FailurePlan(const QString &strErrorMsg);
    static QList<Button> CatalogueButtons();

    int m_failures = 0;
};

} // namespace mainframe
} // namespace Zentrova
