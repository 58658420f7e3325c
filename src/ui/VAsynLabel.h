#pragma once

#include <QLabel>

// A label that loads a picture file when the picture manager names it.
class VAsynLabel : public QLabel
{
    Q_OBJECT
public:
    explicit VAsynLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // When true the picture is scaled to the label's size, keeping its ratio.
    void setScaled(bool scaled) { m_scaled = scaled; }
    bool isScaled() const { return m_scaled; }

public slots:
    // Accepted only when pObject is this label.
    void sltSetPixmap(QLabel* pObject, const QString& strPath);

private:
    QLabel* m_owner = nullptr;
    bool m_scaled = true;
    quint64 m_request = 0;
};
