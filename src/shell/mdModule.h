#pragma once
// The shared module: the run-time state and the procedures that every form
// calls (Urdu keyboard, dates and the closing date, account and item
// look-ups, the Urdu account search, document numbering). Forms include this
// one header.

#include "platform/forms/MaskEdit.h"
#include "platform/forms/SearchGrid.h"
#include "shell/DateProcedures.h"
#include "shell/Lookups.h"
#include "shell/SharedState.h"
#include "shell/UrduKeyboard.h"
#include "shell/VoucherNumbering.h"
