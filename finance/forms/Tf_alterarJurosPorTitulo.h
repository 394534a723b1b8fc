#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/ResumoDeCobranca.h"
#include "finance/receivables/TitulosAReceber.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// What one of the title dialogs below changes: its texts, the value of a
// title and how the change is written.
struct ValorAlteradoNosTitulos
{
    const char *objeto;
    QString titulo, rotulo, aplicar, coluna, invalido;
    std::function<Currency(const TituloDoJuros &)> ler;
    std::function<void(TituloDoJuros &, Currency)> mudar;
    std::function<void(Session &, const QList<ChaveDoTitulo> &, Currency)> gravar;
    // How the grid shows the value: plain "1500,00" when not given.
    std::function<QString(Currency)> exibir = {};
};

// "Altera Juros": the interest rate of a customer's titles, for all of them
// at once or one title at a time. A caller sets the titles, the customer's
// name and what to run when the dialog is closed with "Fechar".
class Tf_alterarJurosPorTitulo : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_alterarJurosPorTitulo(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // The titles' identities as the callers write them: each followed by ", ".
    void setStrCodAuto(const QString &listCodigo);
    void setLbCliente(const QString &desCliente);
    void setExecProcedure(std::function<void()> proc);

    QTableWidget *grade;
    QLabel *lbCliente;
    QLineEdit *edValorPercentual;
    QCheckBox *cbAplicar;
    QPushButton *BitBtn1, *btFechar, *btCancelar;

    void BitBtn1Click();
    void btFecharClick();

protected:
    Tf_alterarJurosPorTitulo(shell::IContextoDoMenu &contexto, ValorAlteradoNosTitulos valor, QWidget *parent);
    void showEvent(QShowEvent *e) override;
    // Esc and the window's close button: once a title was written the
    // caller's list is stale, so it is told as on "Fechar".
    void reject() override;

private:
    void mostrar();

    shell::IContextoDoMenu &m_contexto;
    ValorAlteradoNosTitulos m_valor;
    QList<int> m_autocods;
    QList<TituloDoJuros> m_titulos;
    std::function<void()> m_proc;
    bool m_alterou = false;
};

// "Alterar Custas": the collection costs of the titles, the same way.
class Tf_alterarCustasPorTitulo final : public Tf_alterarJurosPorTitulo
{
    Q_OBJECT
public:
    explicit Tf_alterarCustasPorTitulo(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

} // namespace vx::finance::forms
