/*
 * Exercises a text holder that calls its handler from inside setText, before setText returns, and
 * only when the new text differs from the stored one. Because the call is synchronous, a handler
 * can write other cells, write its own cell again, swap itself out or destroy the cell, and the
 * tests pin down the resulting order. Handlers capture the test's locals by reference, so the logs
 * they fill show that order directly.
 */
#include "platform/core/StateCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using tavimo::StateCell;

TEST(StateCell, RunsTheHandlerOnlyWhenTheTextChanges)
{
    // The run count is cumulative. Writing "" twice leaves it at 2, while "None" and later "none"
    // each add one, so the comparison respects case and treats empty as ordinary text.
    struct Write {
        const char* text;
        int handlerRunsAfter;
    };
    const Write writes[] = {
        {"0", 0}, {"1", 1}, {"1", 1}, {"", 2}, {"", 2}, {"None", 3}, {"0", 4}, {"none", 5},
    };
    std::vector<QString> seen;
    StateCell cell(QStringLiteral("0"));
    cell.setHandler([&] { seen.push_back(cell.text()); });
    for (const Write& write : writes) {
        cell.setText(QString::fromUtf8(write.text));
        EXPECT_EQ(cell.text(), QString::fromUtf8(write.text));
        ASSERT_EQ(static_cast<int>(seen.size()), write.handlerRunsAfter) << "after writing " << write.text;
        // The handler ran inside the write and saw the new text.
        if (!seen.empty()) {
            EXPECT_EQ(seen.back(), cell.text());
        }
    }
}

TEST(StateCell, AResetValueAroundAWriteRunsTheHandlerEveryTime)
{
    int runs = 0;
    StateCell cell(QStringLiteral("Pic"), [&] { ++runs; });
    // Each round makes two real changes, Pic to None and back, so three rounds give 6 runs
    // although the text ends where it began.
    for (int i = 0; i < 3; ++i) {
        cell.setText(QStringLiteral("None"));
        cell.setText(QStringLiteral("Pic"));
    }
    EXPECT_EQ(runs, 6);
}

TEST(StateCell, HandlersMayWriteOtherCellsWhichRunTheirHandlersAtOnce)
{
    std::vector<QString> log;
    StateCell kind;
    StateCell index;
    StateCell panel;
    // "kind done" is logged last because the index and panel handlers finish inside this handler's
    // setText call.
    kind.setHandler([&] {
        log.push_back("kind " + kind.text());
        index.setText(QStringLiteral("1"));
        log.push_back("kind done, panel " + panel.text());
    });
    index.setHandler([&] {
        log.push_back("index " + index.text() + " of " + kind.text());
        panel.setText(kind.text());
    });
    panel.setHandler([&] { log.push_back("panel " + panel.text()); });

    kind.setText(QStringLiteral("Shape"));

    const std::vector<QString> expected = {
        "kind Shape",
        "index 1 of Shape",
        "panel Shape",
        "kind done, panel Shape",
    };
    EXPECT_EQ(log, expected);
}

TEST(StateCell, AHandlerThatWritesItsOwnCellRunsNestedUntilTheTextSettles)
{
    std::vector<QString> seen;
    std::vector<QString> afterNestedWrite;
    StateCell cell(QStringLiteral("0"));
    cell.setHandler([&] {
        seen.push_back(cell.text());
        // This condition ends the recursion: "9" leads to a nested write of "5", whose own run
        // finds 5 > 5 false and writes nothing.
        if (cell.text().toInt() > 5) {
            cell.setText(QStringLiteral("5"));
            afterNestedWrite.push_back(cell.text());
        }
    });

    cell.setText(QStringLiteral("9"));

    EXPECT_EQ(seen, (std::vector<QString>{"9", "5"}));
    EXPECT_EQ(afterNestedWrite, (std::vector<QString>{"5"}));
    EXPECT_EQ(cell.text(), "5");
}

TEST(StateCell, AHandlerMayReplaceTheHandlerOrDestroyTheCell)
{
    int replacementRuns = 0;
    StateCell cell;
    const auto replacement = [&] { ++replacementRuns; };
    int captured = 7; // kept in the first handler, read after it replaced itself
    int seenCapture = 0;
    // The captures live in the closure being replaced, so reading captured afterwards requires the
    // cell to keep the running handler alive until it returns.
    cell.setHandler([&cell, replacement, captured, &seenCapture] {
        cell.setHandler(replacement);
        seenCapture = captured;
    });
    cell.setText(QStringLiteral("a"));
    EXPECT_EQ(seenCapture, captured);
    EXPECT_EQ(replacementRuns, 0);
    cell.setText(QStringLiteral("b"));
    EXPECT_EQ(replacementRuns, 1);

    auto owned = std::make_unique<StateCell>();
    // The cell is destroyed while its own setText is still on the call stack, so setText must not
    // use the cell's members once the handler returns.
    owned->setHandler([&owned] { owned.reset(); });
    owned->setText(QStringLiteral("closing"));
    EXPECT_EQ(owned, nullptr);
}
