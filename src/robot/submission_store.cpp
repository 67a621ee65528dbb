// The schema of the record, and each question the robot asks of it as one statement.
#include "robot/submission_store.h"

#include <fcntl.h>
#include <unistd.h>

#include "checking/system/last_io_error.h"
#include "robot/crypto.h"

namespace logwer {

namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS submissions (
  receipt INTEGER PRIMARY KEY AUTOINCREMENT,
  call TEXT NOT NULL,
  email TEXT NOT NULL,
  received TEXT NOT NULL,
  address TEXT NOT NULL,
  size INTEGER NOT NULL,
  sha256 TEXT NOT NULL,
  file TEXT NOT NULL,
  category TEXT NOT NULL,
  qso_lines INTEGER NOT NULL,
  claimed_score INTEGER,
  findings INTEGER NOT NULL,
  incoming TEXT
);
CREATE INDEX IF NOT EXISTS submissions_by_call ON submissions (call, receipt);
CREATE TABLE IF NOT EXISTS worked (
  receipt INTEGER NOT NULL REFERENCES submissions (receipt) ON DELETE CASCADE,
  call TEXT NOT NULL,
  PRIMARY KEY (receipt, call)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS secrets (
  name TEXT PRIMARY KEY,
  value BLOB NOT NULL
);
)";

// Creates the file readable and writable by its owner alone, so that the e-mail addresses in it
// are no one else's to read; SQLite gives its journal the same permissions.
const std::string& CreatedPrivately(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    ThrowLastIoError();
  }
  ::close(descriptor);
  return path;
}

// The columns of a submission, in the order ReadSubmission takes them.
constexpr const char* kColumns =
    "receipt, call, email, received, address, size, sha256, file, category, qso_lines, "
    "claimed_score, findings";

TSubmission ReadSubmission(const TSqliteStatement& row) {
  TSubmission s;
  s.Receipt = row.Int(0);
  s.Call = row.Text(1);
  s.Email = row.Text(2);
  s.Received = row.Text(3);
  s.Address = row.Text(4);
  s.Size = row.Int(5);
  s.Sha256 = row.Text(6);
  s.FileName = row.Text(7);
  s.Category = row.Text(8);
  s.QsoLines = row.Int(9);
  if (!row.IsNull(10)) {
    s.ClaimedScore = row.Int(10);
  }
  s.Findings = row.Int(11);
  return s;
}

// Readies the writer's connection, before the reader's opens: WAL, in which readers never wait
// for the writer; FULL, in which a receipt given is a submission kept even when the power fails.
void WriteAheadLogged(TSqliteDatabase& database) {
  TSqliteStatement mode = database.Prepare("PRAGMA journal_mode = WAL");
  if (!mode.Step() || mode.Text(0) != "wal") {
    throw ESqliteError(0, "SQLite: the database cannot be kept in WAL mode on this file system");
  }
  database.Execute("PRAGMA synchronous = FULL");
  database.Execute("PRAGMA foreign_keys = ON");
  database.Execute(kSchema);
}

}  // namespace

TSubmissionStore::TSubmissionStore(const std::string& path)
    : writer_(CreatedPrivately(path)), reader_((WriteAheadLogged(writer_), path)) {
  reader_.Execute("PRAGMA foreign_keys = ON");
}

std::int64_t TSubmissionStore::Add(TSubmission s, const std::vector<std::string>& workedCalls,
                                   const std::string& incoming) {
  const std::lock_guard lock(writerMutex_);
  TSqliteTransaction transaction(writer_);
  writer_
      .Prepare(
          "INSERT INTO submissions (call, email, received, address, size, sha256, file, "
          "category, qso_lines, claimed_score, findings, incoming) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")
      .Bind(1, s.Call)
      .Bind(2, s.Email)
      .Bind(3, s.Received)
      .Bind(4, s.Address)
      .Bind(5, s.Size)
      .Bind(6, s.Sha256)
      .Bind(7, s.FileName)
      .Bind(8, s.Category)
      .Bind(9, s.QsoLines)
      .Bind(10, s.ClaimedScore)
      .Bind(11, s.Findings)
      .Bind(12, incoming)
      .Run();
  const std::int64_t receipt = writer_.LastInsertId();
  TSqliteStatement worked =
      writer_.Prepare("INSERT OR IGNORE INTO worked (receipt, call) VALUES (?1, ?2)");
  for (const std::string& call : workedCalls) {
    worked.Bind(1, receipt).Bind(2, call).Run();
    worked.Reset();
  }
  transaction.Commit();
  return receipt;
}

