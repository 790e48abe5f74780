#pragma once

#include "story/PageDefinition.h"

#include <string>
#include <vector>

// The four lists of action names a page keeps (a name may occur more than once):
//   runningActions  an action is running   from its start to the first step of its end
//   currentActions  an action is current   from its start to the last step of its end
//   ranActions      an action has run      from its start for the rest of the page
//   keyActions      a key action           added when an action of a region with
//                   "setAsRelativeAction" ends, and "start" when the start animations
//                   end; withdrawn by a region's "removeTheAction"
struct ActionLists {
    std::vector<std::string> runningActions;
    std::vector<std::string> currentActions;
    std::vector<std::string> ranActions;
    std::vector<std::string> keyActions;
};

// The rules by which a tap on a touch region starts an action, as functions of the
// region's rule, its sequence position and the action lists. The page layer carries
// out what they decide (AnimationLayer).
//
// admit: a tap on region R with sequence "touches" of length n, position i. The rows
// are tried in order; the first that refuses decides.
//   1  i > n                                            refuse (Spent)
//   1  "runOnly" and an action is running               refuse (RunOnly)
//   2  i >= n and "loop"                                i becomes 0 (kept even if refused below)
//   3  i >= n                                           refuse (Spent); else a = touches[i]
//   4  "runAfterAction" set, none of its names a key    refuse (WaitsForKeyAction)
//   5  "enableIFActionIsRuning" set and not current     refuse (NeedsCurrentAction)
//   6  "disableAfterAction" set, one of its names a key refuse (DisabledByKeyAction)
//   7  "singleplay" and an action is current            refuse (SinglePlay)
//   8  one of "disableIFActionIsRuning" is current      refuse (DisabledByCurrentAction)
//   9  not "reset" and a is running                     refuse (AlreadyRunning)
//   10 "disableAtRunAction" set and that action has run refuse (DisabledAfterRun)
//   otherwise                                           fire a; i becomes i + 1
// The first region under the finger (in map order) that fires ends the scan.
//
// start: an action with "set" false is queued on every skeleton that has it and does
// not start; with "set" true it replaces the track's animation, except on a skeleton
// whose track 1 already plays it while it is running and the region has no "reset".
// When it replaced at least one, it starts: its name joins running, ran and current.
//
// end, in order: leaves running; with "setAsRelativeAction" becomes a key action;
// with "removeRelativeAction" leaves running once more; the names of
// "removeTheAction" stop being key actions; "runAnimationAtEnd" is run (a chain);
// then, last, it leaves current, so a chained action is current before it leaves.
class TapRules {
public:
    enum class Verdict {
        Fires,
        Spent,
        RunOnly,
        WaitsForKeyAction,
        NeedsCurrentAction,
        DisabledByKeyAction,
        SinglePlay,
        DisabledByCurrentAction,
        AlreadyRunning,
        DisabledAfterRun,
    };

    struct Admission {
        Verdict verdict = Verdict::Spent;
        // The region's sequence position after the tap, whatever the verdict.
        int position = 0;
        // The action that fires; empty unless the verdict is Fires.
        std::string action;
        bool fires() const { return verdict == Verdict::Fires; }
    };

    enum class OnSkeleton { Queue, Skip, Replace };

    static Admission admit(const TouchRule& rule, int position, const ActionLists& lists);

    // What `action` does on a skeleton that has its animation, given what plays on
    // that skeleton's track 1.
    static OnSkeleton start(const structAnimation& action, bool reset, const std::string& playingOnTrack1,
                            const ActionLists& lists);
    static void started(ActionLists& lists, const std::string& name);

    // The end steps up to the chain; returns the action to chain ("" for none). The
    // caller runs it, then calls leaveCurrent. `rule` is null for an action no region
    // started.
    static std::string end(ActionLists& lists, const TouchRule* rule, const std::string& name);
    static void leaveCurrent(ActionLists& lists, const std::string& name);

    static bool contains(const std::vector<std::string>& list, const std::string& name);
    // An empty `names` never matches.
    static bool containsAny(const std::vector<std::string>& list, const std::vector<std::string>& names);
    static void eraseFirst(std::vector<std::string>& list, const std::string& name);
    static void eraseAll(std::vector<std::string>& list, const std::vector<std::string>& names);
};
