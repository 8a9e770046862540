#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "service/printerhistory.h"
#include "service/shopdatabase.h"
#include "service/shopforwarder.h"
#include "tests/support/fakes.h"
#include "tests/support/pgserver.h"
#include "tests/support/tempdir.h"

namespace opal {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Benches as journal files of their own, and a shop on a server of the test's own.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override { OPAL_NEED_POSTGRES(server_); }

  ShopConfig Bench(const std::string& name, const std::string& role = "postgres") const {
    return {.bench = name, .connection = server_.Connection(role), .problem = {}};
  }
  fs::path Journal(const std::string& bench) const {
    return dir_.path() / bench / "journal.sqlite";
  }

  // A done entry of the printer with serial `usb_id`, changing one byte.
  static void Write(JournalStore& store, const std::string& bench, const std::string& usb_id,
                    uint8_t address, uint8_t value) {
    JournalEntry entry;
    entry.time = "2026-03-02 10:00:00";
    entry.user = "technician";
    entry.bench = bench;
    entry.printer = {"VLUSB1:", "Opal 320", usb_id, "AZBCDEFJKLMNW"};
    entry.operation = "EEPROM byte write";
    entry.state = std::string(kStateDone);
    entry.changes = {{address, 0, value}};
    ASSERT_TRUE(store.AddEntry(entry)) << store.Problem();
  }
  std::string Sql(const std::string& sql, const std::string& role = "postgres") {
    std::string output;
    EXPECT_TRUE(server_.Psql(sql, output, role)) << output;
    return output;
  }
  std::vector<JournalEntry> History(const std::string& key) {
    ShopDatabase shop(server_.Connection());
    std::vector<JournalEntry> found;
    EXPECT_TRUE(shop.History(key, found)) << shop.Problem();
    return found;
  }

  testing::PostgresServer server_;
  testing::TempDir dir_;
  testing::FakeClock clock_;
};

TEST_F(ShopTest, TwoBenchesForwardingAtOnceLeaveEveryEntryOnceInItsOrder) {
  constexpr int kEach = 150;
  std::vector<std::thread> benches;
  std::atomic<int> failures{0};
  for (const std::string name : {"bench-a", "bench-b"}) {
    benches.emplace_back([&, name] {
      JournalStore store(Journal(name));
      for (int k = 0; k < kEach; ++k) {
        Write(store, name, "K4A7Q20931", static_cast<uint8_t>(k), 1);
        // Forwarding interleaves with writing and with the other bench's forwarding.
        if (k % 40 == 0 && !ForwardToShop(store, Bench(name), clock_).done) ++failures;
      }
      if (!ForwardToShop(store, Bench(name), clock_).done) ++failures;
    });
  }
  for (std::thread& bench : benches) bench.join();
  EXPECT_EQ(failures, 0);

  const std::vector<JournalEntry> history = History("K4A7Q20931");
  ASSERT_EQ(history.size(), 2u * kEach);
  for (const std::string name : {"bench-a", "bench-b"}) {
    std::vector<int64_t> ids;
    for (const JournalEntry& entry : history)
      if (entry.bench == name) ids.push_back(entry.id);
    // Newest first, each entry of the bench's journal once.
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(kEach)) << name;
    for (int k = 0; k < kEach; ++k) EXPECT_EQ(ids[static_cast<std::size_t>(k)], kEach - k);
  }
  EXPECT_EQ(JournalStore(Journal("bench-a")).ForwardingState().pending, 0);
}

