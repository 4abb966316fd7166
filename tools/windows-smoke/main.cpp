// A window with a Tajik label and an «OK» button that closes it: enough to
// see a static Qt for Windows start, lay out Cyrillic text and take a click.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Санҷиши Windows"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Салом, ҷаҳон!"), &window));
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &app, &QApplication::quit);
    window.resize(360, 120); // wide enough for the title bar to show the title
    window.show();
    return app.exec();
}
