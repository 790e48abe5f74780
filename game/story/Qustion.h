#pragma once

#include <string>

// The question at the end of a page, handed by value from the story player to the
// stage map and the quiz dialog. The question text is also the name of the key that
// records that it was asked.
struct Qustion {
    std::string text;  // always empty; kept as the record has it
    std::string answer;
    std::string choice1;
    std::string choice2;
    std::string choice3;
    // 2 or 3 text choices, 33 picture choices; 0 when the page has no question.
    int choices = 0;
    std::string qustion;
};
