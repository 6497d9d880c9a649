#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace brackenkit::essentials {

// A first-in first-out queue whose items each sit under a unique key, with
// constant-time look-up, replacement and removal by key. Main thread only.
template <class K, class V>
class UQueue {
public:
    struct LinkQueueNode {
        LinkQueueNode* Previous = nullptr;
        LinkQueueNode* Next = nullptr;
        V Item;
        K Key;
    };

    UQueue() = default;
    UQueue(const UQueue&) = delete;
    UQueue& operator=(const UQueue&) = delete;

    std::size_t Count() const { return m_QRefs.size(); }
    bool Contains(const K& key) const { return m_QRefs.count(key) > 0; }

    // A new key joins at the tail. An existing key's node takes the new item
    // and, unless replace is set, also moves to the tail.
    void Enqueue(const K& key, V item, bool replace) {
        if (auto at = m_QRefs.find(key); at != m_QRefs.end()) {
            LinkQueueNode* node = at->second.get();
            node->Item = std::move(item);
            if (!replace) {
                Unlink(node);
                LinkAtTail(node);
            }
            return;
        }
        auto node = std::make_unique<LinkQueueNode>();
        node->Item = std::move(item);
        node->Key = key;
        LinkAtTail(node.get());
        m_QRefs.emplace(key, std::move(node));
    }

    // Nothing when the key is absent.
    void Remove(const K& key) {
        auto at = m_QRefs.find(key);
        if (at == m_QRefs.end()) return;
        Unlink(at->second.get());
        m_QRefs.erase(at);
    }

    // The head's item, removed from the queue; empty when the queue is.
    std::optional<V> Dequeue() {
        if (m_Head == nullptr) return std::nullopt;
        LinkQueueNode* head = m_Head;
        V item = std::move(head->Item);
        Unlink(head);
        m_QRefs.erase(head->Key);
        return item;
    }

    // The key's item, or null when absent.
    V* operator[](const K& key) {
        auto at = m_QRefs.find(key);
        return at == m_QRefs.end() ? nullptr : &at->second->Item;
    }
    const V* operator[](const K& key) const {
        auto at = m_QRefs.find(key);
        return at == m_QRefs.end() ? nullptr : &at->second->Item;
    }

private:
    void LinkAtTail(LinkQueueNode* node) {
        node->Previous = m_Tail;
        node->Next = nullptr;
        if (m_Tail)
            m_Tail->Next = node;
        else
            m_Head = node;
        m_Tail = node;
    }

    void Unlink(LinkQueueNode* node) {
        if (node->Previous)
            node->Previous->Next = node->Next;
        else
            m_Head = node->Next;
        if (node->Next)
            node->Next->Previous = node->Previous;
        else
            m_Tail = node->Previous;
        node->Previous = node->Next = nullptr;
    }

    // Owns the nodes; the links below only order them.
    std::unordered_map<K, std::unique_ptr<LinkQueueNode>> m_QRefs;
    LinkQueueNode* m_Head = nullptr;
    LinkQueueNode* m_Tail = nullptr;
};

}  // namespace brackenkit::essentials
