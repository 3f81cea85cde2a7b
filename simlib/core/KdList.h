#pragma once
// Doubly linked list of the utility layer. In linear mode first and last end the chain with
// null links; MakeRing closes it into a ring (no last node), after which the Ring operations
// apply. Nodes come from StorageAlloc and hold a copy of their value.

#include <new>

#include "simlib/core/CoreFatal.h"
#include "simlib/core/Storage.h"

namespace vrt {

template <class T>
class KdList {
 public:
  struct Node {
    Node* prev = nullptr;
    Node* next = nullptr;
    T value{};
  };

  KdList() = default;
  KdList(const KdList&) = delete;
  KdList& operator=(const KdList&) = delete;
  virtual ~KdList() { RemoveAll(); }

  void Init() {
    first_ = last_ = nullptr;
    count_ = 0;
    ring_ = false;
  }

  Node* First() const { return first_; }
  Node* Last() const { return last_; }
  int Count() const { return count_; }
  bool IsRing() const { return ring_; }
  static T& Value(Node* node) { return node->value; }

  // A node outside any list, holding a copy of value; fatal when storage is exhausted.
  static Node* NewNode(const T& value) {
    void* raw = StorageAlloc(sizeof(Node));
    if (!raw) LibraryFatal("KdList::Append() out of storage");
    Node* node = new (raw) Node();
    node->value = value;
    return node;
  }
  static void FreeNode(Node* node) {
    if (!node) return;
    node->~Node();
    StorageFree(node);
  }

  Node* Append(const T& value) {
    Node* node = NewNode(value);
    node->prev = last_;
    if (last_) {
      last_->next = node;
    } else {
      first_ = node;
    }
    last_ = node;
    ++count_;
    return node;
  }

  // A new node before the given one (at the back when before is null).
  Node* Insert(Node* before, const T& value) {
    if (!before) return Append(value);
    Node* node = NewNode(value);
    node->next = before;
    node->prev = before->prev;
    if (before->prev) {
      before->prev->next = node;
    } else {
      first_ = node;
    }
    before->prev = node;
    ++count_;
    return node;
  }

  // Linear mode: takes the node out, clears its links; answers the new count.
  int Unlink(Node* node) {
    if (node->prev) {
      node->prev->next = node->next;
    } else {
      first_ = node->next;
    }
    if (node->next) {
      node->next->prev = node->prev;
    } else {
      last_ = node->prev;
    }
    node->prev = node->next = nullptr;
    return --count_;
  }

  void Delete(Node* node) {
    Unlink(node);
    FreeNode(node);
  }

  void RemoveAll() {
    if (ring_) {  // following next links would never end
      RingRemoveAll();
      return;
    }
    Node* node = first_;
    while (node) {
      Node* next = node->next;
      FreeNode(node);
      --count_;
      node = next;
    }
    first_ = last_ = nullptr;
  }

  // Links the last node to the first; the list has no last node afterwards.
  void MakeRing() {
    if (first_) {
      last_->next = first_;
      first_->prev = last_;
    }
    last_ = nullptr;
    ring_ = true;
  }

  // Ring mode: links an existing node before another (or as the only node of an empty ring).
  void RingInsertBefore(Node* node, Node* before) {
    ring_ = true;
    if (!first_ || !before) {
      if (!first_) {
        node->prev = node->next = node;
        first_ = node;
        ++count_;
        return;
      }
      before = first_;
    }
    node->next = before;
    node->prev = before->prev;
    before->prev->next = node;
    before->prev = node;
    ++count_;
  }

  // Puts newNode in oldNode's place and clears oldNode's links; the count stays.
  void Replace(Node* oldNode, Node* newNode) {
    if (oldNode->next == oldNode) {  // the only node of a ring
      newNode->prev = newNode->next = newNode;
    } else {
      newNode->prev = oldNode->prev;
      newNode->next = oldNode->next;
      if (newNode->prev) newNode->prev->next = newNode;
      if (newNode->next) newNode->next->prev = newNode;
    }
    if (first_ == oldNode) first_ = newNode;
    if (last_ == oldNode) last_ = newNode;
    oldNode->prev = oldNode->next = nullptr;
  }

  // Ring mode: takes the node out; the first node moves on when it was the one taken.
  void RingUnlink(Node* node) {
    if (node->next == node) {
      first_ = nullptr;
    } else {
      node->prev->next = node->next;
      node->next->prev = node->prev;
      if (first_ == node) first_ = node->next;
    }
    node->prev = node->next = nullptr;
    --count_;
  }

  void RingDelete(Node* node) {
    RingUnlink(node);
    FreeNode(node);
  }

  // Frees as many nodes as the count, following the next links from the first.
  void RingRemoveAll() {
    Node* node = first_;
    for (int i = 0; i < count_ && node; ++i) {
      Node* next = node->next;
      FreeNode(node);
      node = next;
    }
    first_ = last_ = nullptr;
    count_ = 0;
    ring_ = false;
  }

 private:
  Node* first_ = nullptr;
  Node* last_ = nullptr;
  int count_ = 0;
  bool ring_ = false;
};

}  // namespace vrt
