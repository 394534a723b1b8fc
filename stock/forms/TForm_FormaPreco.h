#pragma once

#include "core/util/QtForward.h"
#include "stock/products/FormacaoDePrecos.h"
#include "stock/products/RelatorioDeReajuste.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class CamposDeCodigo;

// The formation list as a model over the paged load: rows come a page at a
// time as the grid scrolls; edits stay in the rows until "Gravar".
class ModeloDaFormacao : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ModeloDaFormacao(QObject *dono = nullptr);

    static constexpr int TamanhoDaPagina = 200;

    // The columns' fields, in the grid's order ("_e", "valcmp", …).
    static const QStringList &Campos();
    static int ColunaDoCampo(const QString &campo);

    // Replaces the list by the load of `filtro` (its first page). A failed
    // load leaves the list closed.
    void Abrir(Session &consulta, const Clock &relogio, const FiltroDaFormacao &filtro);
    void Fechar();
    bool aberto() const { return m_aberto; }
    // Every page still to come; a failed read raises vx::Error.
    void CarregarTudo();
    // Rows of an invoice appended, skipping products already in the list
    // (every page of it), each posted as it is appended, with `coluna` (the
    // grid's current column) deciding Tipo. A closed list is first opened
    // again with the last load's filter, so its rows come back before the
    // invoice's.
    int Acrescentar(const QList<LinhaDaFormacao> &linhas, int coluna = -1);

    TFormaPrecoModoLucro modo = TFormaPrecoModoLucro::fplMinimo;
    LinhaDaFormacao &Linha(int r) { return m_linhas[r]; }
    const QList<LinhaDaFormacao> &Linhas() const { return m_linhas; }
    void RemoverLinha(int r);
    // The posting steps of an edited row, `coluna` deciding Tipo.
    void Postar(int linha, int coluna);
    bool editada(int linha) const { return m_editadas.contains(linha); }
    // The stripes and black text are the list's own painting; with several
    // rows selected the grid paints them as it does any selection.
    void Listras(bool ligadas);
    bool listras() const { return m_listras; }
    // A column holding one of the row's stored numbers (not a calculated one).
    static bool ColunaDeValor(int coluna);
    // Puts `valor` in that number of the row, as typed into the cell.
    void Definir(int linha, int coluna, Currency valor);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int papel) override;
    bool canFetchMore(const QModelIndex &pai) const override;
    // The grid asks for the next page as it scrolls: a failed read cannot
    // be thrown through the grid, so it is handed to `falhou` and the grid
    // asks no more until the rows are read again by CarregarTudo or a load.
    void fetchMore(const QModelIndex &pai) override;

signals:
    void falhou(const QString &mensagem, const QString &detalhe);

private:
    void lerPagina();

    Session *m_consulta = nullptr;
    const Clock *m_relogio = nullptr;
    FiltroDaFormacao m_filtro;
    QList<LinhaDaFormacao> m_linhas;
    QSet<int> m_editadas;
    // The products of the load in its order, fixed when it ran, and the
    // first of them whose row is still to be read.
    QList<ChaveDaFormacao> m_chaves;
    qsizetype m_proxima = 0;
    bool m_aberto = false;
    bool m_fim = true;
    bool m_houveCarga = false;
    bool m_leituraFalhou = false;
    bool m_listras = true;
};

// "Formação de Preço de Varejo": the retail price formation, one instance
// in the tab "Formação" of the main window.
class TForm_FormaPreco : public QWidget
{
    Q_OBJECT

public:
    explicit TForm_FormaPreco(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TForm_FormaPreco() override;

    void BitBtn1Click(); // "OK": loads the list
    void BitBtn3Click(); // "Imprimir"
    void BitBtn4Click(); // "Gravar"
    void LimparClick();
    void SpeedButton3Click(); // "F9": the current column's value in every row
    void BitBtn6Click();      // "Notas de Entrada": the entry-invoice list, modal
    // F2 in the product's code or either of its buttons: products in stock.
    void PesquisarProduto();
    // Leaving the product's code: its description into "Descrição".
    void Edit2Exit();
    // The entry-invoice list's fill: the invoice's products appended.
    void PreencherComNota(int codfor, const QString &nrnfc);

    QString defor;
    ModeloDaFormacao *qview = nullptr;
    QLineEdit *edfor = nullptr, *ednom = nullptr, *edund = nullptr, *edgru = nullptr, *Numnf = nullptr, *Data = nullptr,
              *Edit2 = nullptr, *edtCST = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *chkVenda = nullptr, *chkMargem = nullptr,
              *chkCusto = nullptr;
    QRadioButton *rbtcusto = nullptr, *rbtminimo = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr,
                *BitBtn6 = nullptr, *Limpar = nullptr, *SpeedButton3 = nullptr;
    // "F2": the supplier, the group and the product looked up into their filters.
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton4 = nullptr, *SpeedButton5 = nullptr;
    QLabel *lbcodigo = nullptr, *lbdescricao = nullptr, *Label19 = nullptr, *lbCompra = nullptr;
    QTableView *DBGrid1 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    FiltroDaFormacao ambiente() const;
    void postarPendente();
    void rodape();
    DadosDoReajuste dadosDoRelatorio();

    shell::IContextoDoMenu &m_ctx;
    CamposDeCodigo *m_codigos = nullptr;
    QHash<int, QString> m_cacheItens; // product code → description
};

} // namespace vx::stock
