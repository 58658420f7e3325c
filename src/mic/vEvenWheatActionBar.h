#pragma once

#include <QWidget>

class QPushButton;

// The action bar of an anchor-to-anchor mic connection.
class vEvenWheatActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatActionBar(QWidget* parent = nullptr);

    // The x of the visible button, 0 when none is visible.
    int buttonX() const;
    void reset();
    void setPeer(const QString& peerId);

public slots:
    void sltShowFight(bool show);

signals:
    void sigActionBarTaopao(const QString& userId);

private:
    QPushButton* m_button = nullptr;
};
