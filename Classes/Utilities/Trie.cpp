/*
 * Keeps words as a tree of letters, one walk adding nodes and another collecting the words at or
 * below the prefix's node, both matching letters without regard to case.
 */
#include "Utilities/Trie.h"

#include <cctype>
#include <utility>

namespace velloquin {
namespace {

int lowered(char letter)
{
    return std::tolower(static_cast<unsigned char>(letter));
}

void collectWords(const Trie::trieNode& node, std::string word, std::vector<std::string>& words)
{
    word += node.letter;
    if (node.endsWord)
        words.push_back(word);
    for (const Trie::trieNode& child : node.children)
        collectWords(child, word, words);
}

} // namespace

const Trie::trieNode* Trie::trieNode::findChild(char wanted) const
{
    for (const trieNode& child : children) {
        if (lowered(child.letter) == lowered(wanted))
            return &child;
    }
    return nullptr;
}

Trie::trieNode* Trie::trieNode::findChild(char wanted)
{
    return const_cast<trieNode*>(std::as_const(*this).findChild(wanted));
}

void Trie::addData(const std::string& word)
{
    if (word.empty())
        return;
    trieNode* node = &root_;
    for (const char letter : word) {
        trieNode* child = node->findChild(letter);
        // An existing child keeps its letter's case, so adding ANNA after Anna adds no nodes and
        // the stored spelling stays Anna.
        node = child ? child : &node->children.emplace_back(trieNode{.letter = letter});
    }
    node->endsWord = true;
}

std::vector<std::string> Trie::getSuggestionsForPrefix(const std::string& prefix) const
{
    if (prefix.empty())
        return {};
    const trieNode* node = &root_;
    for (const char letter : prefix) {
        node = node->findChild(letter);
        if (!node)
            return {};
    }
    std::vector<std::string> words;
    // collectWords appends the node's own letter, so the last typed one is cut off: aN over a
    // stored Anna passes a and yields anna.
    collectWords(*node, prefix.substr(0, prefix.size() - 1), words);
    return words;
}

} // namespace velloquin
