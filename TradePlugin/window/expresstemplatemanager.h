#pragma once

#include <QWidget>

class QLabel;

namespace Zentrova {
namespace trade {

// The waybill template manager page, for now: it names the user's waybill
// templates; editing them comes with the template designer.
class expresstemplatemanager : public QWidget
{
    Q_OBJECT

public:
    explicit expresstemplatemanager(QWidget *parent = nullptr);

    // Lists the templates; name: the one to show, empty for the first.
    void InitManager(const QString &name);
    void LoadTemplate();
    // Nothing is edited here yet, so nothing is ever asked.
    void CheckSaveModified();

signals:
    // CheckSaveModified ran, so the view can tell a left editor from a left list.
    void SaveModifiedChecked();

private:
    QLabel *m_list = nullptr;
};

} // namespace trade
} // namespace Zentrova
