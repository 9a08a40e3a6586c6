#pragma once
// ProgramTest: the built `wexaloo` program, run as a user runs it (next to the tests' build
// folder), with HOME and XDG_DATA_HOME in the test's own folder and the dummy SDL drivers. Skips
// when the program is not built there.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "platform/storage/temp_dir.h"

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        exe_ = (self.parent_path().parent_path() / "src" / "app" / "wexaloo").string();
        if (ec || !std::filesystem::exists(exe_)) GTEST_SKIP() << "program not built next to the tests";
    }

    // Runs the program with `args` (after the environment settings `env`): its stdout in `out`,
    // its stderr in the file errors(). Returns the exit code, or -1 when it did not exit.
    int run(const std::string& args, std::string& out, const std::string& env = "") {
        const std::string home = dir_.path().string();
        const std::string cmd = env + " HOME=" + home + " XDG_DATA_HOME=" + home + "/xdg SDL_VIDEODRIVER=dummy " +
                                "SDL_AUDIODRIVER=dummy " + exe_ + " " + args + " 2>" + errors();
        out.clear();
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return -1;
        char buf[4096];
        while (std::fgets(buf, sizeof buf, pipe)) out += buf;
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The same, with the run's stderr in `err` too.
    int run(const std::string& args, std::string& out, std::string* err, const std::string& env = "") {
        const int code = run(args, out, env);
        if (err) *err = readFile(errors());
        return code;
    }

    std::string errors() const { return (dir_.path() / "stderr.txt").string(); }
    // The end of the last run's stderr (a sanitizer's report is there).
    std::string errorTail() const {
        const std::string text = readFile(errors());
        return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
    }
    static std::string readFile(const std::string& file) {
        std::string text;
        if (FILE* f = std::fopen(file.c_str(), "r")) {
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
            std::fclose(f);
        }
        return text;
    }
    std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

    wex::test::TempDir dir_;
    std::string exe_;
};

// Every record of a data folder, with the wall-clock times (which differ from run to run) masked.
inline std::map<std::string, nlohmann::json> recordsIn(const std::filesystem::path& dir) {
    std::map<std::string, nlohmann::json> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir / "records.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    const std::regex stamp(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}.*)");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM records", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto value = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        if (value.is_object())
            for (auto& field : value)
                if (field.is_string() && std::regex_match(field.get<std::string>(), stamp)) field = "<time>";
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = value;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}
