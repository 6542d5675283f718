#pragma once
// The open year database's description now lives with the database layer;
// the admin area keeps its names for it.

#include "platform/db/OpenDatabase.h"

namespace corvans::admin {

using db::OpenDatabase;
using db::describe;
using db::reopen;

}  // namespace corvans::admin
