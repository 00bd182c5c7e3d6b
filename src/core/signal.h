#pragma once
// Synchronous typed notifications. Listeners run in connection order; a Connection
// disconnects itself when destroyed, so objects that die never leave a dangling listener.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tevra {

class Connection {
  public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            disconnect();
            disconnect_ = std::exchange(o.disconnect_, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (disconnect_) std::exchange(disconnect_, nullptr)();
    }
    bool connected() const { return static_cast<bool>(disconnect_); }

  private:
    std::function<void()> disconnect_;
};

template <typename... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // The returned handle must be kept; dropping it disconnects at once.
    [[nodiscard]] Connection connect(Slot slot) {
        const auto id = ++state_->next_id;
        state_->slots.push_back({id, std::make_shared<Slot>(std::move(slot))});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto s = weak.lock()) {
                std::erase_if(s->slots, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    // Listeners connected or disconnected during delivery take effect on the next emit;
    // a listener disconnected mid-delivery is not called afterwards.
    void emit(Args... args) const {
        auto snapshot = state_->slots;
        for (const auto& e : snapshot) {
            if (!contains(e.id)) continue;
            (*e.slot)(args...);
        }
    }
    void operator()(Args... args) const { emit(args...); }

    std::size_t size() const { return state_->slots.size(); }

  private:
    struct Entry {
        unsigned long id;
        std::shared_ptr<Slot> slot;
    };
    struct State {
        std::vector<Entry> slots;
        unsigned long next_id = 0;
    };
    bool contains(unsigned long id) const {
        for (const auto& e : state_->slots)
            if (e.id == id) return true;
        return false;
    }
    std::shared_ptr<State> state_;
};

}  // namespace tevra
