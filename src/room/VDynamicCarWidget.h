#pragma once

#include "VEnterEffectLane.h"

class QLabel;
class VFunLevelIcon;
class WidgetFlash;
class vFadeCPWidget;
class vFlashManager;

// The car lane: the entering user's mount as an effect of its own queue,
// a small info bar and, for large cars, the couple layer.
class VDynamicCarWidget : public VEnterEffectLane
{
    Q_OBJECT
public:
    explicit VDynamicCarWidget(QWidget* parent = nullptr);

    vFlashManager* flashCar() const { return m_flashCar; }
    bool isBusy() const { return m_busy; }

public slots:
    void sltMovefade();

protected:
    void resetView() override;
    bool decodeKind(const EnterEffectInfo& head) override;
    bool showHead(const EnterEffectInfo& head) override;
    void tick() override;
    int busySlideStep() const override { return 2; }
    VEnterEffectLane* otherLane() const override;
    bool defersOnTie() const override { return true; }

private:
    void buildForm();
    void queueCar(const EnterEffectInfo& head, bool playsOnce);
    bool placeLarge(const EnterEffectInfo& head);
    bool placeKind(const EnterEffectInfo& head, bool exclusive);
    void setLaneSize(const QSize& lane, const QSize& car);
    void sltCarFinished();

    QWidget* m_widgetBg = nullptr;
    vFlashManager* m_flashCar = nullptr;
    QWidget* m_widgetInfo = nullptr;
    WidgetFlash* m_flashInfo = nullptr;
    VFunLevelIcon* m_funLevel = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelCome = nullptr;
    vFadeCPWidget* m_fade = nullptr;
    QTimer m_followTimer;
    bool m_busy = false;
    // Bumped by every reset: a car posted for an entry that ended is dropped.
    quint64 m_carGeneration = 0;
};
