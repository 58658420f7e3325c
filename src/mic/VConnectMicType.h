#pragma once

#include "VConnectMicForms.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The viewer's choice between a voice and a video mic connection; the
// confirm button asks the live manager to apply (sigRequestConnectMic).
class VConnectMicType : public QWidget
{
    Q_OBJECT
public:
    explicit VConnectMicType(QWidget* parent = nullptr);

    // No tile chosen, both tiles highlighted on hover again.
    void reset();

protected slots:
    void sltChooseVideoMic();
    void sltChooseVoiceMic();
    void sltStartConnectMic();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Tile
    {
        QWidget* widget = nullptr;
        QPushButton* icon = nullptr;
        QLabel* check = nullptr;
    };
    Tile makeTile(const char* kind, int x, const QString& caption);
    // The chosen tile shows its mark and no hover highlight; the other one the opposite.
    void choose(const Tile& chosen, const Tile& other);
    static void setTileChosen(const Tile& tile, bool chosen);

    Tile m_video;
    Tile m_voice;
    VConnectMicDrag m_drag { 0, 35 };
};
