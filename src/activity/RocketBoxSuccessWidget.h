#pragma once

#include "RocketBoxOpenInfo.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The rocket box's prize popup: the gift's picture, "name（count个）" and a
// link to the package.
class RocketBoxSuccessWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RocketBoxSuccessWidget(QWidget* parent = nullptr);
    ~RocketBoxSuccessWidget() override;

    void setGift(const RocketBoxOpenInfo& info);

signals:
    void sigMoveToPackage();

public slots:
    void sltButtonClose();
    void sltHyperLinkClicked(const QString& link);

private:
    QFrame* frame = nullptr;
    QLabel* labelImage = nullptr;
    QLabel* labelGift = nullptr;
    QLabel* labelLink = nullptr;
    QPushButton* pushButton = nullptr;
};
