#pragma once

#include "AnnualPkInfo.h"

#include <QWidget>

class QLabel;

// The movable PK activity item of the camera area.
class VPkMoveItem : public QWidget
{
    Q_OBJECT
public:
    explicit VPkMoveItem(QWidget* parent = nullptr);
    ~VPkMoveItem() override;
    // A hint is waiting to be shown above the item.
    bool isHintPending() const { return m_hintPending; }
    // Shows the room's annual-PK standing: scores in ten-thousands, "暂时持平" on a tie.
    void setPkInfo(const AnnualPkInfo& info);
    const AnnualPkInfo& pkInfo() const { return m_info; }
    QString standingText() const;

private:
    bool m_hintPending = false;
    AnnualPkInfo m_info;
    QLabel* m_standing = nullptr;
};
