#pragma once

#include <QWidget>

class QLabel;
class QPainter;

// The gender-and-age pill: sex 1 a man's symbol on blue, any other a woman's on red.
class VSexAndAgeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VSexAndAgeWidget(QWidget* parent = nullptr);
    ~VSexAndAgeWidget() override;

    void setSexAndAge(int sex, int age);
    // Draws the pill at (x, y) for a list row; x is not moved.
    static void paintSexAndAge(QPainter* painter, int& x, int y, int age, int sex);

private:
    QWidget* m_container = nullptr;
    QLabel* m_pic = nullptr;
    QLabel* m_age = nullptr;
};
