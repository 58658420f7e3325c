#pragma once

#include <QString>
#include <QWidget>

// Offers to enter the room where a prank card was used.
class vUsePrankCardPopUp : public QWidget
{
    Q_OBJECT
public:
    explicit vUsePrankCardPopUp(QWidget* parent = nullptr);
    ~vUsePrankCardPopUp() override;

    // A null id shows nothing; otherwise centred on the screen.
    void showPopup(const QString& roomId);
    QString roomId() const { return m_roomId; }

signals:
    void sigEnterPrankRoom(const QString& roomId);

private:
    QString m_roomId;
};