TEST_F(ShopTest, ABenchOfflineForAThousandEntriesCatchesUpOnceThoughTheServerStopsMidway) {
  constexpr int kEntries = 1000;
  JournalStore store(Journal("bench-a"));
  ASSERT_TRUE(server_.Stop());
  for (int k = 0; k < kEntries; ++k) Write(store, "bench-a", "K4A7Q20931", 0x10, 1);

  // The writes did not wait for the server; forwarding fails and waits before it tries again.
  const ShopSync offline = ForwardToShop(store, Bench("bench-a"), clock_);
  EXPECT_FALSE(offline.done);
  EXPECT_THAT(offline.problem, HasSubstr("cannot be reached"));
  Forwarding state = store.ForwardingState();
  EXPECT_EQ(state.pending, kEntries);
  EXPECT_EQ(state.failures, 1);
  EXPECT_FALSE(ForwardingDue(state, clock_));
  EXPECT_FALSE(ForwardIfDue(store, Bench("bench-a"), clock_).done);
  EXPECT_EQ(store.ForwardingState().failures, 1) << "no attempt before the back-off ran out";

  // The server comes back, and goes away again in the middle of the third batch: its
  // connection ends inside the insert of entry 500.
  ASSERT_TRUE(server_.Start());
  ASSERT_TRUE(ShopDatabase(server_.Connection()).Prepare());
  Sql(R"(CREATE SEQUENCE cut_once;
CREATE FUNCTION cut() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.entry = 500 AND nextval('cut_once') = 1 THEN
    PERFORM pg_terminate_backend(pg_backend_pid());
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER cut BEFORE INSERT ON entry_revisions FOR EACH ROW EXECUTE FUNCTION cut();)");
  const ShopSync cut = ForwardToShop(store, Bench("bench-a"), clock_);
  EXPECT_FALSE(cut.done);
  EXPECT_EQ(cut.forwarded, 400);
  EXPECT_EQ(store.ForwardingState().pending, kEntries - 400);
  ASSERT_TRUE(server_.Stop());
  ASSERT_TRUE(server_.Start());
  const ShopSync rest = ForwardToShop(store, Bench("bench-a"), clock_);
  ASSERT_TRUE(rest.done) << rest.problem;
  EXPECT_EQ(cut.forwarded + rest.forwarded, kEntries);
  EXPECT_EQ(store.ForwardingState().pending, 0);
  EXPECT_EQ(store.ForwardingState().failures, 0);

  EXPECT_EQ(Sql("SELECT count(*), count(DISTINCT entry), min(entry), max(entry) FROM "
                "entry_revisions"),
            "1000|1000|1|1000\n");
  // Sending a batch again adds nothing.
  ShopDatabase shop(Bench("bench-a").connection);
  std::vector<ShopRecord> again(2);
  for (int64_t seq : {1, 2}) {
    again[static_cast<std::size_t>(seq - 1)].seq = seq;
    again[static_cast<std::size_t>(seq - 1)].entry = store.Entry(seq);
  }
  ASSERT_TRUE(shop.Add(store.ForwardingState().journal, again)) << shop.Problem();
  EXPECT_EQ(Sql("SELECT count(*) FROM entry_revisions"), "1000\n");
}

TEST_F(ShopTest, AJournalCopiedToAnotherBenchIsRefusedRatherThanLosingItsChanges) {
  {
    JournalStore store(Journal("bench-a"));
    Write(store, "bench-a", "K4A7Q20931", 0x10, 1);
  }
  fs::create_directories(Journal("bench-b").parent_path());
  fs::copy_file(Journal("bench-a"), Journal("bench-b"));
  JournalStore a(Journal("bench-a"));
  JournalStore b(Journal("bench-b"));
  Write(a, "bench-a", "K4A7Q20931", 0x11, 1);
  JournalEntry later;
  later.time = "2026-03-02 11:00:00";
  later.bench = "bench-b";
  later.operation = "Bi-D write";
  later.state = std::string(kStateDone);
  ASSERT_TRUE(b.AddEntry(later));

  ASSERT_TRUE(ForwardToShop(a, Bench("bench-a"), clock_).done);
  const ShopSync copied = ForwardToShop(b, Bench("bench-b"), clock_);
  EXPECT_FALSE(copied.done);
  EXPECT_THAT(copied.problem, HasSubstr("two benches share one journal"));
  EXPECT_EQ(b.ForwardingState().pending, 2) << "the copy's own entry still waits";
  EXPECT_EQ(Sql("SELECT count(*) FROM entry_revisions"), "2\n");
}

// The README's roles: what the shop's owner and its benches may do.
std::string ShopRoles() {
  std::ifstream in(fs::path(OPAL_SOURCE_DIR) / "service/README.md");
  const std::string readme{std::istreambuf_iterator<char>(in), {}};
  const auto marker = readme.find("<!-- shop-roles -->");
  const auto start = readme.find("```sql\n", marker);
  const auto end = readme.find("```", start + 7);
  if (marker == std::string::npos || start == std::string::npos || end == std::string::npos)
    return {};
  return readme.substr(start + 7, end - start - 7);
}

