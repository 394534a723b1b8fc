#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/emissao/SeletorDeProdutos.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

class RegrasDaNota;

// "Importa Produtos": the product picker of a consumer's invoice.
class Tf_ImportaProdutos final : public QWidget
{
public:
    Tf_ImportaProdutos(shell::IContextoDoMenu &contexto, RegrasDaNota &nota, QWidget *parent = nullptr);
    ~Tf_ImportaProdutos() override;

    SeletorDeProdutos &seletor() { return m_seletor; }
    bool modoDeBusca() const { return m_busca; }

    void FormShow();
    // Entering the price-table list: refilled for a user who may sell by
    // another table, the first entry shown and not applied.
    void NomeTabEnter();
    void NomeTabClick();
    void DBEdit1Exit();
    void DBEdit187Buscar();
    void Edit2Buscar();
    // Enter, "1" or "2" on a search result.
    void EscolherResultado(int linha, QChar tecla);
    void DBEdit4Exit();
    void DBEdit2Exit();
    void DBEdit190Exit();
    void DBEdit191Exit();
    void dbgvenEditButtonClick();
    void BitBtn1Click();

    // The texts of the status panels over the entry fields, which serve as
    // the grid's headings.
    QStringList PaineisDoSTBV() const;
    // The button of the current row's price cell (the general discount);
    // null while the price column cannot be edited.
    QToolButton *BotaoDoPreco() const { return m_botaoDoPreco; }

    QComboBox *NomeTab;
    QWidget *STBV;
    // Code, description search, unit, manufacturer search, weight, quantity, price.
    QLineEdit *DBEdit1, *DBEdit187, *DBEdit4, *Edit2, *DBEdit2, *DBEdit190, *DBEdit191;
    QTableView *dbgven;
    QLabel *lbtotal;
    QPushButton *BitBtn1;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void carregarTabelas();
    void mostrarLista();
    void ajustarColunas();
    void mostrarBotaoDoPreco();
    bool podeAlterarPreco() const;
    void mostrarResultados();
    // The row found but not yet left by its price is dropped, as a row
    // being entered is when a table is picked or the user backs out of it.
    void descartarLinhaEmEntrada();
    // A supervisor's release for the row being entered when its product
    // asks for one of a user who is not an administrator; refused, the row
    // goes with its message and the code takes the focus (false).
    bool liberarLinhaEmEntrada();
    // While the grid has the focus the entry fields show nothing; leaving
    // it they show the row being entered again.
    void desligarCampos();
    void religarCampos();
    // The row being entered found again after rows before it left the list.
    void acharLinhaEmEntrada();
    void gravarCelula(int linha, int coluna, const QString &texto);
    void incluir(const ProdutoEncontrado &p, bool minimo, bool peloCodigo = false);
    bool buscar(QLineEdit *caixa, bool porFabricante);
    bool pode(const char *direito) const;
    // Enter or Down in the description or manufacturer box: its search,
    // unless the row being entered has code 0.
    void pesquisarPelaCaixa(QLineEdit *caixa);

    shell::IContextoDoMenu &m_contexto;
    RegrasDaNota &m_nota;
    SeletorDeProdutos m_seletor;
    std::vector<ProdutoEncontrado> m_resultados;
    QStandardItemModel *m_modelo;
    QList<QLabel *> m_paineis;
    QPointer<QToolButton> m_botaoDoPreco;
    QPersistentModelIndex m_celulaDoBotao;
    bool m_busca = false;
    bool m_centrada = false;
    bool m_preenchendo = false; // the grid being filled: no cell was typed into
    int m_atual = -1;
    // The last text the description box searched, for as long as the picker lives.
    QString m_descricaoAnterior;
};

} // namespace vx::nfe
