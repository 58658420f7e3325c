#pragma once

#include "stConnectMicBoxInfo.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class vJointVideoWinningWidget;

// One treasure box over the joined connection's bar: a level 1-3 box,
// highlighted, plain or animated by its status and the bar's state. A click
// opens a box whose status is not 0 (the prize popup shows the award) and
// opens the activity page on the box's tab otherwise.
class vJointVideoBoxWidget : public QWidget
{
    Q_OBJECT
public:
    // Looks: highlighted picture, plain picture, animation.
    enum Look
    {
        LookHighlighted = 0,
        LookPlain = 1,
        LookAnimated = 2,
    };

    explicit vJointVideoBoxWidget(QWidget* parent = nullptr);
    ~vJointVideoBoxWidget() override;

    // The box, its 1-based place on the bar, whether it is the last one the
    // diamonds reached and whether the bar is in its open phase.
    void setBoxInfo(const stConnectMicBoxItem& item, int number, bool current, bool openPhase);

    // The look of a status: 0 highlighted when current, else plain; 1
    // animated in the open phase, else highlighted; any other highlighted.
    static int lookOf(int status, bool current, bool openPhase);
    // Per place 1-3; another place gives an empty text.
    static QString boxFlashName(int number);
    static QString boxImage(int number);
    static QString boxHighlightImage(int number);
    // The popup of the last prize while it is open, else null.
    static vJointVideoWinningWidget* prizePopup();

    int boxId() const { return m_boxId; }
    int boxStatus() const { return m_boxStatus; }
    int number() const { return m_number; }
    // The look shown and its widget (null before it was first needed).
    int currentLook() const { return m_look; }
    QWidget* lookWidget(int look) const { return m_looks.value(look); }

signals:
    void sigClicked();
    // The server opened this box.
    void sigBoxOpened();

public slots:
    void sltClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateDisplay();
    QWidget* makeLook(int look);
    void playBoxFlash(QWidget* flash);
    void openBox();
    void showPrize(const QString& awardId, const QString& awardName);

    int m_boxId = 0;
    int m_boxDiamond = 0;
    int m_boxStatus = 0;
    QMap<int, QWidget*> m_looks;
    int m_number = 0;
    bool m_current = false;
    bool m_openPhase = false;
    int m_look = -1;
    QHBoxLayout* m_layout = nullptr;
};
