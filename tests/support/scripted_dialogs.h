#pragma once
// A dialog runner for tests: answers the program's dialogs and file questions at once, in
// the same call, from answers given beforehand. A dialog nobody answered is rejected
// (cancelled) and remembered, so a test can tell that it was shown.
#include "canvas/DialogRunner.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace brevora::test {

class ScriptedDialogs : public DialogRunner {
public:
    ScriptedDialogs() { setDialogRunner(this); }
    ~ScriptedDialogs() override { setDialogRunner(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next dialog of class T is handed to f, which answers it (clicks, fills fields)
    // and returns its result, QDialog::Accepted or QDialog::Rejected.
    template <class T>
    void answer(std::function<int(T&)> f)
    {
        add<T>(std::move(f), false);
    }
    // Every dialog of class T from now on is answered by f (replacing an earlier f).
    template <class T>
    void answerEvery(std::function<int(T&)> f)
    {
        std::erase_if(answers_, [](const Answer& a) { return a.everyTime && a.type == &T::staticMetaObject; });
        add<T>(std::move(f), true);
    }
    // The next file question gets this answer (an empty path: cancelled).
    void answerFile(const QString& path, int filterIndex = 0) { files_.push_back({path, filterIndex}); }
    // Every file question from now on is answered by f.
    void answerFilesWith(std::function<FileAnswer(const FileQuestion&)> f) { fileFunction_ = std::move(f); }

    // The window titles of the dialogs shown, in order, and those nobody answered.
    std::vector<QString> shown;
    std::vector<QString> unanswered;
    std::vector<FileQuestion> fileQuestions;

    int exec(QDialog& d) override
    {
        shown.push_back(d.windowTitle());
        for (auto it = answers_.begin(); it != answers_.end(); ++it) {
            if (!it->f(d, false))
                continue;
            auto f = it->f;
            if (!it->everyTime)
                answers_.erase(it);
            d.setResult(QDialog::Rejected);
            const int result = *f(d, true);
            d.hide();
            return result;
        }
        unanswered.push_back(d.windowTitle());
        return QDialog::Rejected;
    }

    FileAnswer chooseFile(const FileQuestion& q) override
    {
        fileQuestions.push_back(q);
        if (!files_.empty()) {
            FileAnswer a = files_.front();
            files_.pop_front();
            return a;
        }
        return fileFunction_ ? fileFunction_(q) : FileAnswer{};
    }

private:
    struct Answer {
        std::function<std::optional<int>(QDialog&, bool)> f;
        bool everyTime = false;
        const QMetaObject* type = nullptr;
    };
    template <class T>
    void add(std::function<int(T&)> f, bool everyTime)
    {
        answers_.push_back({[f](QDialog& d, bool run) -> std::optional<int> {
                                T* t = qobject_cast<T*>(&d);
                                if (!t)
                                    return std::nullopt;
                                return run ? f(*t) : 0;
                            },
                            everyTime, &T::staticMetaObject});
    }
    std::vector<Answer> answers_;
    std::deque<FileAnswer> files_;
    std::function<FileAnswer(const FileQuestion&)> fileFunction_;
};

} // namespace brevora::test
