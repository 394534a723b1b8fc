#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ConsultaDeMovimentos.h"
#include "stock/inventory/MovimentacaoDeEstoque.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Movimentação de Estoque": one stock document typed by hand — items with
// quantities and unit values that enter or leave one company's stock for
// one reason, optionally passed on as an entry into another company — and
// posted whole by "Concluir".
class Tf_MovEst : public QDialog
{
public:
    explicit Tf_MovEst(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // A line of the list with what the stock view showed of its product.
    struct Linha
    {
        LinhaDoMovimento movimento;
        QString referencia;
        Currency saldoLocal;
    };
    const QList<Linha> &Lista() const { return m_lista; }

    void tipoChange();     // the direction changed
    void CheckBox1Click(); // "Transferência"
    void edtItemEnter();   // Enter in "Pesquisar item"
    void Mais();           // "+"
    void Menos();          // "-"
    void Concluir();
    void Consultar();      // "Consultar": a posted document's items into the list
    void ImportarItens(const QList<ItemDoDocumento> &itens);

    QLineEdit *edtNumDoc = nullptr, *edtItem = nullptr;
    QComboBox *tipo = nullptr, *cbemp = nullptr, *dep = nullptr, *ComboBox2 = nullptr, *tipoDestino = nullptr;
    QDateEdit *data = nullptr;
    QGroupBox *rb = nullptr;
    QButtonGroup *motivos = nullptr;
    QCheckBox *CheckBox1 = nullptr, *ChkDataSld = nullptr, *CheckBox2 = nullptr;
    QWidget *painelDestino = nullptr;
    QTableWidget *grade = nullptr;
    QLabel *lblRef = nullptr;
    QPlainTextEdit *obs = nullptr;
    QPushButton *btMais = nullptr, *btMenos = nullptr, *btConcluir = nullptr, *btConsultar = nullptr, *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void abrir();
    void montarMotivos();
    DirecaoDoMovimento direcao() const;
    QString motivo() const;
    qint64 empresa() const;
    std::optional<qint64> destino() const;
    void conferirDestino();
    // The posting rule: fills line `i` from the stock view, or removes it.
    void postarLinha(int i);
    void acrescentarItem(const ItemDoMovimento &item, bool postar);
    void pesquisarPorCodigo(qint64 codigo);
    // The product lookup over the stock view; `texto` (a description typed
    // in the search box) adds the balance column and searches at once.
    std::optional<qint64> escolherItem(const QString &texto);
    void celulaAlterada(int linha, int coluna);
    void editarNota();
    void mostrarLista(int atual = -1);
    void imprimir(const DocumentoDoMovimento &documento, const QString &numero);

    shell::IContextoDoMenu &m_contexto;
    QList<Linha> m_lista;
    QString DescAnt;
    bool m_aberta = false;
    bool m_mostrando = false;
};

} // namespace vx::stock
