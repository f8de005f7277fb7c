#pragma once

#include "shell/mainframe/ShopDataItem.h"

#include <QMap>
#include <QVector>
#include <QWidget>

class QLabel;

namespace Zentrova {
namespace mainframe {

// The figures of one dashboard card: the figure in focus large in the middle,
// the other today figures small above it, the remaining figures listed below.
class CShopGroupDataWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CShopGroupDataWidget(QWidget *parent = nullptr);

    void SetIconPath(const QString &path);
    void SetTodayFigures(const QVector<ShopDataItem *> &figures);
    void SetOtherFigures(const QVector<ShopDataItem *> &figures);
    // Builds the labels on the first call; then takes the figures' values,
    // focus and listing.
    void Refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Build();
    void BuildTodayFigures();
    void AddSmallRow(ShopDataItem *figure, int y, const QString &nameStyle);
    void AddFocusLabels(ShopDataItem *figure);
    QLabel *AddLabel(const QString &text, const QString &style);
    void SwapFocus(ShopDataItem *newFocus);
    void PlaceFocusLabels(ShopDataItem *figure);
    void PlaceSmallLabels(ShopDataItem *figure);
    void LayOutOtherFigures();
    void AlignRight(QLabel *label, int y);

    bool m_bBuilt = false;
    QString m_strIconPath;
    QMap<ShopDataItem *, QLabel *> m_valueLabels;
    QMap<ShopDataItem *, QLabel *> m_nameLabels;
    ShopDataItem *m_pFocus = nullptr;
    QVector<ShopDataItem *> m_otherFigures;
    QVector<ShopDataItem *> m_todayFigures;
};

} // namespace mainframe
} // namespace Zentrova
