/*
 * Holds the steps of a tutorial and decides which of them may enter, execute or exit. Mandatory
 * steps are checked against their own state and currentIndex_, optional ones against their state
 * alone. Loading builds both lists before it sets the position; later willExecute advances the
 * index as mandatory steps run. Stopping silences the steps but leaves them in memory, and removal
 * goes through the manager.
 */
#include "Tutorials/GuidedFlow.h"

#include "Data/Json/GameJSONValue.h"
#include "Tutorials/BaseStep.h"
#include "Tutorials/GuidedFlowManager.h"

namespace velloquin {

GuidedFlow::GuidedFlow(std::int32_t instructionSetId, std::string group, int priority, std::string name)
    : group_(std::move(group)), priority_(priority), instructionSetId_(instructionSetId), name_(std::move(name))
{}

GuidedFlow::~GuidedFlow() = default;

void GuidedFlow::init(const GameJSONValue& document, int resumeValue)
{
    // A missing key keeps the member's default: enabled and auto-remove are on, auto-pixlog is
    // off.
    if (document.HasMember("enabled"))
        enabled_ = document["enabled"].GetBool();
    if (document.HasMember("auto_pixlog"))
        autoPixlog_ = document["auto_pixlog"].GetBool();
    if (document.HasMember("auto_remove_tutorial"))
        autoRemoveTutorial_ = document["auto_remove_tutorial"].GetBool();
    addSteps(document["mandatory_steps"], false);
    addSteps(document["optional_steps"], true);
    // This searches the finished steps and changes their states, so it has to follow both addSteps
    // calls.
    positionAt(resumeValue);
}

void GuidedFlow::addSteps(const GameJSONValue& steps, bool optional)
{
    if (!steps.IsArray())
        return;
    // Each list numbers its steps from 0, so an optional step's index means nothing in the
    // mandatory list.
    auto& list = optional ? optionalSteps_ : mandatorySteps_;
    list.reserve(list.size() + steps.Size());
    for (const GameJSONValue& element : steps.elements()) {
        // A step that cannot be made takes no index.
        if (auto step = BaseStep::create(*this, element, static_cast<int>(list.size()), optional))
            list.push_back(std::move(step));
    }
}

void GuidedFlow::positionAt(int resumeValue)
{
    currentIndex_ = -1;
    if (mandatorySteps_.empty() && optionalSteps_.empty())
        return;
    if (resumeValue < 1)
        return;
    // With resume indices 1, 2, 3 and a resume value of 3, the first two steps become completed
    // and deaf, and currentIndex_ becomes 1, so the step at index 2 is the next that can enter.
    for (const auto& step : mandatorySteps_) {
        if (step->getResumeIndex() == resumeValue) {
            currentIndex_ = step->getIndex() - 1;
            return;
        }
        step->setState(BaseStep::State::Completed);
        step->setObserversActive(false);
    }
    // No step matched: every mandatory step is done, and none can enter.
    currentIndex_ = -1;
}

BaseStep* GuidedFlow::getMandatoryStep(int index) const
{
    return index >= 0 && index < getMandatoryStepCount() ? mandatorySteps_[index].get() : nullptr;
}

bool GuidedFlow::previousIsCompleted(const BaseStep& step) const
{
    // For index 0 this looks up -1 and gets null, which counts as completed, so the first step is
    // not blocked.
    const BaseStep* previous = getMandatoryStep(step.getIndex() - 1);
    return !previous || previous->getState() == BaseStep::State::Completed;
}

bool GuidedFlow::canEnterNufStep(const BaseStep& step) const
{
    if (step.getState() != BaseStep::State::Waiting)
        return false;
    return step.isOptional() || (currentIndex_ + 1 == step.getIndex() && previousIsCompleted(step));
}

bool GuidedFlow::canExecuteNufStep(const BaseStep& step) const
{
    if (step.getState() != BaseStep::State::Active)
        return false;
    return step.isOptional() || (step.getIndex() == currentIndex_ && previousIsCompleted(step));
}

bool GuidedFlow::canExitNufStep(const BaseStep& step) const
{
    if (step.getState() != BaseStep::State::Active)
        return false;
    return step.isOptional() || step.getIndex() == currentIndex_;
}

void GuidedFlow::willExecute(const BaseStep& step)
{
    // An optional step leaves the position alone; its index would point at an unrelated mandatory
    // step.
    if (!step.isOptional())
        currentIndex_ = step.getIndex();
}

BaseStep* GuidedFlow::getCurrentStep() const
{
    BaseStep* current = getMandatoryStep(currentIndex_);
    if (!current || current->getState() != BaseStep::State::Completed)
        return current;
    // Once the last mandatory step has completed there is no next one, so that completed step is
    // still returned.
    BaseStep* next = getMandatoryStep(currentIndex_ + 1);
    return next ? next : current;
}

BaseStep* GuidedFlow::getLastStep() const
{
    BaseStep* current = getMandatoryStep(currentIndex_);
    if (!current || current->getState() == BaseStep::State::Completed)
        return current;
    // The result need not be completed: while step 0 is still active nothing precedes it, and step
    // 0 itself is returned.
    BaseStep* previous = getMandatoryStep(currentIndex_ - 1);
    return previous ? previous : current;
}

void GuidedFlow::exitTutorial()
{
    GuidedFlowManager::singleton()->removeGuidedFlow(name_, false);
}

void GuidedFlow::stop()
{
    // Disabling alone would still let ENABLE_GUIDED_FLOW through. The actions' gate tests this
    // flag first and refuses that too, and an observer called after this point returns before it
    // evaluates or caches anything.
    stopped_ = true;
    enabled_ = false;
    for (const auto& step : mandatorySteps_)
        step->stopListening();
    for (const auto& step : optionalSteps_)
        step->stopListening();
}

} // namespace velloquin
