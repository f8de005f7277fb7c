#pragma once

#include <QList>
#include <QObject>

#include <functional>

namespace Zentrova {
namespace mainframe {

// The settings dialog's saving: whether some page holds an unsaved edit, and
// saving or discarding all pages in their order.
class SettingsSaveFlow : public QObject
{
    Q_OBJECT

public:
    using Apply = std::function<bool()>;
    using Reset = std::function<void()>;

    explicit SettingsSaveFlow(QObject *parent = nullptr);
    ~SettingsSaveFlow() override;

    // apply saves a page's edits and answers false when they stay unsaved;
    // reset shows its stored values again.
    void AddPage(const Apply &apply, const Reset &reset);
    bool IsEdited() const;

    // Saves every page, in order, stopping at the first that fails; true when
    // nothing was edited or all of it is saved now.
    bool Save();
    // Drops unsaved edits of every page.
    void Discard();

signals:
    void EditedChanged(bool edited);

public slots:
    void OnEdited();

private:
    void SetEdited(bool edited);

    struct Page
    {
        Apply apply;
        Reset reset;
    };
    QList<Page> m_pages;
    bool m_edited = false;
};

} // namespace mainframe
} // namespace Zentrova
