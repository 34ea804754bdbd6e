#pragma once

#include "TableFile.h"

#include "support/ScriptedInteraction.h"
#include "ui/TForm1.h"

#include <QtGlobal>

#include <functional>
#include <string>
#include <vector>

namespace tasquelo::test {

// The real main window past FormCreate, with the rules o → オ and la → ラ and a
// scripted user to answer its questions. Tests add what they look at.
struct CreatedWindow {
    TableFile table{HolaRules};
    ScriptedInteraction user;
    TForm1 form{&user};

    // `script` prepares the user for what the creation itself shows, such as
    // the questions about a document named in `arguments`.
    explicit CreatedWindow(const std::vector<std::string>& arguments = {},
                           const std::function<void(ScriptedInteraction&)>& script = {})
    {
        if (script)
            script(user);
        if (!form.FormCreate(arguments, table.Path()))
            qFatal("the test table did not load");
    }
};

} // namespace tasquelo::test
