#pragma once

#include <QWidget>

// The god-nobility payment tip.
class vGodNoblePayMentTip : public QWidget
{
    Q_OBJECT
public:
    explicit vGodNoblePayMentTip(QWidget* parent = nullptr);
    ~vGodNoblePayMentTip() override;

    // Records that the tip was shown ("IsPCGodPopUPShow" = "1"), then shows it.
    void openWidget();
};