TEST_F(ShopTest, TheBenchRoleAddsAndReadsButCannotChangeDeleteOrMigrate) {
  const std::string roles = ShopRoles();
  ASSERT_FALSE(roles.empty());
  Sql(roles);
  const auto as = [&](const std::string& role) {
    return ShopConfig{
        .bench = "bench-1", .connection = server_.Connection(role, "opal_shop"), .problem = {}};
  };

  JournalStore store(Journal("bench-1"));
  Write(store, "bench-1", "K4A7Q20931", 0x10, 1);
  // Before the owner made the tables, a bench cannot, and leaves nothing behind.
  const ShopSync early = ForwardToShop(store, as("bench1"), clock_);
  EXPECT_FALSE(early.done);
  EXPECT_THAT(early.problem, HasSubstr("could not be brought from schema version 0 to 2"));
  EXPECT_THAT(early.problem, HasSubstr("nothing was changed"));
  std::string output;
  ASSERT_TRUE(
      server_.Psql("SELECT to_regclass('opal_schema') IS NULL", output, "postgres", "opal_shop"));
  EXPECT_EQ(output, "t\n");

  ASSERT_TRUE(ShopDatabase(as("opal_owner").connection).Prepare());
  const ShopSync sync = ForwardToShop(store, as("bench1"), clock_);
  ASSERT_TRUE(sync.done) << sync.problem;
  ASSERT_TRUE(
      server_.Psql("SELECT bench, technician FROM entry_revisions", output, "bench2", "opal_shop"));
  EXPECT_EQ(output, "bench-1|technician\n");

  for (const std::string sql :
       {"UPDATE entry_revisions SET state = 'done'", "DELETE FROM entry_revisions",
        "TRUNCATE entry_revisions", "DELETE FROM snapshots", "UPDATE opal_schema SET version = 9",
        "DROP TABLE entry_revisions"}) {
    EXPECT_FALSE(server_.Psql(sql, output, "bench1", "opal_shop")) << sql;
    EXPECT_THAT(output,
                ::testing::AnyOf(HasSubstr("permission denied"), HasSubstr("must be owner")))
        << sql;
  }
  // The owner is held to the same by the tables themselves.
  EXPECT_FALSE(server_.Psql("DELETE FROM entry_revisions", output, "opal_owner", "opal_shop"));
  EXPECT_THAT(output, HasSubstr("append-only"));
  ASSERT_TRUE(server_.Psql("SELECT count(*) FROM entry_revisions", output, "bench1", "opal_shop"));
  EXPECT_EQ(output, "1\n");
}

TEST_F(ShopTest, TablesOfThePreviousVersionAreBroughtUpWithEverythingTheyHeld) {
  ASSERT_TRUE(ShopDatabase(server_.Connection()).Prepare(1));
  Sql("INSERT INTO entry_revisions(journal, seq, bench, entry, time, technician, port, model, "
      "usb_id, head_id, operation, state, failure, changes) VALUES('j', 1, 'bench-old', 7, "
      "'2026-01-05 09:00:00', 'tom', 'LPT1', 'Opal 310', 'OLD0000001', 'AZBCDEFJKLMNW', "
      "'Bi-D write', 'done', '', '\\x2a0102')");

  // A step that fails leaves the tables as they were.
  Sql("CREATE TABLE snapshots_usb_id(x int)");
  ShopDatabase failing(server_.Connection());
  EXPECT_FALSE(failing.Prepare());
  EXPECT_THAT(failing.Problem(), HasSubstr("from schema version 1 to 2; nothing was changed"));
  EXPECT_EQ(Sql("SELECT max(version) FROM opal_schema"), "1\n");
  Sql("DROP TABLE snapshots_usb_id");

  ShopDatabase shop(server_.Connection());
  ASSERT_TRUE(shop.Prepare()) << shop.Problem();
  EXPECT_EQ(Sql("SELECT max(version) FROM opal_schema"), "2\n");
  const std::vector<JournalEntry> found = History("OLD0000001");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].bench, "bench-old");
  EXPECT_EQ(found[0].changes, (std::vector<JournalChange>{{0x2A, 0x01, 0x02}}));

  // A newer program's tables are not written to.
  Sql("INSERT INTO opal_schema(version) VALUES(3)");
  ShopDatabase older(server_.Connection());
  EXPECT_FALSE(older.Prepare());
  EXPECT_THAT(older.Problem(), HasSubstr("newer version"));
}

TEST_F(ShopTest, AnEntryShowsAsItsBenchLastForwardedItUnderEveryIdItHad) {
  JournalStore store(Journal("bench-a"));
  JournalEntry entry;
  entry.time = "2026-03-02 10:00:00";
  entry.user = "ann";
  entry.bench = "bench-a";
  entry.printer = {"VLUSB1:", "Opal 320", "", "AZBCDEFJKLMNW"};
  entry.operation = "USB ID write";
  entry.state = std::string(kStatePending);
  for (std::size_t k = 0; k < 10; ++k)
    entry.changes.push_back({static_cast<uint8_t>(0x4C + k), 0, static_cast<uint8_t>('A' + k)});
  const auto id = store.AddEntry(entry);
  ASSERT_TRUE(id);
  ASSERT_TRUE(ForwardToShop(store, Bench("bench-a"), clock_).done);
  ASSERT_TRUE(store.SetState(*id, kStateDone, ""));
  ASSERT_TRUE(ForwardToShop(store, Bench("bench-a"), clock_).done);

  // A blank board's printer is found by the USB ID the entry gave it, and by its head ID.
  for (const std::string key : {"ABCDEFGHIJ", "AZBCDEFJKLMNW"}) {
    const std::vector<JournalEntry> found = History(key);
    ASSERT_EQ(found.size(), 1u) << key;
    EXPECT_EQ(found[0].state, kStateDone);
  }
  EXPECT_EQ(Sql("SELECT count(*) FROM entry_revisions"), "2\n");
}

