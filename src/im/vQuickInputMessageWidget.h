#pragma once

#include <QWidget>

// The quick-phrase bar above a chat edit box.
class vQuickInputMessageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vQuickInputMessageWidget(QWidget* parent = nullptr);

    // True when text is one of the bar's trigger phrases.
    bool containsTriggerText(const QString& text) const;
    void loadData(int mode);
    void setMaxWidth(int width);

signals:
    void sigSelectCopywriter(const QString& text);
    // The bar's phrases were reloaded.
    void sigQuickWidgetUpadate();
};
