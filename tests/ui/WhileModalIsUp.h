#pragma once

#include <QWidget>

#include <functional>

namespace tasquelo::test {

// A modal widget's exec() holds the test until the widget closes, so the test
// acts on it from the event loop the widget itself runs.
//
// Runs `show`, which opens a modal widget and returns once it is closed; once
// the widget is up, gives it to `act`, which says whether it was the widget
// it expected (`expected` names that one in the warnings). A modal widget it
// did not expect is closed, since nothing else would answer it.
void WhileModalIsUp(const char* expected, const std::function<void()>& show, const std::function<bool(QWidget&)>& act);

// The same for a modal widget of the type `Modal`.
template <typename Modal>
void WhileModalIsUp(const std::function<void()>& show, const std::function<void(Modal&)>& act)
{
    WhileModalIsUp(Modal::staticMetaObject.className(), show, [&act](QWidget& widget) {
        auto* modal = qobject_cast<Modal*>(&widget);
        if (modal != nullptr)
            act(*modal);
        return modal != nullptr;
    });
}

} // namespace tasquelo::test
