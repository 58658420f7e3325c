#pragma once

#include <QVector>
#include <QWidget>

class LabelToast;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The anchor's go-live settings "直播间设置": cover, title, camera, live type,
// live mode and video quality. The room window finds the controls by object
// name and runs going live; the dialog keeps the quality controls consistent
// and hands the chosen encoder parameters to the video wrapper on start.
class VOpenLiveOptions : public QWidget
{
    Q_OBJECT
public:
    explicit VOpenLiveOptions(QWidget* parent = nullptr);

    // Beauty live with its resolutions, the wrapper's current parameters, shown.
    void showOptions();
    // The wrapper's current parameters into the quality controls.
    void syncVideoParams();
    // Frame-rate and bitrate ranges and values back to their defaults.
    void resetVideoParams();
    void showToast(const QString& text);
    // The title is locked while system configuration 35 is "0".
    void updateTitleEditable();

    // Resolution ids; a combo entry's data is the index into the first list.
    static const QVector<int>& allVideoResolutions();
    static const QVector<int>& beautyVideoResolutions();
    static const QVector<int>& gameVideoResolutions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void onBeautyLiveToggled(bool checked);
    void onGameLiveToggled(bool checked);
    void fillResolutions(const QVector<int>& order);
    void onResolutionActivated(int index);
    void applyVideoParams();
    // The id of the combo's current entry, or -1.
    int currentResolutionId() const;

    QLineEdit* m_title = nullptr;
    QComboBox* m_camera = nullptr;
    QComboBox* m_resolution = nullptr;
    QRadioButton* m_beautyLive = nullptr;
    QRadioButton* m_gameLive = nullptr;
    QSpinBox* m_fps = nullptr;
    QSpinBox* m_bitrate = nullptr;
    LabelToast* m_toast = nullptr;
};
