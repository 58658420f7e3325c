#pragma once

#include "E_LoadImageType.h"
#include "stRecoHistory.h"

#include <QString>
#include <QWidget>

class QEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class WidgetFlash;

// What the two anchor rows share: the anchor's data, the avatar layers, the
// name and the enter-room button, how they are filled and the enter action.
// In search-result mode (the lobby search) the whole row is the button and
// each entry is first recorded as a recent search; in button mode (the
// connect-mic list panel) only "进入房间" acts.
class VAnchorMicListItemBase : public QWidget
{
    Q_OBJECT
public:
    // A row of the recent-search list: its record carries the flag.
    void setFromHistory();
    // The enter action, as a click.
    void enterRoom();

    QString anchorId() const { return m_anchorId; }
    QString roomId() const { return m_roomId; }
    QString unionId() const { return m_unionId; }
    bool isSearchMode() const { return m_searchMode; }

signals:
    void sigSaveRecoHistory(stRecoHistory recoHistory);

public slots:
    void sltEnterRoomButton();
    void sltUpdateAnchorMicListItem(QString anchorId, QString roomId, QString unionId);
    void sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType);

protected:
    VAnchorMicListItemBase(QWidget* parent, bool searchMode);

    // The avatar holder with its three layers, the name and the button, all
    // children of the row's background bg; then the row's connections.
    void buildParts(QWidget* bg);
    // Stores the texts and starts the pictures; the name in full for a
    // negative elideWidth, elided at the right otherwise.
    void fill(const QString& anchorId, const QString& roomId, const QString& nickName, const QString& headUrl,
              const QString& headFrameId, const QString& unionId, int elideWidth, bool enterDirectly);
    // Set while a switch-room question of the row's class is being raised.
    virtual bool& confirmBusy() = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

    QWidget* widget_bg = nullptr;
    QWidget* widget_logo = nullptr;
    QLabel* label_logo = nullptr;
    QLabel* label_logoframe = nullptr;
    WidgetFlash* widget_flashFrame = nullptr;
    QLabel* label_name = nullptr;
    QPushButton* pushButton = nullptr;

private:
    void setHovered(bool hovered);
    stRecoHistory record() const;
    // After the record: the immediate entry, the "already here" notice or
    // the switch-room question.
    void enterAfterRecord();

    QString m_anchorId;
    QString m_roomId;
    QString m_nickName;
    QString m_headUrl;
    QString m_headFrameId;
    QString m_unionId;
    bool m_enterDirectly = false;
    bool m_searchMode = false;
    bool m_fromHistory = false;
};
