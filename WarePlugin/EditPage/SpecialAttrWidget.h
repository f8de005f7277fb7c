#pragma once

#include <QGroupBox>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
}

// The special attributes of a goods item on the editor's basic page, as the
// merchant's account type (the user record's type) allows them:
//   0, 911  the invoice restriction;
//   2, 5    invoice, payment restriction and special liquid;
//   1       every attribute: also imported goods, shelf life, appliance card,
//           health product, size class and package type;
//   others  (3, and -1 before the shell handed the record over) every control
//           shown, the combo boxes empty, the three fields of 2 and 5 loaded
//           and stored, so that a save never clears what it did not show.
// The serial-number flag is never shown, read or written.
class SpecialAttrWidget : public QGroupBox
{
    Q_OBJECT

public:
    explicit SpecialAttrWidget(QWidget *parent = nullptr);

    // Shows the item's values without reporting a change; a null item is ignored.
    void SetWareData(entity::WareDataEntity *entity);
    // Writes the offered fields into the item shown; false with one message
    // per problem.
    bool SaveWareData(QStringList &errors);

signals:
    void DataChangedSignal();

public slots:
    void OnShelfLifeStateChanged(int state);

private:
    enum Offer { InvoiceOnly, ThreeFields, Everything, ThreeFieldsShown };

    static Offer OfferOf(int userType);
    void SetupUi();
    void SetupFirstRow();
    void SetupSecondRow();
    void SetupThirdRow();
    void SetupSerialNoRow();
    QLabel *AddLabel(const char *name, const QString &text, int row, int column);
    QCheckBox *AddCheck(const char *name, const QString &text, int row, int column);
    QComboBox *AddCombo(const char *name, int row, int column);
    void RemoveControlsNotOffered();
    void FillForEverything();
    void ConnectChanges();
    void DisconnectChanges();
    void LoadThreeFields();
    void LoadEverything();
    void LoadShelfLife();
    bool SaveEverything(QStringList &errors);
    bool SaveShelfLife(QStringList &errors);
    bool SavePackType(QStringList &errors);

    int m_userType = -1;
    Offer m_offer = ThreeFieldsShown;
    entity::WareDataEntity *m_ware = nullptr;
    QList<QMetaObject::Connection> m_changes;
    QGridLayout *m_grid = nullptr;
    // Controls an account type does not offer are deleted, and these go null.
    QPointer<QCheckBox> m_canVatCheck;
    QPointer<QCheckBox> m_importedCheck;
    QPointer<QCheckBox> m_shelfLifeCheck;
    QPointer<QLineEdit> m_shelfLifeDaysEdit;
    QPointer<QCheckBox> m_payFirstCheck;
    QPointer<QCheckBox> m_appliancesCardCheck;
    QPointer<QComboBox> m_bigSmallModelCombo;
    QPointer<QCheckBox> m_specialWetCheck;
    QPointer<QCheckBox> m_healthProductCheck;
    QPointer<QComboBox> m_packTypeCombo;
};

} // namespace ware
} // namespace Zentrova
