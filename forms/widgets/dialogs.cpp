// InputBox and MsgBox: the two modal dialogs of the runtime, centred on the
// program's window, or on the screen while none of its windows is shown.

#include "forms/dialogs.h"
#include "forms/errors.h"

#include "widgets/dialogsize.h"
#include "widgets/formwindow.h"
#include "widgets/keptdialog.h"
#include "widgets/messagebox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace forms {

namespace {

// Makes the keypad's decimal key type "." into a field whatever the keyboard
// layout, since "." is the only decimal separator the programs read: it
// rewrites the key, whatever character the layout gives it, into the key "."
// before the field sees it. A comma typed on the main keys stays a comma.
class KeypadDecimalPoint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The layouts give the key a comma (KP_Separator, as the Tajik one
        // does), a point, or the Arabic decimal separator; "." itself passes.
        const QString text = key->text();
        if (!(key->modifiers() & Qt::KeypadModifier) || (text != QLatin1String(",") && text != QString(QChar(0x066B))))
            return false;
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), QStringLiteral("."), key->isAutoRepeat(),
                        key->count());
        QCoreApplication::sendEvent(watched, &point);
        return true;
    }
};

} // namespace

QString inputBox(const QString& prompt, const QString& title)
{
    detail::KeptDialog& dialog = detail::keptDialog(detail::dialogParent());
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(title);

    auto* label = new QLabel(prompt, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* field = new QLineEdit(&dialog);
    field->setMaxLength(detail::kTypedLength);
    field->setAccessibleName(prompt);
    field->installEventFilter(new KeypadDecimalPoint(field));
    label->setBuddy(field);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Бекор кардан"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(360);
    detail::fixDialogSize(dialog, detail::titleBarWidth(title));
    field->setFocus();

    // Escape, Cancel and closing the dialog all reject it: the empty text.
    return dialog.run() == QDialog::Accepted ? field->text() : QString();
}

int msgBox(const QString& prompt, int buttons, const QString& title)
{
    if (buttons != 0)
        throw RuntimeError(ErrorKind::InvalidArgument);
    // Escape and closing the box count as OK.
    detail::showOkBox(QMessageBox::NoIcon, title, prompt);
    return 1;
}

} // namespace forms
