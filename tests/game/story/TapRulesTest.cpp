/*
 * Tables for the rules that decide what a tap on a region does, run without a scene or an engine.
 * They follow an action through its life: admit decides whether a tap fires and which action,
 * start how that action meets what a skeleton already plays, started enters it in the lists, and
 * end and leaveCurrent take it out again. The state they share is an ActionLists value with the
 * running, current, ran and key actions. The position in a region's sequence is handed in and
 * returned separately.
 */
#include "story/TapRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Verdict = TapRules::Verdict;
using Names = std::vector<std::string>;

// A region whose sequence is ["a", "b"], changed by each row.
TouchRule region(const std::function<void(TouchRule&)>& change = {}) {
    TouchRule rule;
    rule.touches = {"a", "b"};
    // The row without a change passes an empty function, and calling that would throw.
    if (change) change(rule);
    return rule;
}

// The order is running, current, ran, key, and the rows below depend on it: lists({"x"}, {}, {},
// {}) has x running but not current.
ActionLists lists(Names running, Names current, Names ran, Names key) {
    return {std::move(running), std::move(current), std::move(ran), std::move(key)};
}

// The region, position and lists go in; the verdict, the new position and the action come out. A
// refusal is expected to name no action.
struct AdmitRow {
    const char* rule;  // the rule and the outcome the row shows, as an author reads it
    TouchRule region;
    int position;
    ActionLists lists;
    Verdict verdict;
    int positionAfter;
    const char* action;
};

