#pragma once

#include "document/UserInteraction.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tasquelo::test {

// Boxes and dialogs answered from a script. Every box and dialog shown is
// logged in order, so a test can compare what the user saw:
//   "? text"   a question        "! text"  an information box
//   "open"     the open dialog   "save folder|name"  the save dialog
class ScriptedUser : public UserInteraction {
public:
    std::deque<Answer> answers;                       // for the questions, in order
    std::deque<std::optional<std::string>> choices;   // for the file dialogs, in order
    std::vector<std::string> shown;

    void Inform(std::string_view text) override { shown.push_back("! " + std::string(text)); }

    Answer Ask(std::string_view text, std::string_view caption, QuestionButtons buttons) override
    {
        shown.push_back("? " + std::string(text));
        EXPECT_EQ(caption, "確認") << text;
        const auto expected = QuestionButtonsFor().find(std::string(text));
        if (expected == QuestionButtonsFor().end())
            ADD_FAILURE() << "unknown question: " << text;
        else
            EXPECT_EQ(static_cast<int>(buttons), static_cast<int>(expected->second)) << text;
        if (answers.empty()) {
            ADD_FAILURE() << "no answer scripted for: " << text;
            return Answer::Cancel;
        }
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<std::string> ChooseFileToOpen() override
    {
        shown.push_back("open");
        return NextChoice();
    }

    std::optional<std::string> ChooseFileToSave(std::string_view folder, std::string_view fileName) override
    {
        shown.push_back("save " + std::string(folder) + "|" + std::string(fileName));
        return NextChoice();
    }

    // Everything scripted was used: no question or dialog was skipped.
    void ExpectScriptUsed() const
    {
        EXPECT_TRUE(answers.empty()) << answers.size() << " answers left";
        EXPECT_TRUE(choices.empty()) << choices.size() << " dialog choices left";
    }

private:
    std::optional<std::string> NextChoice()
    {
        if (choices.empty()) {
            ADD_FAILURE() << "no dialog choice scripted";
            return std::nullopt;
        }
        std::optional<std::string> choice = choices.front();
        choices.pop_front();
        return choice;
    }

    static const std::map<std::string, QuestionButtons>& QuestionButtonsFor()
    {
        static const std::map<std::string, QuestionButtons> buttons = {
            {"内容をファイルに保存しますか？", QuestionButtons::YesNoCancel},
            {"変更内容が失われます", QuestionButtons::OkCancel},
            {"上書き保存しますか？", QuestionButtons::YesNo},
            {"UTF-8ファイルではありません。それでも読み込みますか？", QuestionButtons::YesNo},
        };
        return buttons;
    }
};

} // namespace tasquelo::test
