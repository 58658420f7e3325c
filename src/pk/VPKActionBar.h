#pragma once

#include <QWidget>

class QPushButton;

// The action bar of a PK.
class VPKActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit VPKActionBar(QWidget* parent = nullptr);

    // The x of the visible button, 0 when none is visible.
    int buttonX() const;
    void reset();

public slots:
    void sltUpdatePeerVoice(const QString& userId, int volume);
    void sltShowFight(bool show);

private:
    QPushButton* m_button = nullptr;
};
