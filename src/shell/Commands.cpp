#include "shell/Commands.h"

#include "shell/frmMDICorvans.h"

#include <QPointer>

namespace corvans {

void registerCommands(frmMDICorvans& window)
{
    // The About box is a window of its own, loaded anew after each close.
    auto about = std::make_shared<QPointer<frmAboutCorvansSoft>>();
    window.setCommand(QStringLiteral("mnuCorvansSoft"), [&window, about] {
        if (!*about)
            *about = new frmAboutCorvansSoft(&window);
        (*about)->show();
        (*about)->raise();
        (*about)->activateWindow();
    });
}

}  // namespace corvans
