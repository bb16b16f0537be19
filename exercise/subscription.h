#pragma once
// Listeners of a model's events, each held by a handle: a listener is
// called until its handle is cancelled or destroyed, whichever of the
// model and the listener goes first.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zentora {

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> list, std::function<void()> cancel) : list_(std::move(list)), cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Cancel();
            list_ = std::move(other.list_);
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    // No more calls; safe after the model is gone.
    void Cancel()
    {
        if (cancel_ && !list_.expired()) cancel_();
        cancel_ = nullptr;
        list_.reset();
    }
    bool Active() const { return cancel_ && !list_.expired(); }

private:
    std::weak_ptr<void> list_;
    std::function<void()> cancel_;
};

template <class... Args>
class Subscribers {
public:
    using Listener = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Listener listener)
    {
        const std::uint64_t id = list_->nextId++;
        list_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<List> list = list_;
        return Subscription(list_, [list, id] {
            if (auto l = list.lock()) std::erase_if(l->entries, [id](const Entry& e) { return e.id == id; });
        });
    }

    // In the order subscribed. A listener may cancel itself or another one:
    // a cancelled one is not called again, also within this round.
    void Notify(Args... args) const
    {
        const std::vector<Entry> round = list_->entries;
        for (const Entry& e : round) {
            const bool stillThere = std::any_of(list_->entries.begin(), list_->entries.end(),
                                                [&](const Entry& now) { return now.id == e.id; });
            if (stillThere) (*e.listener)(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct List {
        std::uint64_t nextId = 0;
        std::vector<Entry> entries;
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace zentora
