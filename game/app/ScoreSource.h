#pragma once

// Why points are awarded; each reason adds a fixed number of points (Config::setScore).
// The numbers are fixed. Any other number cast to this type earns nothing.
enum class ScoreSource {
    QuizDefault = 0,
    SilverGem = 1,
    BronzeGem = 2,
    ReturnToMap = 3,
    PageQuiz = 4,
    EndOfStoryQuiz = 5,
    Reserved6 = 6,
    Reserved7 = 7,
    Reserved8 = 8,
    Reserved9 = 9,
};
