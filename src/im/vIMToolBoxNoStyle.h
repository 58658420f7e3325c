#pragma once

#include <QWidget>

class QLabel;

// What an open contact group without entries shows: a picture and a line.
class vIMToolBoxNoStyle : public QWidget
{
    Q_OBJECT
public:
    explicit vIMToolBoxNoStyle(QWidget* parent = nullptr);
    ~vIMToolBoxNoStyle() override;

    // path is the resource path after ":" with the closing parenthesis.
    void setImage(const QString& path);
    void setText(const QString& text);

    QLabel* imageLabel() const { return m_image; }
    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_image = nullptr;
    QLabel* m_text = nullptr;
};
