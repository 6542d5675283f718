#include "vouchers/VouchersCommands.h"

#include "platform/forms/MaskEdit.h"
#include "shell/frmMDICorvans.h"
#include "vouchers/Voucher.h"
#include "vouchers/frmJournalVoucher.h"

#include <QLabel>

namespace corvans {

namespace {

// The voucher type of the voucher command last chosen; MODIFY VOUCHER
// leaves it as it is.
QString mVoucherType;

struct VoucherCommand {
    const char* name;
    const char* type;
};

constexpr VoucherCommand kVoucherCommands[] = {
    {"mnujournalvoucher", "JV"},      {"mnuCashPaidVoucher", "CP"},     {"mnucashreceivedvoucher", "CR"},
    {"mnuBankPaidVoucher", "BP"},     {"mnubankreceivedvoucher", "BR"}, {"mnuBonousCheque", "BC"},
};

}  // namespace

void registerVoucherCommands(frmMDICorvans& window)
{
    for (const VoucherCommand& c : kVoucherCommands) {
        const QString type = QString::fromLatin1(c.type);
        window.setCommand(QString::fromLatin1(c.name), [&window, type] {
            mVoucherType = type;
            auto& form = window.childForm<frmJournalVoucher>();
            // A loaded child is displayed, so the preparation's focus lands.
            window.showChild(&form);
            form.PrepareVoucherEntry(mVoucherType);
            form.panel.caption->setText(vouchers::voucherTitle(type));
            form.SetVoucherType(type);
            form.mskDate->setFocus();
        });
    }
    window.setFormCommand<frmJournalVoucher>(QStringLiteral("mnuModifyVoucher"),
                                             [](frmJournalVoucher& form) { form.ShowModifyVoucher(); });
}

}  // namespace corvans
