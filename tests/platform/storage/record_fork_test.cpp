// A forked copy of the game keeps its records in memory: it sees what the parent held at the fork
// (queued background saves included), its own saves and removals stay in the copy, and the
// parent's store and file are as they were, still writable afterwards.
#include "platform/storage/record_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/storage/temp_dir.h"
#include "platform/storage/test_records.h"

using namespace wex;
using wex::test::Progress;

namespace {

// Runs `child` in a forked copy of this process with the store prepared for it; returns what the
// child wrote to its pipe.
template <class F>
std::string inForkedCopy(RecordStore& store, F child) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    store.prepareFork();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        store.afterForkInChild();
        const std::string said = child();
        [[maybe_unused]] const auto n = ::write(fds[1], said.data(), said.size());
        ::_exit(0);
    }
    store.afterForkInParent();
    ::close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed: " + out;
}

std::string levelOf(RecordStore& s, const char* key) {
    auto p = s.TryLoad<Progress>(key);
    return p ? std::to_string(p->level) : "none";
}

TEST(RecordFork, TheCopySeesTheParentsRecordsAndItsOwnSavesNeverLeaveIt) {
    test::TempDir dir;
    RecordStore store(dir.path());
    Progress p;
    p.level = 7;
    store.Save("kept", p);
    store.Save("removed", p);
    // Background saves still queued at the fork are part of what the copy sees.
    for (int i = 1; i <= 40; ++i) {
        p.level = i;
        store.SaveAsync("queued", p);
    }

    const std::string said = inForkedCopy(store, [&] {
        std::string seen = levelOf(store, "kept") + " " + levelOf(store, "queued") + " " + levelOf(store, "removed");
        Progress q;
        q.level = 99;
        store.Save("kept", q);
        store.SaveAsync("fresh", q);
        store.Remove("removed");
        store.Flush();
        std::string keys;
        for (const std::string& k : store.Keys()) keys += k + ",";
        return seen + " | " + levelOf(store, "kept") + " " + levelOf(store, "fresh") + " " +
               levelOf(store, "removed") + " | " + keys + " | " + std::to_string(store.UnsavedCount());
    });
    EXPECT_EQ(said, "7 40 7 | 99 99 none | fresh,kept,queued, | 0");

    // The parent: nothing of the copy's writes, and its own writes still work.
    EXPECT_FALSE(store.memoryOnly());
    EXPECT_EQ(levelOf(store, "kept"), "7");
    EXPECT_EQ(levelOf(store, "removed"), "7");
    EXPECT_EQ(levelOf(store, "fresh"), "none");
    p.level = 8;
    store.Save("after", p);
    store.SaveAsync("afterAsync", p);
    store.Flush();
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    EXPECT_EQ(levelOf(store, "afterAsync"), "8");
}

TEST(RecordFork, TheFileOnDiskHoldsOnlyTheParentsRecords) {
    test::TempDir dir;
    {
        RecordStore store(dir.path());
        Progress p;
        p.level = 3;
        store.Save("kept", p);
        const std::string said = inForkedCopy(store, [&] {
            Progress q;
            q.level = 50;
            store.Save("kept", q);
            store.Save("copyOnly", q);
            return levelOf(store, "kept");
        });
        EXPECT_EQ(said, "50");
    }
    RecordStore reopened(dir.path());
    EXPECT_EQ(levelOf(reopened, "kept"), "3");
    EXPECT_FALSE(reopened.Has("copyOnly"));
    EXPECT_EQ(reopened.IntegrityCheck(), "ok");
}

// A copy may fork copies of its own (a planner probing inside a probe): they start from the
// copy's memory.
TEST(RecordFork, ACopyOfACopyStartsFromTheCopysMemory) {
    test::TempDir dir;
    RecordStore store(dir.path());
    Progress p;
    p.level = 1;
    store.Save("k", p);
    const std::string said = inForkedCopy(store, [&] {
        Progress q;
        q.level = 2;
        store.Save("k", q);
        return inForkedCopy(store, [&] { return levelOf(store, "k"); });
    });
    EXPECT_EQ(said, "2");
    EXPECT_EQ(levelOf(store, "k"), "1");
}

}  // namespace
