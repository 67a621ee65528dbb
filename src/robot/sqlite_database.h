// A thin layer over SQLite's C API: a database connection and its prepared statements, closed
// when they go out of scope, every failure an exception with SQLite's code and message. Values
// reach SQL only as bound parameters, never as text put into a statement.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace logwer {

class ESqliteError : public std::runtime_error {
 public:
  ESqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

class TSqliteStatement {
 public:
  TSqliteStatement(sqlite3* database, sqlite3_stmt* statement)
      : database_(database), statement_(statement) {}
  TSqliteStatement(TSqliteStatement&& other) noexcept
      : database_(other.database_), statement_(other.statement_) {
    other.statement_ = nullptr;
  }
  TSqliteStatement(const TSqliteStatement&) = delete;
  TSqliteStatement& operator=(const TSqliteStatement&) = delete;
  TSqliteStatement& operator=(TSqliteStatement&&) = delete;
  ~TSqliteStatement();

  // Parameters count from 1, as SQLite counts them.
  TSqliteStatement& Bind(int index, std::int64_t value);
  TSqliteStatement& Bind(int index, std::string_view text);
  TSqliteStatement& Bind(int index, const std::optional<std::int64_t>& value);
  // Runs the statement to its next row: true when there is one, false when it is done.
  bool Step();
  // Runs a statement that yields no row.
  void Run();
  // Readies the statement to run again, its parameters unbound.
  void Reset();

  // Columns count from 0.
  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  void Check(int result) const;

  sqlite3* database_;
  sqlite3_stmt* statement_;
};

class TSqliteDatabase {
 public:
  // Opens the database at path, creating it when it is missing; no other process or link may
  // replace it under the connection (SQLITE_OPEN_NOFOLLOW).
  explicit TSqliteDatabase(const std::string& path);
  TSqliteDatabase(const TSqliteDatabase&) = delete;
  TSqliteDatabase& operator=(const TSqliteDatabase&) = delete;
  ~TSqliteDatabase();

  // Runs statements that take no parameters (the schema, PRAGMAs, BEGIN and COMMIT).
  void Execute(const char* sql);
  TSqliteStatement Prepare(std::string_view sql);
  std::int64_t LastInsertId() const;

 private:
  sqlite3* database_ = nullptr;
};

// A transaction that is rolled back unless Commit() is reached.
class TSqliteTransaction {
 public:
  explicit TSqliteTransaction(TSqliteDatabase& database);
  TSqliteTransaction(const TSqliteTransaction&) = delete;
  TSqliteTransaction& operator=(const TSqliteTransaction&) = delete;
  ~TSqliteTransaction();
  void Commit();

 private:
  TSqliteDatabase& database_;
  bool done_ = false;
};

}  // namespace logwer
