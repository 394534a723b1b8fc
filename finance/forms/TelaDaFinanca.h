#pragma once

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// What the finance windows do alike: they fill their lists the first time
// they are shown, not when created, so that a window made and never opened
// reads nothing; and their boxes stop reaching them before the boxes are
// destroyed, since a box that loses the focus then would call into a window
// already half gone.
class TelaDaFinanca : public QDialog
{
protected:
    TelaDaFinanca(shell::IContextoDoMenu &contexto, QWidget *parent);
    ~TelaDaFinanca() override;

    // Runs once, on the first show; the window catches its own errors.
    virtual void aoAbrir() = 0;
    // The first show has run to its end.
    bool aberta() const { return m_estado == Estado::Aberta; }

    void showEvent(QShowEvent *e) override;

    shell::IContextoDoMenu &m_contexto;

private:
    enum class Estado { Fechada, Abrindo, Aberta };
    Estado m_estado = Estado::Fechada;
};

} // namespace vx::finance::forms
