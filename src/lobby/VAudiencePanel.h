#pragma once

#include <QSystemTrayIcon>
#include <QWidget>

class QWebEngineView;

// The lobby window: title buttons, the hall page and the tray entries.
class VAudiencePanel : public QWidget
{
    Q_OBJECT
public:
    explicit VAudiencePanel(QWidget* parent = nullptr);
    ~VAudiencePanel() override;

public slots:
    void sltClose();
    void sltTrayExit();
    void sltTrayOpen();
    void sltTrayActivated(QSystemTrayIcon::ActivationReason reason);

private:
    void buildForm();
    void setUpTray();
    void loadHallPage();
    void exitClient();

    QWebEngineView* m_hall = nullptr;
};