TEST(TapRuleTable, EachRuleAdmitsOrRefuses) {
    const ActionLists quiet;
    // The number before a colon is the rule's place in the order of checks. The position counts
    // from 0, so with two actions 0 and 1 point at one, 2 is just past the end and 3 lies beyond
    // it.
    const AdmitRow rows[] = {
        {"a quiet region fires its next action and moves on", region(), 0, quiet, Verdict::Fires, 1, "a"},
        {"the second tap fires the second action", region(), 1, quiet, Verdict::Fires, 2, "b"},
        {"1: a position beyond the sequence refuses", region(), 3, quiet, Verdict::Spent, 3, ""},
        {"1: runOnly refuses while any action runs", region([](TouchRule& r) { r.runOnly = true; }), 0,
         lists({"x"}, {"x"}, {"x"}, {}), Verdict::RunOnly, 0, ""},
        {"1: runOnly fires on a quiet page", region([](TouchRule& r) { r.runOnly = true; }), 0, quiet,
         Verdict::Fires, 1, "a"},
        {"2: loop starts the sequence again after its end", region([](TouchRule& r) { r.loop = true; }), 2, quiet,
         Verdict::Fires, 1, "a"},
        {"2: loop rewinds even when a later rule refuses",
         region([](TouchRule& r) {
             // Position 2 is rewound to 0 by loop, and then singleplay refuses because x is
             // current. The position stays rewound, so the result is 0 and not 2.
             r.loop = true;
             r.singleplay = true;
         }),
         2, lists({}, {"x"}, {"x"}, {}), Verdict::SinglePlay, 0, ""},
        {"3: without loop a region is spent after its last action", region(), 2, quiet, Verdict::Spent, 2, ""},
        {"4: runAfterAction waits for one of its actions to be a key action",
         region([](TouchRule& r) {
             // The rule counts as present once its text is set: the row further down with a text
             // and an empty list waits for good. The names to wait for come from the list, so the
             // rows set both.
             r.runAfterActionText = "{...}";
             r.runAfterAction = {"start"};
         }),
         0, quiet, Verdict::WaitsForKeyAction, 0, ""},
        {"4: runAfterAction fires once it is a key action",
         region([](TouchRule& r) {
             r.runAfterActionText = "{...}";
             r.runAfterAction = {"start"};
         }),
         0, lists({}, {}, {}, {"start"}), Verdict::Fires, 1, "a"},
        {"4: runAfterAction with an empty list never fires",
         region([](TouchRule& r) { r.runAfterActionText = "{\"runAfterAction\": []}"; }), 0,
         lists({}, {}, {}, {"start"}), Verdict::WaitsForKeyAction, 0, ""},
        {"5: enableIFActionIsRuning refuses while that action is not current",
         region([](TouchRule& r) { r.enableIFActionIsRuning = "x"; }), 0, lists({"x"}, {}, {"x"}, {}),
         Verdict::NeedsCurrentAction, 0, ""},
        {"5: enableIFActionIsRuning fires while it is current",
         region([](TouchRule& r) { r.enableIFActionIsRuning = "x"; }), 0, lists({}, {"x"}, {"x"}, {}),
         Verdict::Fires, 1, "a"},
        {"6: disableAfterAction refuses once one of its actions is a key action",
         region([](TouchRule& r) {
             r.disableAfterActionText = "{...}";
             r.disableAfterAction = {"k"};
         }),
         0, lists({}, {}, {}, {"k"}), Verdict::DisabledByKeyAction, 0, ""},
        {"6: disableAfterAction fires before that",
         region([](TouchRule& r) {
             r.disableAfterActionText = "{...}";
             r.disableAfterAction = {"k"};
         }),
         0, quiet, Verdict::Fires, 1, "a"},
        {"7: singleplay refuses while any action is current", region([](TouchRule& r) { r.singleplay = true; }), 0,
         lists({}, {"x"}, {"x"}, {}), Verdict::SinglePlay, 0, ""},
        {"7: singleplay does not mind a key action", region([](TouchRule& r) { r.singleplay = true; }), 0,
         lists({}, {}, {"x"}, {"x"}), Verdict::Fires, 1, "a"},
        {"8: disableIFActionIsRuning refuses while one of its actions is current",
         region([](TouchRule& r) { r.disableIFActionIsRuning = {"y", "x"}; }), 0, lists({}, {"x"}, {"x"}, {}),
         Verdict::DisabledByCurrentAction, 0, ""},
        {"8: disableIFActionIsRuning fires while none is",
         region([](TouchRule& r) { r.disableIFActionIsRuning = {"y"}; }), 0, lists({}, {"x"}, {"x"}, {}),
         Verdict::Fires, 1, "a"},
        {"9: without reset, an action still running is not started again", region(), 0,
         lists({"a"}, {"a"}, {"a"}, {}), Verdict::AlreadyRunning, 0, ""},
        {"9: with reset it starts again", region([](TouchRule& r) { r.reset = true; }), 0,
         lists({"a"}, {"a"}, {"a"}, {}), Verdict::Fires, 1, "a"},
        {"10: disableAtRunAction refuses for good once that action has run",
         region([](TouchRule& r) { r.disableAtRunAction = "x"; }), 0, lists({}, {}, {"x"}, {}),
         Verdict::DisabledAfterRun, 0, ""},
        {"10: disableAtRunAction fires before it ran", region([](TouchRule& r) { r.disableAtRunAction = "x"; }), 0,
         quiet, Verdict::Fires, 1, "a"},
        {"order: runOnly is tried before loop rewinds",
         region([](TouchRule& r) {
             // Both rules apply at position 2 while x runs. As runOnly is tried first, the
             // position is still 2 afterwards; had loop come first, it would be 0.
             r.runOnly = true;
             r.loop = true;
         }),
         2, lists({"x"}, {}, {}, {}), Verdict::RunOnly, 2, ""},
        {"order: a waiting runAfterAction is reported before singleplay",
         region([](TouchRule& r) {
             // Both rules would refuse here: "start" is not a key action and x is current. The
             // verdict shows which one was asked first.
             r.runAfterActionText = "{...}";
             r.runAfterAction = {"start"};
             r.singleplay = true;
         }),
         0, lists({}, {"x"}, {}, {}), Verdict::WaitsForKeyAction, 0, ""},
    };
    for (const AdmitRow& row : rows) {
        SCOPED_TRACE(row.rule);
        // The rows are const, so the new position comes back in the result, and whoever calls
        // admit has to store it for the next tap.
        const TapRules::Admission admission = TapRules::admit(row.region, row.position, row.lists);
        EXPECT_EQ(admission.verdict, row.verdict);
        EXPECT_EQ(admission.position, row.positionAfter);
        EXPECT_EQ(admission.action, row.action);
    }
}

TEST(TapRuleTable, StartReplacesQueuesOrSkipsPerSkeleton) {
    structAnimation set;
    set.name = "wave";
    set.set = true;
    structAnimation queued = set;
    // The same action but for this flag, so a different outcome in the table comes from it alone.
    queued.set = false;
    const ActionLists running = lists({"wave"}, {"wave"}, {"wave"}, {});
    struct Row {
        const char* rule;
        // The action and the lists are held by reference, so they are declared before the table
        // and outlive it.
        const structAnimation& action;
        bool reset;
        const char* playing;
        const ActionLists& lists;
        TapRules::OnSkeleton outcome;
    };
    const ActionLists quiet;
    // Skipping takes three things together: no reset, track 1 playing the same animation, and the
    // action still among the running ones. The last two rows each change one of them and get a
    // replacement, and with set false the action is queued even though the other three hold.
    const Row rows[] = {
        {"set false: queued after the track's animation", queued, false, "wave", running, TapRules::OnSkeleton::Queue},
        {"set true: replaces the track's animation", set, false, "default", quiet, TapRules::OnSkeleton::Replace},
        {"set true: skipped where track 1 plays it while it runs", set, false, "wave", running,
         TapRules::OnSkeleton::Skip},
        {"set true with reset: replaced even then", set, true, "wave", running, TapRules::OnSkeleton::Replace},
        {"set true: track 1 playing it after it ended is replaced", set, false, "wave", quiet,
         TapRules::OnSkeleton::Replace},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(TapRules::start(row.action, row.reset, row.playing, row.lists), row.outcome);
    }
}

