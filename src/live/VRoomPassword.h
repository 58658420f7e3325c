#pragma once

#include "stEnterRoom.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class KxPromiseError;
struct KxServerResponse;

namespace Ui {
class VRoomPassword;
}

// The locked-room password dialog. Check mode asks the server whether the
// password fits and announces it; enter mode enters the room with it and
// keeps the entry record. Every way out ends with done(): 1 accepted, else
// the code of the last attempt (0, or -1 for an unexpected entry answer).
// Each request is one numbered attempt; the answer of an attempt the dialog
// no longer waits for is dropped (a late admission is left again).
class VRoomPassword : public QDialog
{
    Q_OBJECT
public:
    explicit VRoomPassword(QWidget* parent = nullptr);
    ~VRoomPassword() override;

    // Stores the locked room and the mode, forgets an earlier entry record,
    // empties the field and enables the OK button.
    void setRoomId(const QString& roomId, bool enterMode = false);
    QString roomId() const { return m_roomId; }
    bool isEnterMode() const { return m_enterMode; }
    // The entry record of an accepted enter-mode attempt (default otherwise).
    stEnterRoom enterRoomInfo() const;
    void setEnterRoomInfo(const stEnterRoom& info);
    // Ends the dialog; a request still out is no longer waited for.
    void done(int result) override;

signals:
    void sigInputRoomPassword(QString roomPassword);

public slots:
    void sltPasswordReturnPressed();
    void sltPushButtonOK();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void sendCheck(const QString& password, int attempt);
    void sendEnter(const QString& password, int attempt);
    void checkAnswered(const KxServerResponse& reply, const QString& password);
    void enterAnswered(const KxServerResponse& reply, const QString& password);
    void checkFailed(const KxPromiseError& error);
    // The closing step of an attempt.
    void endAttempt();
    bool isCurrent(int attempt) const;
    void boxThen(const QString& text, std::function<void()> next);
    void focusField();
    void clearField();

    std::unique_ptr<Ui::VRoomPassword> ui;
    QString m_roomId;
    bool m_enterMode = false;
    stEnterRoom m_enterRoom;
    // The attempt waited for; a new request, setRoomId and done() move it on.
    int m_attempt = 0;
};
