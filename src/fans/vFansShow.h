#pragma once

#include <QWidget>

// The fans-club popup of the room's anchor.
class vFansShow : public QWidget
{
    Q_OBJECT
public:
    explicit vFansShow(QWidget* parent = nullptr);

    // "FansClubCmd.getFansTopList" for the anchor, then fills the popup.
    void requestFansTopList(const QString& anchorId, int limit);
    // The popup has no arrow; kept for its callers.
    void setArrowX(int x);

signals:
    void WidgetShow();

protected:
    void enterEvent(QEvent* event) override;
};
