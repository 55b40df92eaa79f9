// A seam through which a test stops the process, or fails a step as a full disk would, at a chosen moment of the
// game's writes. Every step of writing, moving or removing one of the game's files asks it first; until a test arms
// it, every step goes on and nothing is counted.
#pragma once

#include <functional>
#include <string>

namespace engine {

class WriteFaults {
public:
    enum class Step : int {
        Open = 0,   ///< Before the new file is created.
        Write = 1,  ///< Half way through its bytes.
        Rename = 2, ///< Before it is moved into place; moving any file is this step too.
        Remove = 3, ///< Before a file is deleted.
    };
    enum class Action { Count, Kill, Fail };

    /// Must not return: it ends the process as a kill would, without destructors.
    using Killer = std::function<void(Step step, const std::string& path)>;

    struct Plan {
        Action action = Action::Count;
        /// The step, counted from 1 since arm(), at which to act.
        int at = 0;
        /// For Action::Kill; the default leaves with _exit(0).
        Killer kill;
        /// When not empty, only the steps of files whose path ends so are counted.
        std::string file;
        /// For Action::Fail: every later step fails too, as on a disk that stays full.
        bool staysFull = false;
    };

    /// Starts counting steps from zero.
    static void arm(Plan plan);
    static void disarm();
    /// The steps since arm().
    static int stepsSoFar();
    /// The step and file that the plan first acted on, as "Rename files/x.bin"; empty while it has not.
    static std::string hit();
    /// Every step counted since arm(), one a line, as "3 Rename files/x.bin (another thread)".
    static std::string trace();

    /// Called by the file helpers before each step, from any thread. False when the step is to fail as on a full disk;
    /// errno is then ENOSPC. A kill does not return.
    static bool allows(Step step, const std::string& path);
};

} // namespace engine
