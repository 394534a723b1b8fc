#pragma once

#include "core/util/QtForward.h"
#include "stock/forms/Tf_NotaForm.h"
#include "stock/inventory/Transferencias.h"
#include "stock/purchasing/PosicaoDeEstoque.h"

#include <QWidget>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Transferencia Entre Lojas": the sending store prepares and concludes a
// transfer (reserving what it sends); the receiving store accepts it
// (posting the exit and the entry) or rejects it.
class Tf_TransfLojas : public QWidget, public IDestinoDaPosicao, public IDestinoDaNotaDeEntrada
{
public:
    explicit Tf_TransfLojas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    struct Linha
    {
        LinhaDaTransferencia transferencia;
        QString mrcitem;
        Currency qtembitem, saldoLocal, disponivel;
    };
    const QList<Linha> &Lista() const { return m_lista; }
    const QList<TransferenciaAberta> &Abertas() const { return m_abertas; }

    void Abrir();               // opening, and again after each conclusion
    void NovaTransferencia();
    void sairDoDestino();        // the destination was left: requisition import
    void Mais();
    void Menos();
    void AbrirPosicaoDeEstoque(); // F2 in the grid: the stock position, tag 2
    void NotasDeEntrada();   // "Notas de Entrada": the entered notes, tag 1
    // Each product posted as a line typed here (balance and duplicates
    // checked): the position's marked rows with the store's balance, a
    // note's products with the quantity it brought.
    void ReceberDaPosicao(const QList<LinhaDaPosicao> &marcadas) override;
    void ReceberDaNota(const QList<ProdutoDaNotaParaTransferir> &produtos) override;
    void ConcluirTransferencia();
    void Aceitar();
    void Rejeitar();

    // The user confirmation, replaced by tests; returns the confirmed user's
    // code, or empty when none was confirmed.
    std::function<QString()> confirmarUsuario;
    // The requisition chooser; returns NrReq, EmpReq and EmpLocal (0: none).
    std::function<std::tuple<qint64, qint64, qint64>(qint64 local, qint64 quePediu)> escolherRequisicao;
    // The terminal's print mode and, in "MODO GRÁFICO", the name of the
    // person responsible for the load; replaced by tests.
    std::function<QString()> modoDeImpressao;
    std::function<QString()> perguntarRecebedor;

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *emp1 = nullptr;
    QComboBox *emp2 = nullptr;
    QTableWidget *t_ven = nullptr, *gradeTransf = nullptr, *gradeItens = nullptr;
    QLabel *lblSaldo = nullptr, *lblItens = nullptr, *lblNota = nullptr;
    QPlainTextEdit *obs = nullptr, *obsRecebimento = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "Imprimir Matricial"
    QPushButton *btNova = nullptr, *btConcluir = nullptr, *btMais = nullptr, *btMenos = nullptr, *btNotas = nullptr,
                *btAceitar = nullptr, *btRejeitar = nullptr, *btConsultar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint64 origem() const;
    qint64 destino() const;
    void postar(Linha linha);
    void mostrarLista(int atual = -1);
    void celulaAlterada(int linha, int coluna);
    // A code typed over a line's: the line becomes that product, or goes.
    void trocarProduto(int linha, const QString &digitado);
    void mostrarAbertas();
    void mostrarItensDaAberta(int linha);
    // The open transfer of the grid's row and who receives it, once the
    // question is answered yes and the user confirmed who he is.
    std::optional<std::pair<qint64, ContextoDaTransferencia>> confirmarRecebimento(const QString &pergunta);
    DocumentoDaTransferencia documento(qint64 numero, const stock::NovaTransferencia &t) const;

    shell::IContextoDoMenu &m_contexto;
    QList<Linha> m_lista;
    QList<TransferenciaAberta> m_abertas;
    bool m_preparando = false;
    bool m_aberta = false;
    bool m_mostrando = false;
    qint64 NrReq = 0, EmpReq = 0, EmpLocal = 0;
};

} // namespace vx::stock
