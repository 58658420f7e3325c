#pragma once

#include "RoomBorUserInfo.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class vFlashManager;

// The arrival overlay of a brothers group: the group's animation through the
// effect queue, faded in and out, with "%1降临" in its middle; a click opens
// the list of the group's members in the room.
class vBroGroupEntryEffect : public QWidget
{
    Q_OBJECT
public:
    explicit vBroGroupEntryEffect(QWidget* parent = nullptr);
    ~vBroGroupEntryEffect() override;

    void showEffect(const RoomBorUserInfo& info);
    // The widget (inside the parent) the overlay shows over, never larger
    // than it, following its layout; without one the overlay is centred on
    // the parent at its own size.
    void setShowArea(QWidget* area);
    // The most recent arrival.
    const RoomBorUserInfo& info() const { return m_CurUserInfo; }
    // The arrivals whose animations are queued, the playing one first.
    const QList<RoomBorUserInfo>& arrivals() const { return m_arrivals; }

signals:
    void openUserWidget(const RoomBorUserInfo& m_CurUserInfo);

public slots:
    void jumpGroupWdiget();
    void animationStopHandle();
    void sltTextShow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void closeOverlay();
    void place();

    vFlashManager* widget_flash = nullptr;
    QLabel* label_Text = nullptr;
    QPushButton* pushButton_jump = nullptr;
    QList<RoomBorUserInfo> m_arrivals;
    RoomBorUserInfo m_CurUserInfo;
    QPointer<QWidget> m_showArea;
    // Set while an arrival is handed to the queue, which may end it at once.
    bool m_adding = false;
    bool m_endedWhileAdding = false;
};
