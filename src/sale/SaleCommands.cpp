#include "sale/SaleCommands.h"

#include "shell/frmMDICorvans.h"

namespace corvans {

void registerSaleCommands(frmMDICorvans& window)
{
    (void)window;
}

}  // namespace corvans
