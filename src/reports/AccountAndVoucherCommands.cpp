/*
 * Binds each account, comparison and voucher menu command to the form class it opens, optionally
 * with a step run on the form. frmPrintVoucher serves four commands, told apart by the prepare
 * member each passes. PARTY POSITION sets its panel caption in a lambda.
 */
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
    window.setFormCommand<frmComparisonReports>(QStringLiteral("mnuComparisonReports"));
    // The member pointer is the step applied to the form for this command.
    window.setFormCommand<frmPartySearch>(QStringLiteral("mnuLedgerOfaccount"), &frmPartySearch::prepareLedger);
    window.setFormCommand<frmPartyPosition>(QStringLiteral("mnuPartPosition"), [](frmPartyPosition& form) {
        form.panel.caption->setText(QStringLiteral("PARTY POSITION"));
    });
    // Both listing commands share prepareListing; their names are turned from Latin-1 literals
    // into QStrings in the loop.
    for (const char* listing : {"mnuDailyJournalVoucher", "mnuVoucherListing"})
        window.setFormCommand<frmPrintVoucher>(QString::fromLatin1(listing), &frmPrintVoucher::prepareListing);
    window.setFormCommand<frmPrintVoucher>(QStringLiteral("mnuRecordTracking"),
                                           &frmPrintVoucher::prepareRecordTracking);
    window.setFormCommand<frmPrintVoucher>(QStringLiteral("mnuPrintVoucher"), &frmPrintVoucher::preparePrintVoucher);
}

}  // namespace corvans
