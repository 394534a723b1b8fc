#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/BaixaDaProducao.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Formulário de Baixa da Produção": the goods a production order made
// enter the logged store's stock and go by a transfer to the store that
// keeps them; the order lines, and then the order, leave production.
class Tf_baixaprod : public QDialog
{
public:
    explicit Tf_baixaprod(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    const QList<LinhaDaProducao> &Lista() const { return m_lista; }

    void carregarOrdem(); // leaving the order number
    void Mais();
    void Menos();
    void Concluir();
    void NumeroDeSerie(const QString &texto); // F8, once typed
    void Detalhes(const QString &texto);      // "D", once typed
    void PedirNumeroDeSerie(); // F8 and its button: asks for the current line's serial number
    void AbrirDetalhes();      // "D" and its button: the current line's details

    QLineEdit *nrdoc = nullptr;
    QComboBox *cbempitem = nullptr, *cbemp = nullptr;
    QPlainTextEdit *mobs = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QTableWidget *t_ven = nullptr;
    QPushButton *btMais = nullptr, *btMenos = nullptr, *btConcluir = nullptr, *btFechar = nullptr,
                *btConsultar = nullptr, *btSaldo = nullptr, *btDetalhes = nullptr, *btSerie = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void abrir();
    qint64 destino() const;
    // The line check: fills the line from the stock view at the destination.
    bool conferir(LinhaDaProducao &linha);
    void acrescentar(LinhaDaProducao linha);
    void mostrarLista(int atual = -1);
    void celulaAlterada(int linha, int coluna);

    shell::IContextoDoMenu &m_contexto;
    QList<LinhaDaProducao> m_lista;
    // The store of the order loaded, which its entries carry and whose order
    // leaves production: "Empresa Cad" may have been changed since.
    qint64 m_empresaDaOrdem = 0;
    bool m_aberta = false;
    bool m_mostrando = false;
};

} // namespace vx::stock
