#pragma once

#include "OnlineBroGroupInfo.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;

// One brothers group of the strip: level logo, name and up to five avatars.
class vBroMiniCardItem : public QWidget
{
    Q_OBJECT
public:
    explicit vBroMiniCardItem(QWidget* parent = nullptr);
    ~vBroMiniCardItem() override;

    void requestMyBroGroupInfo(const OnlineBroGroupInfo& info);
    // Positions 1 to 5; others are ignored.
    void setMemberAvatar(const QPixmap& picture, int position);

signals:
    void sigOpenBroCardWidget(const OnlineBroGroupInfo& m_Info);

public slots:
    void sltOpenBtnClick();

private:
    void setupUi();
    void requestLevel();

    QWidget* widget = nullptr;
    QLabel* label_Logo = nullptr;
    QLabel* label_groupName = nullptr;
    QWidget* widget_user = nullptr;
    QLabel* m_avatars[5] = {};
    QLabel* label_more = nullptr;
    QPushButton* pushButton_openWidget = nullptr;
    OnlineBroGroupInfo m_Info;
};
