#pragma once
// Builds a usage database holding years of history, for the benchmarks.

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace telmora::bench {

struct HistorySpec {
    int years = 20;
    int lastYear = 2026;
    long pcRows = 1'000'000;
    long etimeRows = 500'000;
    long urlRows = 5'000;
    bool traffic = false;  // a traffic row for every ETIME row
};

// Creates the database at path (removing any old file) with rows spread evenly over the years:
// sessions of the same table never overlap, each lasts less than its share of the day.
void createHistoryDatabase(const QString& path, const HistorySpec& shape);

// The database a benchmark runs on: the file TELMORA_BENCH_DB names, kept and reused as it is
// when it exists, otherwise one in a temporary folder that lives as long as folder; either is
// generated with shape when missing.
QString benchDatabase(const HistorySpec& shape, std::unique_ptr<QTemporaryDir>& folder);

}  // namespace telmora::bench
