#pragma once

namespace vx {

// Widgets live on the GUI thread only: one made on a worker dies later in
// Qt's timers, far from the fault. While a guard lives, every widget
// created on another thread is reported where it is created, through the
// guard's reaction (a fatal stop by default). A later guard's reaction
// stands in front of the earlier one until it goes.
class GuardaDaThreadDaTela
{
public:
    using Reacao = void (*)(const char *classe);
    explicit GuardaDaThreadDaTela(Reacao reagir = nullptr);
    ~GuardaDaThreadDaTela();
    GuardaDaThreadDaTela(const GuardaDaThreadDaTela &) = delete;
    GuardaDaThreadDaTela &operator=(const GuardaDaThreadDaTela &) = delete;

private:
    Reacao m_anterior;
};

// For code about to show a window: true on the GUI thread; anywhere else
// the fault is reported as the guard reports it and the answer is false.
bool ExigirThreadDaTela(const char *onde);

} // namespace vx
