// An owning pointer whose copy is a copy of the thing owned, so that records with optional parts copy by default.
#pragma once

#include <memory>

template <typename T>
class clone_ptr : public std::unique_ptr<T> {
public:
    clone_ptr() = default;
    clone_ptr(std::nullptr_t) {}
    template <typename U>
    clone_ptr(std::unique_ptr<U> owned) : std::unique_ptr<T>(std::move(owned)) {}
    clone_ptr(const clone_ptr& other) : std::unique_ptr<T>(other ? CopyOf(*other) : nullptr) {}
    clone_ptr(clone_ptr&&) noexcept = default;

    clone_ptr& operator=(clone_ptr other) noexcept {
        this->swap(other);
        return *this;
    }

    // The thing owned, made first when there is none.
    T& Ensure() {
        if (!*this)
            this->reset(std::make_unique<T>().release());
        return **this;
    }

private:
    static std::unique_ptr<T> CopyOf(const T& original) {
        if constexpr (std::is_polymorphic_v<T>)
            return original.Clone();
        else
            return std::make_unique<T>(original);
    }
};
