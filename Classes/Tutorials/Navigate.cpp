#include "Tutorials/Navigate.h"

#include "Data/Json/GameJSONDocument.h"
#include "Data/Json/GameJSONValue.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/TutorialHost.h"
#include "Utilities/StringUtil.h"

#include <cstdio>

namespace velloquin {
namespace {

/// The text as a JSON string, quotes and all. Departure: escaped, unlike a text put between quotes unchanged: a stored
/// text with a quote or a backslash would otherwise not parse, and one written to do so could add members of its own to
/// the scene's data.
std::string quoted(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

/// A handler that the popup may keep after the step has gone: then it does nothing.
TapHandler handlerFor(const BaseStep::Life& life, void (Navigate::*handler)(engine::Node*))
{
    return TapHandler([life, handler](engine::Node* node) {
        if (const auto step = life.lock(); step && *step)
            (static_cast<Navigate*>(*step)->*handler)(node);
    });
}

} // namespace

void Navigate::init(const GameJSONValue& json)
{
    BaseStep::init(json);
    scene_ = json["scene"].GetString();
    popup_ = json["popup"].GetString();
    layout_ = json["layout"].GetString();
    button1Actions_ = json["btn_1_action_indecies"].GetInts();
    button2Actions_ = json["btn_2_action_indecies"].GetInts();
    button3Actions_ = json["btn_3_action_indecies"].GetInts();
}

bool Navigate::onEnterState()
{
    if (!getFlow().canEnterNufStep(*this) || !BaseStep::onEnterState())
        return false;
    if (getAutoExecute())
        execute();
    return true;
}

bool Navigate::onExitState()
{
    return BaseStep::onExitState();
}

bool Navigate::execute()
{
    if (!getFlow().canExecuteNufStep(*this))
        return false;
    BaseStep::execute();
    TutorialHost& host = TutorialHost::current();
    if (!scene_.empty()) {
        // Departure: touch is held until the scene has come, when the flow's next action gives it back; a scene that
        // the stack refuses never comes, and touch held for it would stay off for good: then nothing is held, where
        // touch was held after every switch.
        if (host.switchScene(scene_, layout_, engine::Ref<engine::Object>(getSceneData())))
            GuidedFlowManager::disableTouch();
        return true;
    }
    if (popup_.empty() || layout_.empty())
        return false;
    engine::Ref<engine::Object> data(getSceneData());
    if (data)
        host.setButtonHandlers(data.get(), handlerFor(life(), &Navigate::btn1Handler),
                               handlerFor(life(), &Navigate::btn2Handler), handlerFor(life(), &Navigate::btn3Handler));
    // The popup takes the data; opened again, the step pushes it without.
    setSceneData(nullptr);
    host.pushPopup(popup_, layout_, data);
    GuidedFlowManager::enableTouch();
    return true;
}

void Navigate::doAction(std::vector<int> indices, const GuidedFlowPayload& payload)
{
    BaseStep::doAction(std::move(indices), payload);
}

void Navigate::runButton(const std::vector<int>& indices)
{
    GuidedFlowManager::disableTouch();
    if (!indices.empty())
        doAction(indices, GuidedFlowPayload{});
}

void Navigate::btn1Handler(engine::Node* /*node*/)
{
    runButton(button1Actions_);
}

void Navigate::btn2Handler(engine::Node* /*node*/)
{
    runButton(button2Actions_);
}

void Navigate::btn3Handler(engine::Node* /*node*/)
{
    runButton(button3Actions_);
}

bool Navigate::updateKeyToValue(const std::string& key, const GuidedFlowPayload& value, const std::string& typeName)
{
    const bool baseKey = BaseStep::updateKeyToValue(key, value, typeName);
    if (key.find("scene_data") == std::string::npos)
        return baseKey;
    const std::size_t dot = key.find('.');
    const std::string member = dot == std::string::npos ? std::string() : key.substr(dot + 1);
    if (member.empty())
        return baseKey;

    std::string json;
    if (typeName == "string" && value.kind == PayloadKind::Text)
        json = quoted(value.text);
    else if (typeName == "bool" && value.kind == PayloadKind::Bool)
        json = value.integer ? "true" : "false";
    else if (typeName != "string" && typeName != "bool" && value.kind == PayloadKind::Integer)
        json = StringUtil::convert(value.integer);
    else
        return baseKey;

    const GameJSONValue document = parseJson("{" + quoted(member) + ": " + json + "}");
    if (!getSceneData() || !document.IsObject())
        return baseKey;
    TutorialHost::current().parseIntoSceneData(getSceneData(), document);
    return true;
}

void Navigate::pixlog(PixelPairs& params)
{
    const std::string& item = popup_.empty() ? scene_ : popup_;
    if (!item.empty())
        params.emplace_back("action_item", item);
    params.emplace_back("type", "nuf_action");
    BaseStep::pixlog(params);
}

} // namespace velloquin
