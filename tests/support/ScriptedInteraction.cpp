/*
 * Plays the user's part in tests by answering from queues the test fills. Each call builds an
 * entry, takes its reply through TakeReply, hands the entry to Record and returns the reply;
 * Inform needs no reply and goes straight to Record. The reply is taken first because TakeReply
 * may still mark the entry, and Record moves it away. Texts, Transcript and AllUsed then read the
 * recorded list without changing it.
 */
#include "support/ScriptedInteraction.h"

#include <algorithm>
#include <utility>

namespace tasquelo {

namespace {

// The next reply queued in `queue`; `none` when nothing is queued, and then
// `entry` is marked unscripted.
template <typename Reply>
Reply TakeReply(std::deque<Reply>& queue, Reply none, ScriptedInteraction::Shown& entry)
{
    if (queue.empty()) {
        entry.unscripted = true;
        return none;
    }
    // The reply is moved out before the pop, which destroys the element that front() refers to.
    Reply reply = std::move(queue.front());
    queue.pop_front();
    return reply;
}

} // namespace

void ScriptedInteraction::Record(Shown entry)
{
    // Recorded before the callback runs, so a callback that reads `shown` finds this entry last.
    // It gets a reference into the vector, good only until another entry is recorded.
    shown.push_back(std::move(entry));
    if (onShown)
        onShown(shown.back());
}

void ScriptedInteraction::Inform(std::string_view text)
{
    Shown entry;
    entry.kind = Kind::Inform;
    entry.text = text;
    Record(std::move(entry));
}

Answer ScriptedInteraction::Ask(std::string_view text, std::string_view caption, QuestionButtons buttons)
{
    Shown entry;
    entry.kind = Kind::Ask;
    entry.text = text;
    entry.caption = caption;
    entry.buttons = buttons;
    const Answer answer = TakeReply(answers, Answer::Cancel, entry);
    Record(std::move(entry));
    return answer;
}

std::optional<std::string> ScriptedInteraction::ChooseFileToOpen()
{
    Shown entry;
    entry.kind = Kind::ChooseFileToOpen;
    return TakePath(openPaths, std::move(entry));
}

std::optional<std::string> ScriptedInteraction::ChooseFileToSave(std::string_view folder, std::string_view fileName)
{
    Shown entry;
    entry.kind = Kind::ChooseFileToSave;
    entry.folder = folder;
    entry.fileName = fileName;
    return TakePath(savePaths, std::move(entry));
}

std::optional<std::string> ScriptedInteraction::ChooseExportFile(const ExportFileType& type, std::string_view folder,
                                                                 std::string_view fileName)
{
    Shown entry;
    entry.kind = Kind::ChooseExportFile;
    entry.caption = type.title;
    entry.folder = folder;
    entry.fileName = fileName;
    return TakePath(exportPaths, std::move(entry));
}

std::optional<std::string> ScriptedInteraction::TakePath(std::deque<std::optional<std::string>>& queue, Shown entry)
{
    // A queued empty path is a scripted cancel: it returns the same nullopt as an empty queue, but
    // the entry stays scripted.
    std::optional<std::string> path = TakeReply(queue, std::optional<std::string>(), entry);
    Record(std::move(entry));
    return path;
}

std::vector<std::string> ScriptedInteraction::Texts() const
{
    std::vector<std::string> texts;
    for (const Shown& entry : shown)
        if (entry.kind == Kind::Inform || entry.kind == Kind::Ask)
            texts.push_back(entry.text);
    return texts;
}

std::vector<std::string> ScriptedInteraction::Transcript() const
{
    std::vector<std::string> lines;
    for (const Shown& entry : shown) {
        switch (entry.kind) {
        case Kind::Inform: lines.push_back("! " + entry.text); break;
        case Kind::Ask: lines.push_back("? " + entry.text); break;
        case Kind::ChooseFileToOpen: lines.push_back("open"); break;
        case Kind::ChooseFileToSave: lines.push_back("save " + entry.folder + "|" + entry.fileName); break;
        case Kind::ChooseExportFile: lines.push_back("export " + entry.folder + "|" + entry.fileName); break;
        }
    }
    return lines;
}

bool ScriptedInteraction::AllUsed() const
{
    // Both halves matter: one answer left over fails the first, and a second question after a
    // single queued answer fails the second.
    return answers.empty() && openPaths.empty() && savePaths.empty() && exportPaths.empty()
           && std::none_of(shown.begin(), shown.end(), [](const Shown& entry) { return entry.unscripted; });
}

} // namespace tasquelo
