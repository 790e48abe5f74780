/*
 * Decides whether a tap starts an action and keeps the lists of names those decisions read. The
 * caller passes a region's position to admit, stores the position it gets back, asks start about
 * each skeleton, and calls started once an animation was replaced. When the action ends, end and
 * then leaveCurrent take its name out again. Nothing is kept here between calls: the state is the
 * caller's position and ActionLists.
 */
#include "story/TapRules.h"

#include <algorithm>

TapRules::Admission TapRules::admit(const TouchRule& rule, int position, const ActionLists& lists) {
    const int n = static_cast<int>(rule.touches.size());
    Admission admission;
    admission.position = position;
    // Returns a copy of admission as it stands, so a position already wrapped to 0 reaches the
    // caller even with a refusal.
    const auto refuse = [&](Verdict verdict) {
        admission.verdict = verdict;
        return admission;
    };
    if (position > n) return refuse(Verdict::Spent);
    if (rule.runOnly && !lists.runningActions.empty()) return refuse(Verdict::RunOnly);
    // With three touches, position 3 wraps to 0 when looping. An empty sequence gives 0 as well,
    // and the next check still refuses it, so the index below stays under n.
    if (position >= n && rule.loop) admission.position = 0;
    if (admission.position >= n) return refuse(Verdict::Spent);
    const std::string& action = rule.touches[static_cast<std::size_t>(admission.position)];
    if (!rule.runAfterActionText.empty() && !containsAny(lists.keyActions, rule.runAfterAction)) {
        return refuse(Verdict::WaitsForKeyAction);
    }
    if (!rule.enableIFActionIsRuning.empty() && !contains(lists.currentActions, rule.enableIFActionIsRuning)) {
        return refuse(Verdict::NeedsCurrentAction);
    }
    if (!rule.disableAfterActionText.empty() && containsAny(lists.keyActions, rule.disableAfterAction)) {
        return refuse(Verdict::DisabledByKeyAction);
    }
    if (rule.singleplay && !lists.currentActions.empty()) return refuse(Verdict::SinglePlay);
    if (containsAny(lists.currentActions, rule.disableIFActionIsRuning)) return refuse(Verdict::DisabledByCurrentAction);
    if (!rule.reset && contains(lists.runningActions, action)) return refuse(Verdict::AlreadyRunning);
    if (!rule.disableAtRunAction.empty() && contains(lists.ranActions, rule.disableAtRunAction)) {
        return refuse(Verdict::DisabledAfterRun);
    }
    admission.verdict = Verdict::Fires;
    admission.action = action;
    // The last of three touches fires at position 2 and leaves 3, which the next tap wraps or
    // finds spent.
    ++admission.position;
    return admission;
}

TapRules::OnSkeleton TapRules::start(const structAnimation& action, bool reset, const std::string& playingOnTrack1,
                                     const ActionLists& lists) {
    if (!action.set) return OnSkeleton::Queue;
    if (playingOnTrack1 == action.name && contains(lists.runningActions, action.name) && !reset) {
        return OnSkeleton::Skip;
    }
    return OnSkeleton::Replace;
}

void TapRules::started(ActionLists& lists, const std::string& name) {
    lists.runningActions.push_back(name);
    lists.ranActions.push_back(name);
    lists.currentActions.push_back(name);
}

// An action started twice is still running after its first end, unless removeRelativeAction erases
// the second entry too. The name joins the key actions before removeTheAction is applied, so a
// region that lists its own action there withdraws it at once.
std::string TapRules::end(ActionLists& lists, const TouchRule* rule, const std::string& name) {
    eraseFirst(lists.runningActions, name);
    if (!rule) return {};
    if (rule->setAsRelativeAction) lists.keyActions.push_back(name);
    if (rule->removeRelativeAction) eraseFirst(lists.runningActions, name);
    if (!rule->removeTheAction.empty()) eraseAll(lists.keyActions, rule->removeTheAction);
    return rule->runAnimationAtEnd;
}

void TapRules::leaveCurrent(ActionLists& lists, const std::string& name) {
    eraseFirst(lists.currentActions, name);
}

bool TapRules::contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool TapRules::containsAny(const std::vector<std::string>& list, const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return contains(list, name); });
}

void TapRules::eraseFirst(std::vector<std::string>& list, const std::string& name) {
    const auto found = std::find(list.begin(), list.end(), name);
    if (found != list.end()) list.erase(found);
}

void TapRules::eraseAll(std::vector<std::string>& list, const std::vector<std::string>& names) {
    std::erase_if(list, [&](const std::string& entry) { return contains(names, entry); });
}
