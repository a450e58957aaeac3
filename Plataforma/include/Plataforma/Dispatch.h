#pragma once
// The main dispatch queue and cancellable work items. Everything runs on the main thread.
#include <functional>
#include <memory>

namespace mac {

// A point in time on the platform's monotonic clock; adding seconds gives a later one.
class DispatchTime {
 public:
  static DispatchTime now();
  friend DispatchTime operator+(DispatchTime t, double s) { return DispatchTime(t.segundos_ + s); }
  friend bool operator<(DispatchTime a, DispatchTime b) { return a.segundos_ < b.segundos_; }

 private:
  explicit DispatchTime(double segundos) : segundos_(segundos) {}
  friend double segundosNoRelogio(DispatchTime instante);
  double segundos_;
};

// The project's own, beside the Mac's: the moment as seconds on the monotonic clock (on a Mac,
// its uptimeNanoseconds / 1e9). Only differences between two moments mean anything.
inline double segundosNoRelogio(DispatchTime instante) {
  return instante.segundos_;
}

// A block of work that can be cancelled before it runs. Once cancelled it never runs.
class DispatchWorkItem {
 public:
  explicit DispatchWorkItem(std::function<void()> block);
  // Held by std::shared_ptr, as the queue holds it: a copy by value is not made.
  DispatchWorkItem(const DispatchWorkItem&) = delete;
  DispatchWorkItem& operator=(const DispatchWorkItem&) = delete;

  void cancel();
  bool isCancelled() const;
  // Runs the block now, on the caller's thread, unless the item was cancelled.
  void perform();

  // The block and whether it was cancelled, defined by the backend.
  struct Dados;

 private:
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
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

}  // namespace mac
