#pragma once

#include "VBannerInfo.h"

#include <QWidget>

class QLabel;
class vLineLabel;

// One entry of the voice room's banner strip: icon, title and a red dot
// while the entry has news. A release of any button opens its page.
class VBannerItem : public QWidget
{
    Q_OBJECT
public:
    explicit VBannerItem(QWidget* parent = nullptr);

    void setInfo(const VBannerInfo& info);
    const VBannerInfo& info() const { return m_info; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openPage();
    void reportClick();

    QLabel* m_labelImg = nullptr;
    vLineLabel* m_label = nullptr;
    QLabel* m_labelPoint = nullptr;
    VBannerInfo m_info;
};
