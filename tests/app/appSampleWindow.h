#pragma once

#include "app/frmMainU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictPageNavigatorU.h"
#include "testCopies.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

/// The window on a copy of the sample, shown offscreen, with its messages kept and its questions
/// answered with `FAnswer`.
class TSampleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        FWindow = std::make_unique<TfrmMain>();
        FWindow->SetMessageSink([this](TAppMessageKind, const QString& text) { FMessages << text; });
        FWindow->SetQuestionSink([this](const QString& text, QMessageBox::StandardButtons) {
            FQuestions << text;
            return FAnswer;
        });
        FWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
        FCopy = CopySampleLexicon();
        ASSERT_TRUE(FCopy->IsComplete());
        ASSERT_TRUE(FWindow->OpenLexicon(DatabasePath()));
    }

    QString DatabasePath() const { return FCopy->Path(QStringLiteral("sample.db")); }
    TWdEntryRecord* Record(int position) { return FWindow->Dictionary().Records()[position]; }
    /// Shows a record as following a link does. (ShowItem would read the modifier keys, which the keys
    /// sent by earlier tests leave pressed.)
    void ShowRecord(int position) {
        FWindow->Navigator().ShowEntry(Record(position), Record(position)->Entry(), true);
        FWindow->ShowPage();
    }

    std::unique_ptr<TLexiconCopy> FCopy;
    std::unique_ptr<TfrmMain> FWindow;
    QStringList FMessages;
    QStringList FQuestions;
    QMessageBox::StandardButton FAnswer = QMessageBox::Yes;
};
