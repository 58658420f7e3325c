#pragma once

#include "VChatPopupWindow.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class VMarqueeLabel;
class vToastWidget;

// The custom horn text: one line of at most 30 characters, a preview through
// the server's word filter and the server's sensitive-word check before the
// text goes out.
class HornCustom : public VChatDragWindow<QWidget>
{
    Q_OBJECT
public:
    explicit HornCustom(QWidget* parent = nullptr);

    // Empties the line and puts the preview placeholder back.
    void clearContent();

    QLineEdit* lineEdit() const { return m_edit; }
    VMarqueeLabel* previewLabel() const { return m_preview; }
    vToastWidget* toastWidget() const { return m_toast; }

    // Source type of the check.
    static constexpr int kHornSourceType = 3004;

signals:
    // A trimmed text that passed the check.
    void sigSendCustom(QString text);

public slots:
    void sltSendBroadcast();
    void sltTextPreview();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refuse(const QString& text);

    QLineEdit* m_edit = nullptr;
    VMarqueeLabel* m_preview = nullptr;
    vToastWidget* m_toast = nullptr;
};
