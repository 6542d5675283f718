#include "reports/AccountAndVoucherCommands.h"

#include "reports/frmComparisonReports.h"
#include "reports/frmPartyPosition.h"
#include "reports/frmPartySearch.h"
#include "reports/frmPrintVoucher.h"
#include "shell/frmMDICorvans.h"

#include <QLabel>

namespace corvans {

void registerAccountAndVoucherCommands(frmMDICorvans& window)
{
    window.setCommand(QStringLiteral("mnuComparisonReports"), [&window] {
        window.showChild(&window.childForm<frmComparisonReports>());
    });
    window.setCommand(QStringLiteral("mnuLedgerOfaccount"), [&window] {
        auto& form = window.childForm<frmPartySearch>();
        form.prepareLedger();
        window.showChild(&form);
    });
    window.setCommand(QStringLiteral("mnuPartPosition"), [&window] {
        auto& form = window.childForm<frmPartyPosition>();
        form.panel.caption->setText(QStringLiteral("PARTY POSITION"));
        window.showChild(&form);
    });
    for (const char* listing : {"mnuDailyJournalVoucher", "mnuVoucherListing"})
        window.setCommand(QString::fromLatin1(listing), [&window] {
            auto& form = window.childForm<frmPrintVoucher>();
            form.prepareListing();
            window.showChild(&form);
        });
    window.setCommand(QStringLiteral("mnuRecordTracking"), [&window] {
        auto& form = window.childForm<frmPrintVoucher>();
        form.prepareRecordTracking();
        window.showChild(&form);
    });
    window.setCommand(QStringLiteral("mnuPrintVoucher"), [&window] {
        auto& form = window.childForm<frmPrintVoucher>();
        form.preparePrintVoucher();
        window.showChild(&form);
    });
}

}  // namespace corvans
