#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class VAnonymousGiftTip;
}

// The dark hover tip of the anonymous switch; grows with its text.
class VAnonymousGiftTip : public QWidget
{
    Q_OBJECT
public:
    explicit VAnonymousGiftTip(QWidget* parent = nullptr);
    ~VAnonymousGiftTip() override;

    // A new text resizes the tip to the wrapped text's height plus 29.
    void setTipText(const QString& text);
    QString tipText() const;

private:
    std::unique_ptr<Ui::VAnonymousGiftTip> ui;
};
