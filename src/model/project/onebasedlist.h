#pragma once

#include "framework/core/runtimeexception.h"

#include <QString>
#include <vector>

// A collection numbered from 1, as the project's cards, sounds, sprites,
// methods and click areas are: items 1 to count(), so count() is also the
// last index. Iteration visits items 1 to count() in order.
template <typename T>
class OneBasedList
{
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    int count() const { return int(items_.size()); }
    bool isEmpty() const { return items_.empty(); }

    // Item n, 1 to count(); any other n raises OutOfBoundsException.
    T& operator[](int n) { return items_[checked(n)]; }
    const T& operator[](int n) const { return items_[checked(n)]; }

    void append(T item) { items_.push_back(std::move(item)); }
    void resize(int count) { items_.resize(size_t(count)); }
    void reserve(int count) { items_.reserve(size_t(count)); }
    void clear() { items_.clear(); }
    // Removes element n, closing the gap.
    void removeAt(int n) { items_.erase(items_.begin() + std::ptrdiff_t(checked(n))); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    size_t checked(int n) const
    {
        if (n < 1 || n > count()) [[unlikely]]
            outOfRange(n, count());
        return size_t(n - 1);
    }
    // Apart, so that a look-up carries no exception of its own.
    [[noreturn, gnu::cold, gnu::noinline]] static void outOfRange(int n, int count)
    {
        throw OutOfBoundsException(QStringLiteral("Index %1 outside 1 to %2").arg(n).arg(count));
    }

    std::vector<T> items_;
};
