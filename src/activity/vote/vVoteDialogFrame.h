#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The frame every vote dialog draws: the violet panel with its title, the
// close button and the pale main area, built on the dialog by geometry.
struct vVoteDialogFrame
{
    QFrame* frame_bg = nullptr;
    QLabel* label_title = nullptr;
    QPushButton* pushButton_close = nullptr;
    QWidget* widget_main = nullptr;

    struct Places
    {
        QString title;
        QRect titleRect;
        QRect closeRect;
        QRect mainRect;
    };
    // Frameless and translucent; closing by the button.
    static vVoteDialogFrame build(QDialog* dialog, const Places& places);
    // The flat button of the dialog's foot ("赠送礼物", "确认投票").
    static QPushButton* footButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                                   const QString& padding);
};
