#pragma once

#include <QVariant>
#include <QWidget>

class QLabel;
class VImageLabel;
class WidgetFlash;

// One cell of the live-members column: avatar, name and the "LIVE" badge.
class VLiveMemerItem : public QWidget
{
    Q_OBJECT
public:
    // info holds a StuLiveRoomInfo.
    explicit VLiveMemerItem(const QVariant& info, QWidget* parent = nullptr);

    // With keepSame set, a record of the same user leaves the cell as it is.
    void updateInfo(const QVariant& info, bool keepSame);
    QVariant info() const { return m_info; }

signals:
    // The member's room.
    void sigClicked(const QString& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void showInfo();

    QVariant m_info;
    QWidget* widget = nullptr;
    VImageLabel* label_logo = nullptr;
    QLabel* label = nullptr;
    QLabel* label_live = nullptr;
    WidgetFlash* widget_flash = nullptr;
};
