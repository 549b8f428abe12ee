// Exceptions cannot unwind through Windows' own frames, so every function that Windows calls back runs its body
// inside GuardCallback.
#pragma once

// Inside a catch block: tells the user what went wrong. The program goes on.
void ReportCurrentException() noexcept;

// The body's result; zero when it throws.
template <typename Body>
auto GuardCallback(Body&& body) noexcept -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        ReportCurrentException();
        return decltype(body())();
    }
}
