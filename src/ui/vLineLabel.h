#pragma once

#include <QLabel>

// Single-line label whose text is elided on the right to the label width.
class vLineLabel : public QLabel
{
    Q_OBJECT
public:
    explicit vLineLabel(QWidget* parent = nullptr);

    void setElidedText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void elide();

    QString m_fullText;
    QString m_shownText;
};
