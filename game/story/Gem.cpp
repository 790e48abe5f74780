#include "story/Gem.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/Sound.h"
#include "rewards/QuestionLayer.h"
#include "story/ResultLayer.h"
#include "story/TapOrPan.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

bool isQuizKind(int choices) {
    return choices == 2 || choices == 3 || choices == 33;
}

} // namespace

Gem* Gem::initGem(GameSession& session, const std::string& type) {
    const std::string picture = Config::uiImage(type + ".png");
    auto* gem = new Gem(session);
    if (!gem->init(picture, picture, "")) {
        gem->release();
        return nullptr;
    }
    gem->type = type;
    return engine::autoreleased(gem);
}

const std::string& Gem::persistedKey() const {
    return type == "question" ? question.qustion : question.answer;
}

void Gem::onTouched(engine::ui::Widget::TouchEventType event) {
    if (!isVisible() || event != TouchEventType::ENDED) return;
    // A finger that pans the page across a gem does not take it.
    if (!TapOrPan::isTapOnPage(getTouchBeganPosition(), getTouchEndPosition())) return;
    session_.sound().playStageSoundEffect("Gem");
    // The points, the gem's count and its mark reach the disk together: a kill between
    // them would leave the gem on the page, to be paid again on the next visit.
    engine::KeyValueStore::Transaction award(&session_.store());
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (type == "simin" || type == "blorin") {
        const bool silver = type == "simin";
        ResultLayer* result =
            ResultLayer::initResult(session_, question.qustion, question.answer, silver ? 3 : 2, silver ? question.choice1 : "");
        session_.config().setScore(silver ? ScoreSource::SilverGem : ScoreSource::BronzeGem);
        DialogLayer::openStoryDialog(result, scene);
    } else if (type == "question") {
        // Other kinds have no quiz; the gem is still taken.
        QuestionLayer* quiz = isQuizKind(question.choices) ? QuestionLayer::create(session_) : nullptr;
        if (quiz) {
            quiz->scoreSource = ScoreSource::PageQuiz;
            quiz->loadQuestion(question);
            DialogLayer::openStoryDialog(quiz, scene);
        }
    } else {
        // An unknown kind of gem only sparkles and stays.
        return;
    }
    session_.store().setBoolForKey(persistedKey(), true);
    setVisible(false);
}
