// InputBox and MsgBox: the two modal dialogs of the runtime, centred on the
// program's window, or on the screen while none of its windows is shown.

#include "form.h"
#include "dialogshape.h"
#include "startup.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace forms {

QString inputBox(const QString& prompt, const QString& title)
{
    // Measured on a helper thread while the dialog is built (dialogshape.cpp).
    detail::TitleBarWidth titleWidth(title);
    QDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(title);

    auto* label = new QLabel(prompt, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* field = new QLineEdit(&dialog);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setAccessibleName(prompt);
    detail::decimalPointOnKeypad(*field);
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
    detail::fixDialogSize(dialog, titleWidth.value());
    field->setFocus();

    // Escape, Cancel and closing the dialog all reject it: the empty text.
    return dialog.exec() == QDialog::Accepted ? field->text() : QString();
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
