#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velloquin {

class BaseStep;
class GameJSONValue;

/// One running tutorial, made from an instruction set: its mandatory steps, taken in order, its optional steps, which
/// may run at any time, and the position in the mandatory list. `GuidedFlowManager` owns it.
///
/// The current index is -1 until the first mandatory step is entered; a step may enter only when the one before it
/// has completed, and execute or exit only while it is the current one.
class GuidedFlow {
public:
    GuidedFlow(std::int32_t instructionSetId, std::string group, int priority, std::string name);
    GuidedFlow(const GuidedFlow&) = delete;
    GuidedFlow& operator=(const GuidedFlow&) = delete;
    ~GuidedFlow();

    /// Builds the steps of the document and moves to `resumeValue`: the steps before the one whose "resume_index"
    /// equals it count as done. A value below 1 starts at the beginning.
    void init(const GameJSONValue& document, int resumeValue);

    bool canEnterNufStep(const BaseStep& step) const;
    bool canExecuteNufStep(const BaseStep& step) const;
    bool canExitNufStep(const BaseStep& step) const;
    void willExecute(const BaseStep& step);

    /// The mandatory step at the current index unless it has completed, else the one after it; null while the index
    /// is outside the list.
    BaseStep* getCurrentStep() const;
    /// The mandatory step at the current index if it has completed, else the one before it.
    BaseStep* getLastStep() const;
    /// Removes the flow on a later frame.
    void exitTutorial();

    /// Stops every listener and action for good; the flow is freed later, once nothing of it is running.
    void stop();
    bool isStopped() const { return stopped_; }

    const std::vector<std::unique_ptr<BaseStep>>& getMandatorySteps() const { return mandatorySteps_; }
    const std::vector<std::unique_ptr<BaseStep>>& getOptionalSteps() const { return optionalSteps_; }
    BaseStep* getMandatoryStep(int index) const;
    int getMandatoryStepCount() const { return static_cast<int>(mandatorySteps_.size()); }

    int getCurrentIndex() const { return currentIndex_; }
    void setCurrentIndex(int index) { currentIndex_ = index; }

    const std::string& getName() const { return name_; }
    const std::string& getGroup() const { return group_; }
    int getPriority() const { return priority_; }
    std::int32_t getInstructionSetId() const { return instructionSetId_; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool getAutoPixlog() const { return autoPixlog_; }
    bool getAutoRemoveTutorial() const { return autoRemoveTutorial_; }
    bool getRepeat() const { return repeat_; }
    void setRepeat(bool repeat) { repeat_ = repeat; }

    /// Server requests of its actions still to be answered. While there are any, a removal only disables the flow and
    /// marks it, and the last answer deletes it.
    bool isAwaitingReply() const { return awaitingReplies_ > 0; }
    void addAwaitedReply() { ++awaitingReplies_; }
    void removeAwaitedReply() { awaitingReplies_ = awaitingReplies_ > 0 ? awaitingReplies_ - 1 : 0; }
    bool isPendingDelete() const { return pendingDelete_; }
    void setPendingDelete(bool pending) { pendingDelete_ = pending; }

private:
    void addSteps(const GameJSONValue& steps, bool optional);
    void positionAt(int resumeValue);
    /// The mandatory step before this one has completed, or there is none.
    bool previousIsCompleted(const BaseStep& step) const;

    std::vector<std::unique_ptr<BaseStep>> mandatorySteps_;
    std::vector<std::unique_ptr<BaseStep>> optionalSteps_;
    int currentIndex_ = -1;

    std::string group_;
    int priority_ = 0;
    std::int32_t instructionSetId_ = 0;
    std::string name_;

    bool enabled_ = true;
    bool autoPixlog_ = false;
    bool autoRemoveTutorial_ = true;
    bool repeat_ = false;
    int awaitingReplies_ = 0;
    bool pendingDelete_ = false;
    bool stopped_ = false;
};

} // namespace velloquin
