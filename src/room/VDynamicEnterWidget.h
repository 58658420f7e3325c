#pragma once

#include "VEnterEffectLane.h"

class QFrame;
class QLabel;
class VFansClubName;
class VFunLevelIcon;
class WidgetFlash;

// The entrance lane: a sliding info bar for ordinary users, the nobility
// banner, or a banner with the user's own entrance text.
class VDynamicEnterWidget : public VEnterEffectLane
{
    Q_OBJECT
public:
    explicit VDynamicEnterWidget(QWidget* parent = nullptr);

    // "<span …>name</span>": the name escaped; the colour only as "color: #RRGGBB".
    static QString styledName(const QString& elidedName, const QString& streamColor);
    // The title and the animation of a noble id.
    static QString nobleTitle(int nobleId);
    static QString nobleAnimation(int nobleId);

protected:
    void resetView() override;
    bool decodeKind(const EnterEffectInfo& head) override;
    bool showHead(const EnterEffectInfo& head) override;
    void tick() override;
    int busySlideStep() const override { return 10; }
    VEnterEffectLane* otherLane() const override;
    bool defersOnTie() const override { return false; }

private:
    void buildForm();
    void buildNobility();
    void placeGuard(const EnterEffectInfo& head);
    void showCarPicture(const EnterEffectInfo& head);
    void showBanner();
    void showLogo(const QString& logoPath);
    void showCustom(const EnterEffectInfo& head);
    void applyCustomText(const EnterEffectInfo& head);
    void showNoble(const EnterEffectInfo& head);
    void showInfoBar(const EnterEffectInfo& head);
    void setPlainName(const QString& name);
    QString elidedBannerText(const QString& text) const;
    void sltStopCar(const QString& userId);

    QWidget* m_widgetBg = nullptr;
    WidgetFlash* m_flashInfo = nullptr;
    QWidget* m_widgetInfo = nullptr;
    VFansClubName* m_fans = nullptr;
    VFunLevelIcon* m_funLevel = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelCome = nullptr;
    QLabel* m_labelCar = nullptr;
    QWidget* m_nobilityBg = nullptr;
    WidgetFlash* m_flashNobility = nullptr;
    QWidget* m_nobility = nullptr;
    QLabel* m_labelLogo = nullptr;
    QLabel* m_labelNobility = nullptr;
    QLabel* m_labelName2 = nullptr;
    QLabel* m_labelCome2 = nullptr;
    bool m_noble = false;
};
