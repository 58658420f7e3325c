#pragma once

#include <QPoint>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class vBrothersFriendNum;
struct KxServerResponse;

// The friend invitation window of a vacant brothers-group position: the
// friends the server lets the user invite, one row each. Hidden until the
// first friend list arrives; closing only hides it.
class vBrothersAddFriend : public QWidget
{
    Q_OBJECT
public:
    explicit vBrothersAddFriend(QWidget* parent = nullptr);

    // Removes the listed rows (a list content without layout is left as it is).
    void clearFriendRows();
    QVector<vBrothersFriendNum*> friendRows() const { return m_rows; }

public slots:
    // Places the window beside the home window and asks for the friends that
    // may fill the position of memberType; index is the asking slot's.
    void initDate(QString broGroupId, QString userId, int memberType, int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showFriends(const KxServerResponse& reply, const QString& broGroupId, int memberType, int index);

    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QPushButton* pushButton = nullptr;
    QLabel* label_2 = nullptr;
    QWidget* widget = nullptr;

    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_pressTopLeft;
    QVector<vBrothersFriendNum*> m_rows;
};
