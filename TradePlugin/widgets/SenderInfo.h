#pragma once

#include "TradePlugin/request/FourLevelAddress.h"
#include "TradePlugin/shipping/SENDER_INFO.h"

#include <QFrame>
#include <QList>
#include <QMap>

#include <array>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Zentrova {
namespace trade {

class ZekAreaRequest;

// The editor of the user's one sender address (senderInfo.ini), the content
// of a BaseDialog<SenderInfo>. Its four region boxes cascade: choosing a
// province asks for its cities, and so on down to the towns; every list
// received is kept for the opening, so a region visited again costs no
// request. On opening, the saved region is restored level by level as the
// lists arrive. Closing with changes (texts, or a region other than the
// file's) asks whether to save.
class SenderInfo : public QFrame
{
    Q_OBJECT

public:
    enum Level { Province, City, County, Town, LevelCount };

    explicit SenderInfo(QWidget *parent = nullptr);

    // Runs the editor in its dialog over parent; the dialog is gone on return.
    static void RunEditor(QWidget *parent);

    QComboBox *RegionBox(int level) const { return m_boxes.at(level); }

signals:
    // After every write: strSection "SenderInfo", strField empty.
    void signalSettingsChanged(const QString &strSection, const QString &strField);

public slots:
    // The "确认" button: checks, writes when the texts changed, closes.
    bool OnSaveSenderInfo();
    void OnCancelBtnClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void AddRegionRow(QGridLayout *grid);
    QLineEdit *AddEdit(QGridLayout *grid, int row, const QString &label, const QString &name, int span);
    void AddTip(QGridLayout *grid, int row, int column, const QString &name, const QString &text);
    void AddCustomerCodeRow(QGridLayout *grid);
    void ApplyLimits();
    void LoadTexts();
    void ConnectControls();

    void StartRegions(int level, qint64 parentId);
    void RegionChosen(int level, int index);
    void RegionsArrived(int level, qint64 parentId, bool ok, const QList<FourLevelAddress> &regions);
    bool IsCurrentAnswer(int level, qint64 parentId, const QList<FourLevelAddress> &regions) const;
    void ClearBoxesFrom(int level);
    void FillAreaCombo(int level, bool suppress);
    void SelectComboText(int level, const QString &text);
    std::array<QString, LevelCount> SavedRegionNames() const;
    bool IsRegionChanged() const;

    bool CheckRequiredFields();
    // Writes when modified; false (with a message) when the file did not take it.
    bool SaveSenderInfo();
    // The required fields' check and the write, without closing.
    bool SaveIfComplete();
    SENDER_INFO EditedSender() const;

    QString m_path;
    bool m_modified = false;
    bool m_fileExisted = false;
    bool m_requestsEnabled = true;
    std::array<QComboBox *, LevelCount> m_boxes{};
    std::array<QList<FourLevelAddress>, LevelCount> m_lists;
    // The lists below each region received so far, by the region's id.
    std::array<QMap<int, QList<FourLevelAddress>>, LevelCount> m_caches;
    std::array<bool, LevelCount> m_restorePending{{true, true, true, true}};
    std::array<QString, LevelCount> m_names;

    QLineEdit *m_addr = nullptr;
    QLineEdit *m_codeZip = nullptr;
    QLineEdit *m_tel = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_company = nullptr;
    QLineEdit *m_customerCode = nullptr;
    QLabel *m_resultLabel = nullptr;
    QPushButton *m_saveBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
};

} // namespace trade
} // namespace Zentrova
