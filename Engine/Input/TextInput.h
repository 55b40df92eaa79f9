// Routes the keyboard to the one field that is being edited.
#pragma once

#include "Engine/Math/Geometry.h"

#include <string_view>

namespace engine {

enum class EditingKey { Enter, Backspace, Delete, Left, Right, Home, End };

class TextInputClient {
public:
    virtual void insertText(std::string_view text) = 0;
    virtual void pressEditingKey(EditingKey key) = 0;
    virtual bool containsWorldPoint(Vec2 point) const = 0;
    virtual void textInputEnded() = 0;

protected:
    ~TextInputClient() = default;
};

/// Main thread only. Without a client, typing is ignored.
class TextInput {
public:
    /// Ends the input of the previous client.
    void begin(TextInputClient& client);
    void end();
    /// Ends the client's input without calling it, for its destructor.
    void forget(const TextInputClient& client);
    TextInputClient* getClient() const { return client_; }

    /// For the platform.
    void insertText(std::string_view utf8);
    void pressKey(EditingKey key);

private:
    void setClient(TextInputClient* client);

    TextInputClient* client_ = nullptr;
};

TextInput& textInput();

} // namespace engine
