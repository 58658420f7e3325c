#pragma once

#include <QButtonGroup>
#include <QFont>
#include <QObjectCleanupHandler>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QScrollArea;

// The one-line bar of rounded text buttons above a chat edit box. Mode 1
// shows the quick phrases of the configuration table, mode 2 the first three
// of the server's trigger texts; both keep the trigger texts of their mode.
class vQuickInputMessageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vQuickInputMessageWidget(QWidget* parent = nullptr);

    // True when text contains one of the trigger texts (case-sensitive).
    bool containsTriggerText(const QString& text) const;
    void loadData(int mode);
    // A positive width fixes the buttons' row to their total width.
    void setMaxWidth(int width);
    void clearButtons();
    void rebuildButtons();

    // How long the trigger-text request may take.
    static constexpr int kTriggerRequestMs = 1000;

    QList<QAbstractButton*> buttons() const { return m_buttonGroup.buttons(); }
    QStringList triggerTexts() const { return m_triggerTexts; }
    int mode() const { return m_mode; }
    int totalWidth() const { return m_totalWidth; }
    QWidget* contents() const { return m_contents; }

signals:
    void sigSelectCopywriter(const QString& text);
    // The buttons were rebuilt after a trigger-text request settled.
    void sigQuickWidgetUpadate();

public slots:
    void sltButtonClicked(QAbstractButton* button);
    void sltQuickInputDataUpdate();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void setupUi();
    void fillQuickPhrases();
    void addButton(const QString& text);
    // Back to the start; hidden without buttons, else shown.
    void showButtons();

    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contents = nullptr;
    QHBoxLayout* m_buttonLayout = nullptr;
    QObjectCleanupHandler m_buttonHolder;
    QButtonGroup m_buttonGroup;
    QStringList m_quickPhrases;
    QStringList m_triggerTexts;
    QFont m_measureFont;
    int m_mode = 0;
    int m_totalWidth = 0;
    int m_maxWidth = 0;
};
