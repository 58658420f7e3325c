#pragma once

#include <QString>
#include <QWidget>

// A gift grid page of the gift panel (a shell).
class vGiftScroll : public QWidget
{
    Q_OBJECT
public:
    explicit vGiftScroll(QWidget* parent = nullptr);

signals:
    // The user uses a horn prop of the package.
    void useHorn(const QString& giftId);
};
