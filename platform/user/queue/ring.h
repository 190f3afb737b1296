// A growable ring buffer: first-in first-out with removal from the middle. Once it has grown
// to the queue's working size it never allocates again, so a steady stream of messages costs
// no allocation per message.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace platform::user {

template <class T>
class Ring {
public:
    Ring() = default;
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }

    T& operator[](std::size_t i) { return slots_[(head_ + i) & (capacity_ - 1)]; }
    const T& operator[](std::size_t i) const { return slots_[(head_ + i) & (capacity_ - 1)]; }
    T& front() { return (*this)[0]; }
    T& back() { return (*this)[size_ - 1]; }

    void push_back(const T& value) {
        if (size_ == capacity_) grow();
        slots_[(head_ + size_) & (capacity_ - 1)] = value;
        ++size_;
    }

    void pop_front() {
        head_ = (head_ + 1) & (capacity_ - 1);
        --size_;
    }

    // Removes element i, keeping the order of the others.
    void erase(std::size_t i) {
        for (std::size_t j = i; j + 1 < size_; ++j) (*this)[j] = std::move((*this)[j + 1]);
        --size_;
    }

    template <class Predicate>
    void erase_if(Predicate predicate) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            if (predicate((*this)[i])) continue;
            if (kept != i) (*this)[kept] = std::move((*this)[i]);
            ++kept;
        }
        size_ = kept;
    }

    void clear() { size_ = 0; }

private:
    void grow() {
        const std::size_t capacity = capacity_ ? capacity_ * 2 : 16;
        auto slots = std::make_unique<T[]>(capacity);
        for (std::size_t i = 0; i < size_; ++i) slots[i] = std::move((*this)[i]);
        slots_ = std::move(slots);
        capacity_ = capacity;
        head_ = 0;
    }

    std::unique_ptr<T[]> slots_;
    std::size_t capacity_ = 0; // always 0 or a power of two
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

} // namespace platform::user
