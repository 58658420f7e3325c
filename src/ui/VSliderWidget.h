#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class VSliderWidget;
}

// The small vertical volume popup: a 0-100 slider with a value bubble that
// follows the handle, a mute button whose icon shows the kind and the mute
// state, wheel steps of 2, hidden when the mouse leaves.
class VSliderWidget : public QWidget
{
    Q_OBJECT
public:
    enum Kind
    {
        Speaker = 1,
        Microphone = 2,
        BackgroundMusic = 3,
    };

    explicit VSliderWidget(QWidget* parent = nullptr);
    ~VSliderWidget() override;

    // 1 speaker, 2 microphone, 3 background music; sets the button icon.
    void setIconLevel(int kind);
    // Moves the slider to v, nudging it first when v is the current value so
    // that listeners see a change.
    void setValue(int v);
    // Only while the slider stands at 0.
    void setSliderValue(int v);
    // Stores v without moving the slider.
    void setStoredValue(int v);
    int value() const { return m_value; }
    int kind() const { return m_kind; }

signals:
    void sigValueChanged(int value);

public slots:
    void sltVoiceValue(int value);
    // Mute toggle.
    void sltBanSliding();

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectSlider();
    void refreshIcon();

    std::unique_ptr<Ui::VSliderWidget> ui;
    int m_bubbleY = 0;
    int m_value = 0;
    int m_kind = 0;
    int m_savedValue = 0;
};
