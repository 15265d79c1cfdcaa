#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

// One PostgreSQL connection (libpq). The session settings it is given are
// applied and its statements prepared when it connects, and again after a
// reconnect.
class PgConn {
public:
    // A result, freed when it goes.
    class Result {
    public:
        explicit Result(pg_result* r) : r_(r) {}
        ~Result();
        Result(Result&& o) noexcept : r_(std::exchange(o.r_, nullptr)) {}
        Result(const Result&) = delete;
        Result& operator=(const Result&) = delete;
        bool ok() const;  // the command succeeded (with or without rows)
        bool skipped() const;  // not run: an earlier command of its pipeline failed
        int rows() const;
        int64_t Int(int row, int col) const;
        bool Null(int row, int col) const;
        std::string Text(int row, int col) const;
        int64_t Affected() const;  // rows an INSERT, UPDATE or DELETE changed
        std::string Error() const;

    private:
        pg_result* r_;
    };
    struct Statement {
        const char* name;
        const char* sql;
    };
    // One command of a pipeline: a prepared statement by name, or SQL text.
    struct Call {
        const char* name;
        std::vector<std::string> params;
        bool prepared = true;
    };

    PgConn() = default;
    ~PgConn();
    PgConn(const PgConn&) = delete;
    PgConn& operator=(const PgConn&) = delete;

    // settings: SQL run first on every connect, e.g. "SET synchronous_commit = off".
    bool Open(const std::string& address, const std::vector<Statement>& statements, std::string& why,
              const std::vector<std::string>& settings = {});
    // Runs a prepared statement; on a broken connection reconnects once and
    // runs it again.
    Result Run(const char* name, const std::vector<std::string>& params);
    // Sends the calls in one round trip and gives one result per call; after
    // an error the rest are not run (their results not ok). Does not
    // reconnect: a broken connection is reset for the next use.
    std::vector<Result> Pipeline(const std::vector<Call>& calls);
    // Prepares every statement again, so that plans made when the tables
    // were small give way to plans for the tables as they are now.
    bool Replan(std::string& why);
    // Runs SQL text without parameters (schema work).
    Result Exec(const char* sql);
    std::string Error() const;
    // A text array literal of the values, each quoted.
    static std::string ArrayOf(const std::vector<std::string>& values);

private:
    bool Setup(std::string& why);
    bool PrepareAll(std::string& why);
    void Recover();
    Result RunOnce(const char* name, const std::vector<std::string>& params);

    pg_conn* conn_ = nullptr;
    std::vector<Statement> statements_;
    std::vector<std::string> settings_;
};
