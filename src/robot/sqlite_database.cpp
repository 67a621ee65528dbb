// SQLite's C API behind the connection, its statements and transactions, every failure an
// exception with SQLite's message.
#include "robot/sqlite_database.h"

#include <sqlite3.h>

namespace logwer {

namespace {

[[noreturn]] void Fail(sqlite3* database, int code) {
  throw ESqliteError(code, std::string("SQLite: ") + (database != nullptr ? sqlite3_errmsg(database)
                                                                          : sqlite3_errstr(code)));
}

// How long a statement waits for a lock another connection holds before it fails.
constexpr int kBusyMilliseconds = 10000;

}  // namespace

TSqliteStatement::~TSqliteStatement() {
  sqlite3_finalize(statement_);
}

void TSqliteStatement::Check(int result) const {
  if (result != SQLITE_OK) {
    Fail(database_, result);
  }
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::string_view text) {
  Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8));
  return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, const std::optional<std::int64_t>& value) {
  if (value) {
    return Bind(index, *value);
  }
  Check(sqlite3_bind_null(statement_, index));
  return *this;
}

bool TSqliteStatement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) {
    return true;
  }
  if (result == SQLITE_DONE) {
    return false;
  }
  Fail(database_, result);
}

void TSqliteStatement::Run() {
  while (Step()) {
  }
}

void TSqliteStatement::Reset() {
  Check(sqlite3_reset(statement_));
  Check(sqlite3_clear_bindings(statement_));
}

std::int64_t TSqliteStatement::Int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string TSqliteStatement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text == nullptr
             ? std::string()
             : std::string(text,
                           static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool TSqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

TSqliteDatabase::TSqliteDatabase(const std::string& path) {
  const int result = sqlite3_open_v2(
      path.c_str(), &database_,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_FULLMUTEX,
      nullptr);
  if (result != SQLITE_OK) {
    const std::string message =
        std::string("SQLite: ") + path + ": " +
        (database_ != nullptr ? sqlite3_errmsg(database_) : sqlite3_errstr(result));
    sqlite3_close(database_);
    database_ = nullptr;
    throw ESqliteError(result, message);
  }
  sqlite3_busy_timeout(database_, kBusyMilliseconds);
  sqlite3_extended_result_codes(database_, 1);
}

TSqliteDatabase::~TSqliteDatabase() {
  sqlite3_close(database_);
}

void TSqliteDatabase::Execute(const char* sql) {
  const int result = sqlite3_exec(database_, sql, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) {
    Fail(database_, result);
  }
}

TSqliteStatement TSqliteDatabase::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  const int result =
      sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  if (result != SQLITE_OK) {
    Fail(database_, result);
  }
  return TSqliteStatement(database_, statement);
}

std::int64_t TSqliteDatabase::LastInsertId() const {
  return sqlite3_last_insert_rowid(database_);
}

TSqliteTransaction::TSqliteTransaction(TSqliteDatabase& database) : database_(database) {
  database_.Execute("BEGIN IMMEDIATE");
}

TSqliteTransaction::~TSqliteTransaction() {
  if (!done_) {
    try {
      database_.Execute("ROLLBACK");
    } catch (const ESqliteError&) {
      // A failed statement may have rolled the transaction back already.
    }
  }
}

void TSqliteTransaction::Commit() {
  database_.Execute("COMMIT");
  done_ = true;
}

}  // namespace logwer
