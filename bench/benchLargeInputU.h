#pragma once

// The 150,000-record input of bench/make_large.py (bench/run.sh makes it; GLOSSMERE_BENCH_LARGE names another
// file), loaded once per benchmark process.
#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"

#include <QFileInfo>
#include <QString>
#include <memory>
#include <random>
#include <vector>

inline QString LargeInput() {
    const QString path = qEnvironmentVariable("GLOSSMERE_BENCH_LARGE");
    return path.isEmpty() ? QStringLiteral(GLOSSMERE_BENCH_DATA "/large/large.sfm") : path;
}

/// The large input, loaded on first use; null when it has not been made.
inline TWdDictionary* Large() {
    static std::unique_ptr<TWdDictionary> dict = []() -> std::unique_ptr<TWdDictionary> {
        if (!QFileInfo::exists(LargeInput()))
            return nullptr;
        auto loaded = std::make_unique<TWdDictionary>();
        loaded->SetDatabaseFileName(LargeInput());
        TWdProgress progress;
        loaded->ReadFromFile(progress);
        return loaded;
    }();
    return dict.get();
}

/// Declares `dict`, the large input, or ends the benchmark as skipped when it has not been made.
#define REQUIRE_LARGE(state)                                                                                 \
    TWdDictionary* dict = Large();                                                                           \
    if (!dict) {                                                                                             \
        state.SkipWithError("no large input: run bench/run.sh first");                                       \
        return;                                                                                              \
    }

/// Headwords of displayed records, picked at random (the same ones each run), to be typed into a lookup box.
inline std::vector<QString> TypedHeadwords(const TWdEntryRecords& records, int count) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(0, records.Count() - 1);
    std::vector<QString> words;
    while (static_cast<int>(words.size()) < count) {
        const TWdEntryRecord* record = records[pick(random)];
        if (record->IsDisplayed() && record->Entry() && !record->Entry()->Name().isEmpty())
            words.push_back(record->Entry()->Name());
    }
    return words;
}
