#pragma once

#include "MoveWidget.h"

class QLabel;
class QPushButton;

// The card that sends the viewer to customer service for package goods the
// client cannot use itself; also uses invisibility cards.
class vPropCard : public MoveWidget
{
    Q_OBJECT
public:
    explicit vPropCard(QWidget* parent = nullptr);

    // Fills the card with the goods' picture and the text, and shows it.
    void showCard(QString text, QString goodsId);
    // Sends the card to the server; the outcome reaches the user as toasts.
    void useInvisibleCard(QString cardId);

public slots:
    void openKeFu();

private:
    void setupForm();

    QLabel* label = nullptr;
    QPushButton* buttonCacle = nullptr;
    QPushButton* buttonOk = nullptr;
    QLabel* labelText = nullptr;
    QLabel* labelPic = nullptr;
};
