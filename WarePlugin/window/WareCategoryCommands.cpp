/*
 * Sits between CategorySync and the goods window. Progress passes straight on as SetValue, while
 * an ending is stored in the result fields and then announced by a Finished without arguments,
 * whose receiver reads the getters. The button follows the Running signal, and MayStartByHand is
 * the question to ask before StartByHand.
 */
#include "WarePlugin/window/WareCategoryCommands.h"

#include "WarePlugin/download/CategorySync.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QToolButton>

namespace Zentrova {
namespace ware {

WareCategoryCommands::WareCategoryCommands(QWidget *window, QToolButton *button)
    : QObject(window)
    , m_window(window)
    , m_button(button)
    , m_sync(new CategorySync(this))
{
    setObjectName(QStringLiteral("ware_category_commands"));
    connect(m_sync, &CategorySync::Running, this, &WareCategoryCommands::OnCatsRunning);
    connect(m_sync, &CategorySync::AutoProgress, this, &WareCategoryCommands::SetValue);
    connect(m_sync, &CategorySync::ByHandProgress, this, &WareCategoryCommands::SetValue);
    connect(m_sync, &CategorySync::AutoFinished, this, &WareCategoryCommands::OnAutoFinished);
    connect(m_sync, &CategorySync::ByHandFinished, this, &WareCategoryCommands::OnByHandFinished);
}

WareCategoryCommands::~WareCategoryCommands()
{
    // As a child, m_sync would go in the QObject destructor, after this class's members. Deleting
    // it here ends it while this object is still whole.
    delete m_sync;
}

bool WareCategoryCommands::StartAutoCategoryUpdate()
{
    return m_sync->StartAutoCategoryUpdate();
}

bool WareCategoryCommands::IsAutoRunning() const
{
    return m_sync->IsAutoRunning();
}

bool WareCategoryCommands::MayStartByHand()
{
    if (!m_sync->IsAutoRunning())
        return true;
    core::ui::ShowAppMsgBox(CategorySync::AutoRunningText(), m_window, QMessageBox::Ok);
    m_button->setEnabled(false);
    return false;
}

void WareCategoryCommands::StartByHand(bool byCategory, bool fulldoseGet)
{
    m_sync->StartByHand(byCategory, fulldoseGet);
}

void WareCategoryCommands::CancelByHand()
{
    m_sync->CancelByHand();
}

void WareCategoryCommands::OnCatsRunning(bool running)
{
    m_button->setEnabled(!running);
}

// The category caches are reloaded by now, and the class tree rebuilt from them.
void WareCategoryCommands::OnAutoFinished(bool success, const QString &text)
{
    // The four result fields are set before the emit, because the window's slot runs inside it and
    // reads them.
    m_endedAuto = true;
    m_succeeded = success;
    m_cancelled = false;
    m_resultText = text;
    emit Finished();
}

void WareCategoryCommands::OnByHandFinished(bool success, bool cancelled, const QString &format)
{
    m_endedAuto = false;
    m_succeeded = success;
    m_cancelled = cancelled;
    m_resultText = format;
    emit Finished();
}

} // namespace ware
} // namespace Zentrova
