#pragma once
// The main window's commands of the sale register form and the sale-invoice
// search: VIEW SALE SODA BOOK and VIEW SALE REGISTER choose the register's
// option and show the form; VIEW SALE INVOICE shows the search as it is.

namespace corvans {

class frmMDICorvans;

void registerSaleRegisterCommands(frmMDICorvans& window);

}  // namespace corvans
