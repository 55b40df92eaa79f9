#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <map>
#include <string>

namespace velloquin {

/// A row of tab buttons. Tab i has the widgets numbered i + 1: a button, and optionally an alert mark, a highlight
/// and a lock. An operation on a tab or widget that is not there does nothing.
///
/// Make one with `engine::create<TabbedLayout>(3)`. Leaving the scene does not tear it down until its owner calls
/// `setisExiting(true)`.
class TabbedLayout : public PlacableLayout {
public:
    /// One of the stock bars, of up to six or of eight tabs.
    explicit TabbedLayout(int count);
    TabbedLayout(const std::string& name, int count, std::string btnPrefix = "btn_",
                 std::string alertPrefix = "txt_alert_", std::string activePrefix = "active_");

    PlacableButton* getButtonAt(int index) const;
    engine::Node* getAlertAt(int index) const;
    engine::Node* getActiveQuadAt(int index) const;

    void setButtonLabel(int index, const std::string& text, Fit fit = Fit::None, TextFlags flags = {});
    void setButtonCallback(int index, const TapHandler& handler);
    /// Only the pressed look; see setButtonToggled.
    void setButtonSelected(int index);
    void setButtonEnabled(int index, bool enabled);
    void setButtonTouchEnabled(int index, bool enabled);
    void setDoesSwallowTouchAt(int index);
    void setButtonVisible(int index, bool visible);
    void setButtonLocked(int index, bool locked);
    /// Gives this tab the state `on`, and every other tab the opposite.
    void setButtonToggled(int index, bool on);
    void setButtonToggled(engine::Node* button, bool on);

    /// Appends the alert text, in red, to the tab's label, or takes it away.
    void setAlertToggled(int index, bool on);
    void setAlertPositionOnTab(int index);
    void setAlertTextPositions();

    const std::string& getBtnPrefix() const { return btnPrefix; }
    void setBtnPrefix(const std::string& prefix) { btnPrefix = prefix; }
    const std::string& getAlertPrefix() const { return alertPrefix; }
    void setAlertPrefix(const std::string& prefix) { alertPrefix = prefix; }
    const std::string& getActivePrefix() const { return activePrefix; }
    void setActivePrefix(const std::string& prefix) { activePrefix = prefix; }
    const std::string& getAlertText() const { return alertText; }
    void setAlertText(const std::string& text) { alertText = text; }
    int getTabCount() const { return tabCount; }

    std::string getObjectType() const override { return "TabbedLayout"; }
    void onEnter() override;

private:
    struct buttonData {
        std::string text;
        Fit fit;
        TextFlags flags;
    };

    engine::Node* widgetOfTab(const std::string& prefix, int index) const;

    std::string btnPrefix;
    std::string alertPrefix;
    std::string activePrefix;
    std::string alertText;
    int tabCount;
    bool tabsPrepared = false;
    std::map<int, buttonData> tabLabels;
};

} // namespace velloquin
