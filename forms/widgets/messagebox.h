#pragma once
// The runtime's message box: MsgBox and the run-time error reports. Private
// to forms/.

#include <QMessageBox>
#include <QString>

namespace forms::detail {

// A message box of a fixed size that is at least as wide as its title bar;
// the text stays where QMessageBox puts it.
class MessageBox : public QMessageBox {
public:
    explicit MessageBox(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void widenToTitle();
    int m_titleWidth = -1; // titleBarWidth() of the title, once measured
};

// Shows a MessageBox with `text` as plain text, `icon` and one OK button, which
// Escape and closing the box press too; returns when it is closed. MsgBox and
// the run-time error reports are both made by it.
void showOkBox(QMessageBox::Icon icon, const QString& title, const QString& text);

} // namespace forms::detail
