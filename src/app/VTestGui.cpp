#include "VTestGui.h"

#include "VAudiencePanel.h"
#include "VLauncher.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VLoginWidget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWheelEvent>

// Failures are reported under the self test's own source name.
#define CV_GUI_VERIFY(condition, message)                                                                              \
    do {                                                                                                               \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, message, "test/vtestgui", __LINE__))             \
            return;                                                                                                    \
    } while (false)

namespace {
QWidget* webFocus(QWidget* lobby)
{
    QWidget* view = lobby->findChild<QWidget*>(QStringLiteral("webEngineView"));
    if (!view)
        return nullptr;
    return view->focusProxy() ? view->focusProxy() : view;
}
} // namespace

// A failed check ends its own stage only: the walk goes on with the next.
void VTestGui::testGui()
{
    loginStage();
    step();
    lobbyStage();
    step();
    roomStage();
    step();
    exitStage();
}

void VTestGui::step(int times)
{
    QTest::qWait(m_stepMs * times);
}

void VTestGui::clickAndWait(QWidget* widget)
{
    CV_GUI_VERIFY(widget, "test widget null");
    QTest::mouseClick(widget, Qt::LeftButton);
    step();
}

void VTestGui::loginStage()
{
    VLoginWidget* login = VLauncher::instance()->loginWidget();
    CV_GUI_VERIFY(login, "test login widget null");
    const QString account = qEnvironmentVariable("CV_SELFTEST_ACCOUNT");
    const QString password = qEnvironmentVariable("CV_SELFTEST_PASSWORD");
    CV_GUI_VERIFY(!account.isEmpty() && !password.isEmpty(), "test account not set");
    QSignalSpy ssLogin(login, &VLoginWidget::sigLoginFinished);
    auto* userName = login->findChild<QComboBox*>(QStringLiteral("comboBox_userName"));
    auto* passwordEdit = login->findChild<QLineEdit*>(QStringLiteral("lineEdit_password"));
    CV_GUI_VERIFY(userName && passwordEdit, "test login form incomplete");
    userName->clearEditText();
    QTest::keyClicks(userName, account);
    passwordEdit->clear();
    QTest::keyClicks(passwordEdit, password);
    QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("pushButton_login")), Qt::LeftButton);
    // The whole period: a second answer within it fails the test too.
    QTest::qWait(m_loginWaitMs);
    CV_GUI_VERIFY(((1 == ssLogin.count()) && ssLogin.at(0).at(0).toBool()), "test login fail");
}

void VTestGui::lobbyStage()
{
    QWidget* lobby = VLiveMgr::getInstance()->audiencePanel;
    CV_GUI_VERIFY(lobby, "test audiencePanel widget null");
    step(2);
    clickAndWait(lobby->findChild<QRadioButton*>(QStringLiteral("radioButton_refresh")));
    for (int i = 0; i < 5; ++i) {
        if (QWidget* focus = webFocus(lobby)) {
            QWheelEvent wheel(QPointF(0, 0), QPointF(focus->mapToGlobal(QPoint(0, 0))), QPoint(0, 0), QPoint(0, -360),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(focus, &wheel);
        }
        step();
    }
    clickAndWait(lobby->findChild<QRadioButton*>(QStringLiteral("radioButton_refresh")));
    for (int i = 0; i < 3; ++i)
        clickAndWait(lobby->findChild<QPushButton*>(QStringLiteral("pushButton_max")));
    clickAndWait(lobby->findChild<QPushButton*>(QStringLiteral("pushButton_min")));
    trayStage(lobby);
}

void VTestGui::trayStage(QWidget* lobby)
{
    // The stage plays the tray's part itself, also on a desktop without one.
    VAudiencePanel::setTrayCheck([] { return true; });
    VLiveMgr* live = VLiveMgr::getInstance();
    const QList<QAction*> actions = live->getTrayMenu() ? live->getTrayMenu()->actions() : QList<QAction*>();
    CV_GUI_VERIFY(actions.size() > 1 && actions.at(0), "test logout menu 1st null");
    actions.at(0)->trigger();
    step();
    clickAndWait(lobby->findChild<QPushButton*>(QStringLiteral("pushButton_min")));
    emit live->getTrayIcon()->activated(QSystemTrayIcon::Trigger);
    step();
    clickAndWait(lobby->findChild<QPushButton*>(QStringLiteral("pushButton_close")));
    emit live->getTrayIcon()->activated(QSystemTrayIcon::Trigger);
    step();
    if (QWidget* focus = webFocus(lobby))
        QTest::mouseClick(focus, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
}

void VTestGui::roomStage()
{
    auto* room = qobject_cast<VLivePanel*>(VLiveMgr::getInstance()->roomPanel.data());
    CV_GUI_VERIFY(room, "test livePanel widget null");
    step();
    QTest::mouseClick(room->findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
}

void VTestGui::exitStage()
{
    QMenu* menu = VLiveMgr::getInstance()->getTrayMenu();
    const QList<QAction*> actions = menu ? menu->actions() : QList<QAction*>();
    CV_GUI_VERIFY(actions.size() > 1 && actions.at(1), "test logout menu 2nd null");
    actions.at(1)->trigger();
}