// The bench on its own: no server needed.
TEST(BenchJournal, AJournalOfThePreviousVersionQueuesWhatItHeldInTheOrderItWasMade) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "journal.sqlite";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, R"(
CREATE TABLE entries(id INTEGER PRIMARY KEY, time TEXT, user TEXT, port TEXT, model TEXT,
  usb_id TEXT, head_id TEXT, operation TEXT, state TEXT, failure TEXT, settled_by INTEGER);
CREATE TABLE changes(entry INTEGER REFERENCES entries(id), address INTEGER, before INTEGER,
  after INTEGER);
CREATE TABLE snapshots(id INTEGER PRIMARY KEY, time TEXT, port TEXT, model TEXT, usb_id TEXT,
  head_id TEXT, image BLOB);
INSERT INTO entries(time, operation, state) VALUES('2026-01-02 10:00:00', 'Bi-D write', 'done');
INSERT INTO entries(time, operation, state) VALUES('2026-01-01 09:00:00', 'USB ID write', 'done');
INSERT INTO snapshots(time, image) VALUES('2026-01-01 09:00:00', zeroblob(256));
PRAGMA user_version = 1;)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  JournalStore store(file);
  ASSERT_EQ(store.Problem(), "");
  const std::vector<OutboxItem> queued = store.Outbox(10);
  ASSERT_EQ(queued.size(), 3u);
  // The snapshot came before the first write it was kept for.
  EXPECT_TRUE(queued[0].snapshot);
  EXPECT_EQ(queued[1].item, 2);
  EXPECT_EQ(queued[2].item, 1);
  const Forwarding state = store.ForwardingState();
  EXPECT_EQ(state.pending, 3);
  EXPECT_EQ(state.journal.size(), 32u);
  EXPECT_NE(state.journal, JournalStore(dir.path() / "other.sqlite").ForwardingState().journal);
}

TEST(ShopBackoff, WaitsTwiceAsLongAfterEachFailureUpToTenMinutes) {
  const std::vector<std::pair<int, int64_t>> table{{1, 10},  {2, 20},  {3, 40},
                                                   {6, 320}, {7, 600}, {50, 600}};
  for (const auto& [failures, wait] : table) EXPECT_EQ(BackoffSeconds(failures), wait) << failures;
}

struct ConfigCase {
  std::string text;
  std::string connection;
  std::string problem;
  std::string bench;
};

class ShopConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ShopConfigTest, ReadsTheShopAndTheBenchAndRefusesPasswords) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "shop.conf") << GetParam().text;
  const ShopConfig config = LoadShopConfig(dir.path() / "shop.conf");
  EXPECT_EQ(config.connection, GetParam().connection);
  if (GetParam().problem.empty()) {
    EXPECT_EQ(config.problem, "");
  } else {
    EXPECT_THAT(config.problem, HasSubstr(GetParam().problem));
  }
  if (!GetParam().bench.empty()) {
    EXPECT_EQ(config.bench, GetParam().bench);
  }
  EXPECT_FALSE(config.bench.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShopConfigTest,
    ::testing::Values(
        ConfigCase{"# the shop\nservice = opal-shop\nbench = bench-3\n", "service='opal-shop'", "",
                   "bench-3"},
        ConfigCase{"connection = host=shop dbname=opal sslmode=verify-full\n",
                   "host=shop dbname=opal sslmode=verify-full", "", ""},
        ConfigCase{"connection = host=shop password=secret\n", "", "password file", ""},
        ConfigCase{"connection = postgresql://bench:secret@shop/opal\n", "", "password file", ""},
        ConfigCase{"service = a\nconnection = host=shop\n", "", "not both", ""},
        ConfigCase{"servise = a\n", "", "line 1: \"servise\" is none of", ""},
        ConfigCase{"connection = host='shop\n", "", "not one libpq takes", ""},
        ConfigCase{"", "", "", ""}));

}  // namespace
}  // namespace opal
