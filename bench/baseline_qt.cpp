// The start-up baseline on Qt: a bare Widgets window with one button and one
// label, nothing else (no icon, no fonts of its own, no runtime). A press of
// the button changes the label: the "main action" of the memory figure.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("baseline-qt"));
    window.resize(517, 387); // Tolvek1's client area
    QPushButton button(QStringLiteral("Button"), &window);
    button.setGeometry(120, 340, 289, 37);
    QLabel label(QStringLiteral("Label"), &window);
    label.setGeometry(20, 20, 300, 30);
    QObject::connect(&button, &QPushButton::clicked, &label, [&label] { label.setText(QStringLiteral("Pressed")); });
    window.show();
    return QApplication::exec();
}
