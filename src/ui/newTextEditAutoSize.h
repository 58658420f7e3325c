#pragma once

#include <QTextEdit>

// Read-only text box whose height follows its text, with an optional
// bubble background picture.
class newTextEditAutoSize : public QTextEdit
{
    Q_OBJECT
public:
    explicit newTextEditAutoSize(QWidget* parent = nullptr);

    // Fixes the height to the document's height.
    void fitHeight();
    // Applies the bubble picture when the file exists.
    void setBackgroundImage(const QString& path);
    bool hasBackground() const { return m_hasBackground; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_hasBackground = false;
};
