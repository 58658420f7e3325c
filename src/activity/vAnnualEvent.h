#pragma once

#include "vActivityWebResultManager.h"
#include "VDialogDrag.h"

#include <QList>
#include <QTimer>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class vAnnualItem;

// The results of an ended annual-ceremony final: one page per result,
// turned every 4 s, with a row of page indicators; closes itself on the
// 30th second after it was shown or last switched by hand. A frameless
// window dragged while the left button is held; pages are only ever added.
class vAnnualEvent : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnualEvent(QWidget* parent = nullptr);
    ~vAnnualEvent() override;

    void addResult(const ActivityEndResult& result);
    // Rebuilds the indicators (the first checked) and starts both timers.
    void startShow();

    QStackedWidget* pages() const { return stackedWidget; }
    QList<QPushButton*> indicators() const { return m_indicators; }
    const QList<ActivityEndResult>& results() const { return m_results; }
    int currentPage() const;
    int carouselInterval() const { return m_carouselTimer.interval(); }
    bool carouselActive() const { return m_carouselTimer.isActive(); }
    bool closeTimerActive() const { return m_closeTimer.isActive(); }
    int closeCounter() const { return m_closeCount; }

public slots:
    void sltSwitchButtonClicked(int index);
    void sltCarouselTimerOut();
    void sltCloseWidgetTimerOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void showPage(int index);

    QWidget* widget_image = nullptr;
    QPushButton* pushButton_close = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QPushButton* pushButton_ok = nullptr;
    QWidget* widge_selectedButton = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;

    QList<ActivityEndResult> m_results;
    vAnnualItem* m_currentItem = nullptr;
    QTimer m_carouselTimer;
    QTimer m_closeTimer;
    int m_closeCount = 0;
    int m_currentIndex = 0;
    QList<QPushButton*> m_indicators;
    QButtonGroup* m_buttonGroup = nullptr;
    VDialogDrag m_drag { VDialogDrag::Hold::LeftAmongOthers };
};
