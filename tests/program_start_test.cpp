// The start both programs share: what it does in which order, the exit codes it returns, and the
// catalogue message in the interface language. The shell here records its calls; the language and
// the site store are the recorder's, and the catalogue is the one embedded in the test binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/message_texts.h"
#include "app/program_start.h"
#include "app/state/app_state.h"
#include "data/catalog_resource.h"
#include "tests/support/app_state_scope.h"
#include "tests/support/window_recorder.h"

namespace {

struct ShellRecord {
    bool anotherInstanceRuns = false;  // what the hand-over reports
    int windowExitCode = NormalEnd;    // what the window step returns
    std::string calls;                 // "step; step; ..." in the order they came
    std::vector<std::wstring> messages;
};
ShellRecord shellRecord;

bool handOver() {
    shellRecord.calls += "hand over after " + std::to_string(windowServiceRecord.languageChoices) + " language and " +
                         std::to_string(windowServiceRecord.siteLoads) + " site; ";
    return shellRecord.anotherInstanceRuns;
}

void showMessage(const wchar_t* text) {
    shellRecord.calls += "message; ";
    shellRecord.messages.emplace_back(text);
}

int runWindow() {
    const bool catalogueReady = appState.catalogIndex != nullptr && !appState.brightHips.empty();
    shellRecord.calls += catalogueReady ? "window over the catalogue; " : "window without a catalogue; ";
    return shellRecord.windowExitCode;
}

constexpr ProgramShell RecordingShell{handOver, showMessage, runWindow};

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        shellRecord = {};
        windowServiceRecord = {};
        appState.catalogIndex = nullptr;
        appState.catalogStars = nullptr;
        appState.brightHips.clear();
    }
    AppStateScope stateScope;
};

TEST_F(ProgramStart, FirstInstanceReadsSettingsThenCatalogueThenRunsTheWindow) {
    for (const int windowExit : {int{NormalEnd}, int{WindowNotCreated}}) {
        SetUp();
        shellRecord.windowExitCode = windowExit;
        EXPECT_EQ(runProgram(RecordingShell), windowExit) << "the window step's code is the program's";
        EXPECT_EQ(shellRecord.calls, "hand over after 1 language and 1 site; window over the catalogue; ");
        EXPECT_TRUE(shellRecord.messages.empty());
    }
}

TEST_F(ProgramStart, SecondStartEndsAfterTheHandOverWithNormalEnd) {
    shellRecord.anotherInstanceRuns = true;
    EXPECT_EQ(runProgram(RecordingShell), NormalEnd);
    EXPECT_EQ(shellRecord.calls, "hand over after 1 language and 1 site; ");
    EXPECT_EQ(appState.catalogIndex, nullptr) << "the second start leaves the catalogue alone";
}

TEST_F(ProgramStart, UnreadableCatalogueShowsTheMessageInTheChosenLanguageAndEndsWithOne) {
    // The embedded catalogue one byte short: validation refuses it.
    const ResourceBytes embedded = findCatalogResource();
    ASSERT_NE(embedded.data, nullptr);
    const ResourceBytes damaged{embedded.data, embedded.size - 1};
    for (const bool spanish : {false, true}) {
        SetUp();
        windowServiceRecord.chooseSpanish = spanish;
        appState.spanish = spanish;
        EXPECT_EQ(attachCatalogOrTell(damaged, showMessage), CatalogUnreadable);
        ASSERT_EQ(shellRecord.messages.size(), 1u) << spanish;
        EXPECT_EQ(shellRecord.messages[0], catalogUnreadableMessage(spanish));
        EXPECT_EQ(appState.catalogIndex, nullptr) << "nothing of a refused catalogue is attached";
        EXPECT_TRUE(appState.brightHips.empty());
    }
    // A missing resource is refused the same way.
    SetUp();
    EXPECT_EQ(attachCatalogOrTell({}, showMessage), CatalogUnreadable);
    EXPECT_EQ(shellRecord.calls, "message; ");
}

TEST_F(ProgramStart, ReadableCatalogueIsAttachedWithoutAMessage) {
    EXPECT_EQ(attachCatalogOrTell(findCatalogResource(), showMessage), NormalEnd);
    EXPECT_NE(appState.catalogIndex, nullptr);
    EXPECT_FALSE(appState.brightHips.empty());
    EXPECT_TRUE(shellRecord.messages.empty());
}

}  // namespace
