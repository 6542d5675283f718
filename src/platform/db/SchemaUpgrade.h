#pragma once
// The schema version of a year database, and bringing an older year database
// up to the program's schema.
//
// db/<engine>/schema.sql and views.sql are always the whole current schema of
// a new year database; schemaScript() stamps it with kSchemaVersion. Each
// later schema has one upgrade step per engine, db/<engine>/upgrade/NNN.sql,
// that takes a database from version NNN-1 to NNN: it adds tables, columns
// and indexes and never drops data. A database without tblSchemaVersion is
// version 1 (the schema before versions were kept).
//
// To change the schema: change schema.sql of both engines (new columns go at
// the end of their table, where ALTER TABLE puts them), add
// db/sqlite/upgrade/NNN.sql and db/postgres/upgrade/NNN.sql with the same
// change, and raise kSchemaVersion to NNN. A change to views.sql alone needs
// the same raise with step files that hold only a comment: views hold no
// data, so every upgrade drops every view and makes them again from
// views.sql. The schema upgrade test compares a new database with an
// upgraded version-1 one and fails when a step is missing.

#include "platform/db/Database.h"

namespace corvans::db {

inline constexpr int kSchemaVersion = 16;

// The version recorded in the database; 1 when it records none.
int schemaVersion(Database& db);

// The upgrade step that brings a database to `version` (2..kSchemaVersion),
// as shipped inside the program.
QString upgradeScript(Engine engine, int version);

// Brings the database up to kSchemaVersion in one transaction: the missing
// steps in order, then every view dropped and made again, then the new
// version recorded. Nothing changes when the database is already at (or
// past) kSchemaVersion. Two connections may call it at once: the second
// waits for the first and then finds nothing to do. Returns the version the
// database had; throws DbError when a step fails, with nothing changed.
int upgradeSchema(Database& db);

}  // namespace corvans::db