TEST(TapRuleTable, AStartedActionJoinsRunningRanAndCurrent) {
    // Starts from filled lists to show that the new action is added at the end, that older entries
    // stay, and that starting alone does not make a key action.
    ActionLists state = lists({"x"}, {"x"}, {"x"}, {"k"});
    TapRules::started(state, "a");
    EXPECT_EQ(state.runningActions, (Names{"x", "a"}));
    EXPECT_EQ(state.currentActions, (Names{"x", "a"}));
    EXPECT_EQ(state.ranActions, (Names{"x", "a"}));
    EXPECT_EQ(state.keyActions, (Names{"k"}));
}

TEST(TapRuleTable, TheEndStepsRunInOrder) {
    struct Row {
        const char* rule;
        std::function<void(TouchRule&)> change;
        ActionLists before;
        ActionLists after;  // before leaving current
        // The action that end names to be run next, or an empty string if there is none.
        const char* chained;
    };
    // The lists may hold a name more than once. An ordinary end takes one "a" out of {a, a}, and
    // removeRelativeAction takes the second as well. Withdrawing key actions removes every
    // occurrence, so {k, m, k, start} without k and start leaves {m}.
    const Row rows[] = {
        {"an end leaves running once; it is still current until the last step", {},
         lists({"a", "a"}, {"a"}, {"a"}, {}), lists({"a"}, {"a"}, {"a"}, {}), ""},
        {"setAsRelativeAction: the ended action becomes a key action",
         [](TouchRule& r) { r.setAsRelativeAction = true; }, lists({"a"}, {"a"}, {"a"}, {}),
         lists({}, {"a"}, {"a"}, {"a"}), ""},
        {"removeRelativeAction: leaves running a second time",
         [](TouchRule& r) { r.removeRelativeAction = true; }, lists({"a", "a"}, {"a"}, {"a"}, {}),
         lists({}, {"a"}, {"a"}, {}), ""},
        {"removeTheAction: every listed key action is withdrawn",
         [](TouchRule& r) { r.removeTheAction = {"k", "start"}; }, lists({"a"}, {"a"}, {"a"}, {"k", "m", "k", "start"}),
         lists({}, {"a"}, {"a"}, {"m"}), ""},
        {"runAnimationAtEnd: names the chained action",
         [](TouchRule& r) { r.runAnimationAtEnd = "c"; }, lists({"a"}, {"a"}, {"a"}, {}),
         lists({}, {"a"}, {"a"}, {}), "c"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        const TouchRule rule = region(row.change);
        // end changes the lists in place, so each row works on a copy.
        ActionLists state = row.before;
        EXPECT_EQ(TapRules::end(state, &rule, "a"), row.chained);
        EXPECT_EQ(state.runningActions, row.after.runningActions);
        EXPECT_EQ(state.currentActions, row.after.currentActions);
        EXPECT_EQ(state.ranActions, row.after.ranActions);
        EXPECT_EQ(state.keyActions, row.after.keyActions);
        // Leaving the current list is a separate last step: until here the ended action still
        // counts as current, as the comparison above shows, and the rules that look at current
        // actions still see it.
        TapRules::leaveCurrent(state, "a");
        EXPECT_TRUE(state.currentActions.empty());
    }
}

// An action may end with no region behind it, passed as null. Then no end step applies: nothing is
// chained, and a key action of the same name stays.
TEST(TapRuleTable, AnEndWithoutARegionOnlyLeavesRunning) {
    ActionLists state = lists({"a"}, {"a"}, {"a"}, {"a"});
    EXPECT_EQ(TapRules::end(state, nullptr, "a"), "");
    EXPECT_TRUE(state.runningActions.empty());
    EXPECT_EQ(state.keyActions, (Names{"a"}));
}

} // namespace
