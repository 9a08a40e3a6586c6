// The store under a process that dies at any instant: a child saves in a loop and acknowledges
// each finished save on a pipe; the parent kills it with SIGKILL at a random moment, reopens
// the database and checks that SQLite finds it sound, that every acknowledged save is there and
// that no record is half-written.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"

using namespace wex;

namespace {

// Payload and checksum both follow from seq, so a reader can recompute the whole record from that
// one number. A seq of 0 means that no numbered save has happened yet.
struct CrashRecord {
    std::int64_t seq = 0;
    std::string payload;
    std::uint64_t checksum = 0;
};
// A field absent from the stored JSON takes its default instead of throwing, so isWhole is what
// notices the loss.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CrashRecord, seq, payload, checksum)

constexpr int kSlots = 4;

std::string payloadFor(std::int64_t seq) {
    std::string p;
    p.reserve(2048);
    // The + 1 gives seq 0 a start of 1; from 0 the shifts and xors below would produce 0 forever.
    std::uint64_t x = static_cast<std::uint64_t>(seq) * 0x9E3779B97F4A7C15ull + 1;
    while (p.size() < 2048) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        p.push_back(static_cast<char>('a' + x % 26));
    }
    return p;
}

std::uint64_t checksumOf(std::int64_t seq, const std::string& payload) {
    // Mixing seq into the start ties the checksum to the record's number as well as to its text.
    // The unsigned multiplication wraps by definition.
    std::uint64_t h = 1469598103934665603ull ^ static_cast<std::uint64_t>(seq);
    for (unsigned char c : payload) h = (h ^ c) * 1099511628211ull;
    return h;
}

CrashRecord recordFor(std::int64_t seq) {
    CrashRecord r{seq, payloadFor(seq), 0};
    // Has to follow the payload, which the checksum is taken over.
    r.checksum = checksumOf(seq, r.payload);
    return r;
}

// Whole: exactly what one save wrote, or the defaults the first load saved.
bool isWhole(const CrashRecord& r) {
    if (r.seq == 0) return r.payload.empty() && r.checksum == 0;
    return r.payload == payloadFor(r.seq) && r.checksum == checksumOf(r.seq, r.payload);
}

// Runs in the child until it is killed.
[[noreturn]] void saveForever(const std::filesystem::path& dir, int ackFd) {
    log::setEnabled(false);
    // An exception must not unwind into the copy of the test that fork left in this process, so
    // everything is caught and the child ends in _exit.
    try {
        RecordStore store(dir);
        // Carries on from the number the previous child reached, so seq keeps growing over the
        // rounds.
        std::int64_t seq = store.Load<CrashRecord>("crash.main").seq;
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < giveUp) {
            ++seq;
            CrashRecord r = recordFor(seq);
            // Multiples of 3 take the asynchronous path, where Flush has to return before the save
            // may be acknowledged; the others save directly. Seq 6 goes to slot 2 and then to
            // main.
            if (seq % 3 == 0) {
                store.SaveAsync("crash.slot" + std::to_string(seq % kSlots), r);
                store.SaveAsync("crash.main", r);
                store.Flush();
            } else {
                store.Save("crash.slot" + std::to_string(seq % kSlots), r);
                store.Save("crash.main", r);
            }
            // Sent after both saves, so a number in the pipe stands for finished work. Eight bytes
            // are written to a pipe in one piece, and the kernel keeps them after the child dies.
            if (::write(ackFd, &seq, sizeof seq) != sizeof seq) break;
        }
    } catch (...) {
    }
    ::_exit(3);
}

std::int64_t drainAcks(int fd, std::int64_t last) {
    // Reading ends once the pipe is empty and no writer is left, so the parent closes its own
    // write end first. Without new numbers last is returned unchanged.
    std::int64_t seq;
    while (::read(fd, &seq, sizeof seq) == sizeof seq) last = std::max(last, seq);
    return last;
}

TEST(RecordStoreCrash, KilledWriterLosesNoAcknowledgedSaveAndLeavesNothingHalfWritten) {
    test::TempDir dir;
    std::mt19937 rng(0x5EED);
    // Delays from 0 to 25 ms also hit a child that is still opening the database.
    std::uniform_int_distribution<int> killAfterMicros(0, 25'000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    std::int64_t acked = 0;
    int rounds = 0;
    int killedMidWork = 0;

    while (rounds < 60 && std::chrono::steady_clock::now() < deadline) {
        ++rounds;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The parent has no store open here, since the one below is closed at the end of the
        // round; an SQLite connection must not be carried across a fork.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            saveForever(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(rng)));
        ::kill(pid, SIGKILL);
        // Waiting for the child's end makes sure its file locks are gone before the database is
        // reopened.
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) ++killedMidWork;
        acked = drainAcks(fds[0], acked);
        ::close(fds[0]);

        RecordStore store(dir.path());
        ASSERT_EQ(store.IntegrityCheck(), "ok") << "round " << rounds;
        // An absent record is accepted as long as nothing was acknowledged, for a child may die
        // before its first save.
        auto mainRecord = store.TryLoad<CrashRecord>("crash.main");
        if (acked > 0) {
            ASSERT_TRUE(mainRecord) << "round " << rounds;
        }
        if (mainRecord) {
            ASSERT_TRUE(isWhole(*mainRecord)) << "round " << rounds;
            // The last save may have committed just before the kill, without its acknowledgement.
            ASSERT_GE(mainRecord->seq, acked) << "round " << rounds;
            ASSERT_LE(mainRecord->seq, acked + 1) << "round " << rounds;
            // Unacknowledged work that was found counts from now on. With acked 41 and main at 42,
            // the next child could commit 43 and die, which would exceed 41 + 1 if this stayed at
            // 41.
            acked = mainRecord->seq;
        }
        for (int s = 0; s < kSlots; ++s)
            if (auto slot = store.TryLoad<CrashRecord>("crash.slot" + std::to_string(s))) {
                ASSERT_TRUE(isWhole(*slot)) << "slot " << s << " round " << rounds;
            }
        for (const auto& key : store.Keys())
            ASSERT_EQ(key.find(RecordStore::kCorruptMarker), std::string::npos) << "unreadable record " << key;
    }
    RecordProperty("rounds", rounds);
    RecordProperty("acknowledged", static_cast<int>(acked));
    // These limits keep the test from passing without having tried much: enough rounds, at least
    // half of them ended by the signal, and some save completed.
    EXPECT_GE(rounds, 10);
    EXPECT_GE(killedMidWork, rounds / 2);
    EXPECT_GT(acked, 0) << "the children never got a save done";
}

}  // namespace