void TSubmissionStore::Remove(std::int64_t receipt) {
  const std::lock_guard lock(writerMutex_);
  writer_.Prepare("DELETE FROM submissions WHERE receipt = ?1").Bind(1, receipt).Run();
}

std::vector<TUnsettled> TSubmissionStore::Unsettled() {
  const std::lock_guard lock(writerMutex_);
  TSqliteStatement rows = writer_.Prepare(
      "SELECT receipt, call, file, incoming FROM submissions WHERE incoming IS NOT NULL "
      "ORDER BY receipt");
  std::vector<TUnsettled> unsettled;
  while (rows.Step()) {
    unsettled.push_back({rows.Int(0), rows.Text(1), rows.Text(2), rows.Text(3)});
  }
  return unsettled;
}

void TSubmissionStore::SettleAll() {
  const std::lock_guard lock(writerMutex_);
  writer_.Execute("UPDATE submissions SET incoming = NULL WHERE incoming IS NOT NULL");
}

std::optional<std::int64_t> TSubmissionStore::ReceiptBefore(const std::string& call,
                                                            std::int64_t receipt) {
  const std::lock_guard lock(writerMutex_);
  TSqliteStatement row =
      writer_.Prepare("SELECT MAX(receipt) FROM submissions WHERE call = ?1 AND receipt < ?2");
  row.Bind(1, call).Bind(2, receipt);
  if (!row.Step() || row.IsNull(0)) {
    return std::nullopt;
  }
  return row.Int(0);
}

std::vector<TSubmission> TSubmissionStore::Submissions() {
  const std::lock_guard lock(readerMutex_);
  TSqliteStatement rows = reader_.Prepare(std::string("SELECT ") + kColumns +
                                          " FROM submissions ORDER BY receipt DESC");
  std::vector<TSubmission> submissions;
  while (rows.Step()) {
    submissions.push_back(ReadSubmission(rows));
  }
  return submissions;
}

std::vector<TReceivedLog> TSubmissionStore::ReceivedLogs() {
  const std::lock_guard lock(readerMutex_);
  TSqliteStatement rows = reader_.Prepare(
      "SELECT s.call, s.category, s.qso_lines, s.received, c.times FROM submissions s "
      "JOIN (SELECT MAX(receipt) AS last, COUNT(*) AS times FROM submissions GROUP BY call) c "
      "ON s.receipt = c.last ORDER BY s.call");
  std::vector<TReceivedLog> logs;
  while (rows.Step()) {
    logs.push_back({rows.Text(0), rows.Text(1), rows.Int(2), rows.Text(3), rows.Int(4)});
  }
  return logs;
}

std::vector<TWantedLog> TSubmissionStore::WantedLogs(std::int64_t minimumLogs) {
  const std::lock_guard lock(readerMutex_);
  TSqliteStatement rows = reader_.Prepare(
      "SELECT w.call, COUNT(*) AS logs FROM worked w "
      "JOIN (SELECT MAX(receipt) AS last FROM submissions GROUP BY call) c ON w.receipt = c.last "
      "WHERE w.call NOT IN (SELECT call FROM submissions) "
      "GROUP BY w.call HAVING COUNT(*) >= ?1 ORDER BY logs DESC, w.call");
  rows.Bind(1, minimumLogs);
  std::vector<TWantedLog> wanted;
  while (rows.Step()) {
    wanted.push_back({rows.Text(0), rows.Int(1)});
  }
  return wanted;
}

std::string TSubmissionStore::Secret(const std::string& name, std::size_t size) {
  const std::lock_guard lock(writerMutex_);
  TSqliteTransaction transaction(writer_);
  TSqliteStatement row = writer_.Prepare("SELECT value FROM secrets WHERE name = ?1");
  row.Bind(1, name);
  std::string value;
  if (row.Step()) {
    value = row.Text(0);
  } else {
    value = Hex(RandomBytes(size));
    writer_.Prepare("INSERT INTO secrets (name, value) VALUES (?1, ?2)")
        .Bind(1, name)
        .Bind(2, value)
        .Run();
  }
  transaction.Commit();
  return value;
}

}  // namespace logwer
