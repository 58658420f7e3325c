#pragma once

#include <QWidget>

class QLabel;

// The dragon title's rich-text frame: a dark rounded note, hidden until
// showText.
class vTextFram : public QWidget
{
    Q_OBJECT
public:
    explicit vTextFram(QWidget* parent = nullptr);
    ~vTextFram() override;

    // Our own template with font tags; shown as rich text.
    void showText(const QString& text);
    QString text() const;

private:
    QLabel* m_label = nullptr;
};
