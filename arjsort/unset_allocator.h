// The allocator of arjsort's large lists: elements left unset when made, and
// the memory of a large list in whole 2 MB pages.
#pragma once
#include "platform/files/large_pages.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace arjsort {

// Elements are left unset when made, so a large list costs nothing before
// its parts are filled, each by the thread that works on it. A list of 2 MB
// or more is placed and sized in whole 2 MB pages, asked to come as such:
// filling it takes one fault per 2 MB instead of one per 4 KB.
template <class T> struct unset_allocator : std::allocator<T> {
    template <class U> struct rebind { using other = unset_allocator<U>; };
    unset_allocator() = default;
    template <class U> unset_allocator(const unset_allocator<U>&) {}

    static constexpr std::size_t large_page = std::size_t{2} << 20;

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < large_page) return static_cast<T*>(::operator new(bytes));
        const std::size_t whole = (bytes + large_page - 1) / large_page * large_page;
        void* at = ::operator new (whole, std::align_val_t{large_page});
        platform::advise_large_pages(at, whole);
        return static_cast<T*>(at);
    }
    void deallocate(T* p, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < large_page)
            ::operator delete(p);
        else
            ::operator delete (p, std::align_val_t{large_page});
    }

    template <class U, class... Args> void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <class T, class U> bool operator==(const unset_allocator<T>&, const unset_allocator<U>&) {
    return true;
}

} // namespace arjsort
