#pragma once
// The main dispatch queue and cancellable work items. Everything runs on the main thread.
#include <functional>
#include <memory>

// A point in time on the platform's monotonic clock, in seconds.
struct DispatchTime {
  double segundos = 0;
  static DispatchTime now();
  friend DispatchTime operator+(DispatchTime t, double s) { return {t.segundos + s}; }
  friend bool operator<(DispatchTime a, DispatchTime b) { return a.segundos < b.segundos; }
};

// A block of work that can be cancelled before it runs. Once cancelled it never runs.
class DispatchWorkItem {
 public:
  explicit DispatchWorkItem(std::function<void()> bloco) : bloco_(std::move(bloco)) {}
  void cancel() { cancelado_ = true; }
  bool isCancelled() const { return cancelado_; }
  void perform() {
    if (!cancelado_ && bloco_) bloco_();
  }

 private:
  std::function<void()> bloco_;
  bool cancelado_ = false;
};

class DispatchQueue {
 public:
  static DispatchQueue& main();
  void async(std::function<void()> bloco);
  void async(const std::shared_ptr<DispatchWorkItem>& item);
  void asyncAfter(DispatchTime prazo, std::function<void()> bloco);
  void asyncAfter(DispatchTime prazo, const std::shared_ptr<DispatchWorkItem>& item);

 private:
  DispatchQueue() = default;
};
