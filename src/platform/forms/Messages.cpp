/*
 * Message boxes behind a replaceable service: messages() hands out the current service, which
 * shows boxes by default, and setMessageService swaps it and returns the old one.
 */
#include "platform/forms/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace corvans {

namespace {

// Created on first use; returning the held pointer lets setMessageService replace the service.
std::unique_ptr<MessageService>& current()
{
    static std::unique_ptr<MessageService> service = std::make_unique<BoxMessageService>();
    return service;
}

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    // Modal over the active window, titled with the application's display name.
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void BoxMessageService::critical(const QString& text)
{
    showBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void BoxMessageService::information(const QString& text)
{
    showBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool BoxMessageService::question(const QString& text)
{
    // No is the default button, so Enter answers no; only Yes returns true.
    return showBox(QMessageBox::Critical, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

MessageService& messages()
{
    return *current();
}

std::unique_ptr<MessageService> setMessageService(std::unique_ptr<MessageService> service)
{
    // A null service falls back to a new box service, so messages() never dereferences null.
    std::unique_ptr<MessageService> previous = std::move(current());
    current() = service ? std::move(service) : std::make_unique<BoxMessageService>();
    return previous;
}

}  // namespace corvans
