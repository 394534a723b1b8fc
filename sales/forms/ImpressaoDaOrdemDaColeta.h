#pragma once

#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
class RegistroDeTelas;
}

namespace vx::sales {

// "TF_RelColeta" in the registry: prints the payment order of a saved
// collection for the screens that cannot link the register's layouts. The
// caller sets the property "destino" (a printer name, a ".pdf" file, or
// empty for the default printer) and invokes ImprimirOrdem.
class TF_RelColetaDaOrdem final : public QWidget
{
    Q_OBJECT
public:
    explicit TF_RelColetaDaOrdem(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    // Prints without preview; false, with the message shown, on a failure.
    Q_INVOKABLE bool ImprimirOrdem(qlonglong cdcoleta);
    // The cash report of a period ("dd/MM/yyyy"), previewed.
    Q_INVOKABLE bool PreverCaixa(const QString &ini, const QString &fim);
    // The collection tally of the stock query with these bounds and item
    // ("0": all), previewed: the caller's own query, run again here.
    Q_INVOKABLE bool PreverApuracao(const QString &ini, const QString &fim, const QString &item);

private:
    shell::IContextoDoMenu &m_contexto;
};

// "VerificarCaixaDoOperador" in the registry: the open-register check for
// the screens that cannot link the register's dialogs (the rental
// settlement). Verificar gives the register to use, or -1 when the caller
// must not go on.
class TF_VerificaCaixa final : public QWidget
{
    Q_OBJECT
public:
    explicit TF_VerificaCaixa(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    Q_INVOKABLE int Verificar();
    // The card's instalments (TFormQtdeParcelas); 0 when not confirmed.
    Q_INVOKABLE int Parcelas(const QString &cartao, const QString &valor);

private:
    shell::IContextoDoMenu &m_contexto;
};

void setupOrdemDaColetaScreens(shell::RegistroDeTelas &registry);

} // namespace vx::sales
