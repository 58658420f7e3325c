#pragma once

#include <QWidget>

class QLabel;

// The notice that PKs are limited in number during a time of day.
class vYouModeMessageBox : public QWidget
{
    Q_OBJECT
public:
    explicit vYouModeMessageBox(QWidget* parent = nullptr);

    QString text() const;

public slots:
    // Shown with the period and the count; nothing without either.
    void sltUpdateInfo(const QString& time, int num);

private:
    QLabel* label_Text = nullptr;
};
