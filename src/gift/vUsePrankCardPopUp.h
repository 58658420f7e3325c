#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// Offers to go to the room where the refused prank card can be used.
class vUsePrankCardPopUp : public QWidget
{
    Q_OBJECT
public:
    explicit vUsePrankCardPopUp(QWidget* parent = nullptr);
    ~vUsePrankCardPopUp() override;

    // A null id changes nothing; otherwise stores it and shows the popup
    // centred on the screen.
    void showPopup(const QString& roomId);
    QString roomId() const { return m_roomId; }

signals:
    void sigEnterPrankRoom(const QString& roomId);

private:
    void setupForm();

    QWidget* m_widget = nullptr;
    QWidget* m_widgetMain = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_logo = nullptr;
    QString m_roomId;
};
