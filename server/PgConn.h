#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

// One PostgreSQL connection (libpq). The statements it is given are prepared
// when it connects, and again after a reconnect.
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

    PgConn() = default;
    ~PgConn();
    PgConn(const PgConn&) = delete;
    PgConn& operator=(const PgConn&) = delete;

    bool Open(const std::string& address, const std::vector<Statement>& statements, std::string& why);
    // Runs a prepared statement; on a broken connection reconnects once and
    // runs it again.
    Result Run(const char* name, const std::vector<std::string>& params);
    // Runs SQL text without parameters (schema work).
    Result Exec(const char* sql);
    std::string Error() const;

private:
    bool Prepare(std::string& why);
    Result RunOnce(const char* name, const std::vector<std::string>& params);

    pg_conn* conn_ = nullptr;
    std::vector<Statement> statements_;
};
