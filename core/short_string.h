#pragma once
// A text of fixed capacity N in code page 1252 bytes. Storing a longer value
// cuts it to N characters. One byte past the capacity is kept so that a
// sentinel may be written just after the last character.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zentora {

template <std::size_t N>
class ShortString {
public:
    static constexpr std::size_t Capacity = N;

    constexpr ShortString() = default;
    ShortString(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose
    ShortString(const char* s) { assign(std::string_view(s)); }  // NOLINT
    template <std::size_t M>
    ShortString(const ShortString<M>& other) { assign(other.view()); }  // NOLINT

    ShortString& operator=(std::string_view s) { assign(s); return *this; }
    ShortString& operator=(const char* s) { assign(std::string_view(s)); return *this; }
    template <std::size_t M>
    ShortString& operator=(const ShortString<M>& other) { assign(other.view()); return *this; }

    void assign(std::string_view s)
    {
        len_ = std::min(s.size(), N);
        if (len_ > 0) std::memmove(data_, s.data(), len_);
    }
    void clear() { len_ = 0; }

    std::size_t size() const { return len_; }
    bool empty() const { return len_ == 0; }
    std::string_view view() const { return {data_, len_}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }  // NOLINT

    // 0-based access to the slots 0..N; slot size() is where the sentinel goes.
    char operator[](std::size_t i) const { return i <= N ? data_[i] : ' '; }
    char& slot(std::size_t i) { return data_[std::min(i, N)]; }
    unsigned char byte(std::size_t i) const { return static_cast<unsigned char>((*this)[i]); }

    // Sets the length without touching the bytes (at most N).
    void setLength(std::size_t n) { len_ = std::min(n, N); }

    void append(std::string_view s)
    {
        const std::size_t room = N - len_;
        const std::size_t n = std::min(room, s.size());
        if (n > 0) std::memcpy(data_ + len_, s.data(), n);
        len_ += n;
    }
    void append(char c) { append(std::string_view(&c, 1)); }

    // Deletes count characters from pos (0-based); out-of-range parts are ignored.
    void erase(std::size_t pos, std::size_t count = std::string_view::npos)
    {
        if (pos >= len_) return;
        count = std::min(count, len_ - pos);
        std::memmove(data_ + pos, data_ + pos + count, len_ - pos - count);
        len_ -= count;
    }

    // Inserts at pos (0-based); what does not fit is cut off the end.
    void insert(std::size_t pos, std::string_view s)
    {
        pos = std::min(pos, len_);
        std::string joined;
        joined.reserve(len_ + s.size());
        joined.append(data_, pos).append(s).append(data_ + pos, len_ - pos);
        assign(joined);
    }

    bool contains(std::string_view t) const { return view().find(t) != std::string_view::npos; }
    std::size_t find(std::string_view t, std::size_t from = 0) const { return view().find(t, from); }
    bool startsWith(std::string_view t) const { return view().substr(0, t.size()) == t; }

    bool operator==(std::string_view other) const { return view() == other; }
    template <std::size_t M>
    bool operator==(const ShortString<M>& other) const { return view() == other.view(); }

private:
    std::size_t len_ = 0;
    char data_[N + 1] = {};
};

}  // namespace zentora
