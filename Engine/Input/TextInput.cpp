/*
 * Holds the one client that receives typing; each change of client goes through setClient, which
 * also shows or hides the keyboard.
 */
#include "Engine/Input/TextInput.h"

#include "Engine/Base/Director.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Base/View.h"

namespace engine {

void TextInput::begin(TextInputClient& client)
{
    if (client_ == &client)
        return;
    end();
    setClient(&client);
}

void TextInput::end()
{
    if (TextInputClient* client = client_) {
        // Cleared before the call, so a client that calls end again from textInputEnded finds
        // nothing left to end.
        setClient(nullptr);
        client->textInputEnded();
    }
}

void TextInput::forget(const TextInputClient& client)
{
    if (client_ == &client)
        setClient(nullptr);
}

void TextInput::insertText(std::string_view utf8)
{
    if (client_)
        client_->insertText(utf8);
}

void TextInput::pressKey(EditingKey key)
{
    if (client_)
        client_->pressEditingKey(key);
}

void TextInput::setClient(TextInputClient* client)
{
    client_ = client;
    // Without a view, only the client changes.
    if (View* view = director().getView())
        view->setKeyboardVisible(client != nullptr);
}

TextInput& textInput()
{
    return immortal<TextInput>();
}

} // namespace engine
