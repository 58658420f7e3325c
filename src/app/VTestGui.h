#pragma once

#include <QObject>

// The scripted walk through the windows of a normal run: login, lobby, room
// window, exit through the tray menu. The account comes from the
// environment ("CV_SELFTEST_ACCOUNT", "CV_SELFTEST_PASSWORD").
class VTestGui : public QObject
{
    Q_OBJECT
public:
    // The pause after each step (5000 ms) and the longest wait for the login (15000 ms).
    void setStepMs(int ms) { m_stepMs = ms; }
    void setLoginWaitMs(int ms) { m_loginWaitMs = ms; }

private slots:
    void testGui();

private:
    void loginStage();
    void lobbyStage();
    void trayStage(QWidget* lobby);
    void roomStage();
    void exitStage();
    void clickAndWait(QWidget* widget);
    void step(int times = 1);

    int m_stepMs = 5000;
    int m_loginWaitMs = 15000;
};
