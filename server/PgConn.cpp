/*
 * Wraps one libpq connection and the results it gives. Open keeps the settings and statements,
 * because both live in the database session and Setup must apply them again after each reset. Run
 * handles one statement and retries it after a lost connection; Pipeline sends many at once and
 * leaves the connection reset, without a retry, when it breaks. Failures come back as results that
 * are not ok or as text in why.
 */
#include "PgConn.h"

#include <libpq-fe.h>

#include <cstdlib>

PgConn::Result::~Result() {
    if (r_) PQclear(r_);
}

bool PgConn::Result::ok() const {
    // A null result, which libpq gives when it could not send or had no memory, counts as a fatal
    // error.
    ExecStatusType s = r_ ? PQresultStatus(r_) : PGRES_FATAL_ERROR;
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}
bool PgConn::Result::skipped() const { return r_ && PQresultStatus(r_) == PGRES_PIPELINE_ABORTED; }
int PgConn::Result::rows() const { return r_ ? PQntuples(r_) : 0; }
// Int, Null and Text need a result that holds this row and column, so check ok and rows first. A
// NULL field has empty text and reads as 0 here; Null tells the two apart.
int64_t PgConn::Result::Int(int row, int col) const { return std::strtoll(PQgetvalue(r_, row, col), nullptr, 10); }
bool PgConn::Result::Null(int row, int col) const { return PQgetisnull(r_, row, col) != 0; }
std::string PgConn::Result::Text(int row, int col) const { return PQgetvalue(r_, row, col); }
int64_t PgConn::Result::Affected() const { return r_ ? std::strtoll(PQcmdTuples(r_), nullptr, 10) : 0; }
std::string PgConn::Result::Error() const { return r_ ? PQresultErrorMessage(r_) : "no result"; }

PgConn::~PgConn() {
    if (conn_) PQfinish(conn_);
}

bool PgConn::Open(const std::string& address, const std::vector<Statement>& statements, std::string& why,
                  const std::vector<std::string>& settings) {
    // Copies the pointers in each Statement, not the text, so names and SQL must outlive the
    // connection.
    statements_ = statements;
    settings_ = settings;
    conn_ = PQconnectdb(address.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        why = Error();
        return false;
    }
    return Setup(why);
}

bool PgConn::Setup(std::string& why) {
    for (const std::string& s : settings_) {
        Result r(PQexec(conn_, s.c_str()));
        if (!r.ok()) {
            why = s + ": " + r.Error();
            return false;
        }
    }
    return PrepareAll(why);
}

bool PgConn::Replan(std::string& why) {
    // A name already prepared in the session cannot be prepared again, so the old statements go
    // first.
    Result r(PQexec(conn_, "DEALLOCATE ALL"));
    if (!r.ok()) {
        why = r.Error();
        return false;
    }
    return PrepareAll(why);
}

bool PgConn::PrepareAll(std::string& why) {
    for (const Statement& s : statements_) {
        Result r(PQprepare(conn_, s.name, s.sql, 0, nullptr));
        if (!r.ok()) {
            why = std::string(s.name) + ": " + r.Error();
            return false;
        }
    }
    return true;
}

PgConn::Result PgConn::RunOnce(const char* name, const std::vector<std::string>& params) {
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    return Result(PQexecPrepared(conn_, name, int(values.size()), values.data(), nullptr, nullptr, 0));
}

PgConn::Result PgConn::Run(const char* name, const std::vector<std::string>& params) {
    Result r = RunOnce(name, params);
    // A statement that failed on a live connection is an SQL error, which a reconnect would not
    // cure, so it is returned as it is.
    if (r.ok() || PQstatus(conn_) == CONNECTION_OK) return r;
    PQreset(conn_);
    std::string why;
    if (PQstatus(conn_) != CONNECTION_OK || !Setup(why)) return r;
    return RunOnce(name, params);
}

std::vector<PgConn::Result> PgConn::Pipeline(const std::vector<Call>& calls) {
    std::vector<Result> out;
    bool sent = PQenterPipelineMode(conn_) == 1;
    for (size_t i = 0; sent && i < calls.size(); ++i) {
        const Call& c = calls[i];
        std::vector<const char*> values;
        for (const std::string& p : c.params) values.push_back(p.c_str());
        const int n = int(values.size());
        sent = (c.prepared ? PQsendQueryPrepared(conn_, c.name, n, values.data(), nullptr, nullptr, 0)
                           : PQsendQueryParams(conn_, c.name, n, nullptr, values.data(), nullptr, nullptr, 0)) == 1;
    }
    sent = sent && PQpipelineSync(conn_) == 1;
    // Results arrive in the order of the calls. If the second of three fails, the first is ok, the
    // second holds the error and the third is skipped. When sending failed, each call gets an
    // empty result, so the sizes still match.
    for (size_t i = 0; i < calls.size(); ++i) {
        pg_result* r = sent ? PQgetResult(conn_) : nullptr;
        out.emplace_back(r);
        // libpq ends each command's results with a null, which must be read before the next
        // command's can be.
        if (r)
            while (pg_result* more = PQgetResult(conn_)) PQclear(more);
    }
    bool synced = false;
    // The sync mark follows the last command; pipeline mode cannot be left until it has been read.
    while (sent && !synced) {
        pg_result* r = PQgetResult(conn_);
        if (!r) break;
        synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
    }
    if (!synced || PQexitPipelineMode(conn_) != 1) Recover();
    return out;
}

void PgConn::Recover() {
    PQreset(conn_);
    std::string why;
    if (PQstatus(conn_) == CONNECTION_OK) Setup(why);
}

std::string PgConn::ArrayOf(const std::vector<std::string>& values) {
    std::string out = "{";
    for (const std::string& v : values) {
        // Even an empty value adds two quotes, so a size above 1 means that an element came
        // before. The values a"b and an empty one give {"a\"b",""}.
        if (out.size() > 1) out += ',';
        out += '"';
        for (char ch : v) {
            if (ch == '"' || ch == '\\') out += '\\';
            out += ch;
        }
        out += '"';
    }
    return out + "}";
}

PgConn::Result PgConn::Exec(const char* sql) { return Result(PQexec(conn_, sql)); }
std::string PgConn::Error() const { return conn_ ? PQerrorMessage(conn_) : "not connected"; }
