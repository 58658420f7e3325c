#pragma once

#include <QWidget>

class QLabel;

// The anchor's PK tier badge (64x22): the tier's icon over its band. It
// tells with sigAdjustPkLevel whether it shows a tier.
class VPkLevel : public QWidget
{
    Q_OBJECT
public:
    explicit VPkLevel(QWidget* parent = nullptr);
    ~VPkLevel() override;

    void setPkLevel(int level);
    void clearPkLevel();
    int pkLevel() const { return m_level; }
    // The tier's name ("新锐段位" … "王者段位"); empty for other levels.
    static QString getPkLevelTip(int level);
    void showIconOnly(int w, int h);

signals:
    // True after a tier was shown, false after the badge was cleared.
    void sigAdjustPkLevel(bool bShow);

private:
    QLabel* m_icon = nullptr;
    QLabel* m_bg = nullptr;
    int m_level = 0;
};
