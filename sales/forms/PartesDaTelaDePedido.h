#pragma once

// The parts the order screen (TForm_Vendas) is composed of, top to bottom:
// the customer and payment header with the credit strip, the item entry
// line with its other-unit panel, the tax deductions, the item details and
// the footer with the totals and the screen's buttons, with the item grid
// between the entry line and the deductions. Each part builds and names its
// controls and says which field of the key table (`pedidos::TeclasDoPedido`)
// each of them is; every field, list and button reports its keys to the
// screen (`teclas`), which carries out what the table decides.

#include "core/util/QtForward.h"
#include "sales/orders/entry/AdmissaoDoItem.h"
#include "sales/orders/entry/CreditoDoCliente.h"
#include "sales/orders/entry/TeclasDoPedido.h"
#include "sales/orders/entry/TotaisDoPedido.h"

#include <QWidget>

class QSpacerItem;

#include <functional>
#include <optional>

namespace vx::sales {

namespace pedidos {
class ResultadosDaPesquisa;
}

using CampoDaTela = std::optional<pedidos::CampoDoPedido>; // none: not a control of the part

// A list of the screen filled anew with `entradas`, the first one chosen.
void ListarNoCombo(QComboBox *c, const QStringList &entradas);
// The entries of code rows ("003 - CARTAO"), as their lists show them.
template <typename T>
QStringList Entradas(const QList<T> &linhas)
{
    QStringList e;
    for (const T &l : linhas)
        e << l.entrada();
    return e;
}

class ParteDoCliente final : public QWidget
{
    Q_OBJECT
public:
    ParteDoCliente(QObject *teclas, QWidget *dono);

    // The customer code as the field shows it, five digits.
    void MostrarCodigo(int cdcli);
    void MostrarCliente(int cdcli, const QString &nome);
    // The name trimmed, shown from its start however long.
    void MostrarNome(const QString &nome);
    // The credit strip: overdue and due titles, pendencies and cheques, the
    // overdue titles and returned cheques in red.
    void MostrarCredito(const pedidos::PainelDeCredito &painel);
    // The customer's credit balance, red below zero and blue above.
    void MostrarSaldo(Currency saldo);
    // A new order: the credit strip at zero, the purchase order and proposal empty.
    void Limpar();
    CampoDaTela campo(const QObject *o) const;

    QLineEdit *DBEdit180, *nomecli, *DBEdit3, *prop;
    QPushButton *BitBtn6, *Bt_Inforcli, *StaticText6, *SpeedButton10, *zas, *BitBtn1;
    QComboBox *cbfpg, *cbtipo, *NomeTab;
    QCheckBox *cborcamento;
    QGroupBox *RadioGroup1; // "Ordenar por saldo"
    QRadioButton *RadioButton1, *RadioButton2; // "Sim", "Não"
    QPushButton *Vencer, *vencidas, *cheques, *Credito, *Pedencias;
    QLabel *StaticText1;

signals:
    // A credit button pressed: the customer's financial detail in `modo`
    // ("Vencer", "Vencidos", "Cheques", "Pendencias", "Saldo"), with the
    // dialog's button `botao` ("Fechar", "Importar"; none for the rest).
    void detalheDoCredito(const QString &modo, const QString &botao);
};

class ParteDaEntrada final : public QWidget
{
public:
    ParteDaEntrada(QObject *teclas, QWidget *dono);

    // The row being typed given up: every field empty, the other unit hidden.
    void Limpar();
    // The item found: its description, unit, manufacturer and weight.
    void MostrarItem(const QString &descricao, const pedidos::ItemDoPedido &linha);
    // The other-unit panel of a produced composite row: `propria` first, then
    // the other units of the register; the factor at one.
    void MostrarOutraUnidade(const QString &propria, const QStringList &unidades);
    CampoDaTela campo(const QObject *o) const;

    QLineEdit *DBEdit1, *DBEdit187, *DBEdit4, *Edit2, *DBEdit2, *DBEdit190, *DBEdit191;
    QPushButton *StaticText8;
    // The titles above the fields; the last three follow the grid's mode.
    QLabel *Panel15, *Panel14, *Panel13, *Panel12, *Panel11, *Panel10, *Panel9, *Panel7, *Panel8;
    // The order's rows: "QTDE", "UNITÁRIO", "TOTAL"; the search results:
    // "LOCAL ", "VALOR", "EMBALAGEM".
    void MostrarTitulos(bool emPesquisa);
    QWidget *Panel2;
    QLabel *LbUnd;
    QComboBox *CbUnd;
    QLineEdit *Edit1;

protected:
    void changeEvent(QEvent *e) override;

private:
    // "TOTAL" reads "EMBALAGEM" in search mode: the wider title, in the font
    // the screen scaled to, sets its width and the room it keeps in the row.
    void ajustarTituloDoTotal();
    QSpacerItem *m_espacoDoTotal = nullptr;
    QBoxLayout *m_linhaDosCampos = nullptr;
    int m_espacamento = 0;
};

// "Panel16": the deductions per tax of a representative company; hidden at first.
class ParteDasDeducoes final : public QWidget
{
public:
    ParteDasDeducoes(QObject *teclas, QWidget *dono);

    // A new order: every deduction at zero.
    void Limpar();
    CampoDaTela campo(const QObject *o) const;
    // Leaving one of the edits: the deduction of its tax set from what was
    // typed, both edits of the tax showing it. True when the focus goes on
    // to the discount value.
    bool Sair(QObject *o, pedidos::PedidoEmDigitacao &pedido);

    // The tax-substitution base of the order ("+ ST"), shown, never typed.
    void MostrarSubstituicao(const pedidos::CabecalhoDoPedido &c);
    // Each deduction's value as the totals left it (the edit being typed in
    // keeps its text).
    void MostrarDeducoes(const pedidos::CabecalhoDoPedido &c);
    // The percentage of each deduction as the header holds it (a quote brought in).
    void MostrarPercentuais(const pedidos::CabecalhoDoPedido &c);

    QLineEdit *EdtPercICMS, *EdtVlICMS, *EdtPercIPI, *EdtVlIPI, *EdtPercPIS, *EdtVlPIS, *EdtPercCOFINS, *EdtVlCOFINS;
    QLineEdit *DBEdit6; // "+ ST"
};

// "Panel1": the prices, stock and note of the item being typed; hidden at first.
class ParteDosDetalhes final : public QWidget
{
public:
    explicit ParteDosDetalhes(QWidget *dono);

    void Mostrar(const pedidos::PainelDoItem &painel);
    // The wholesale price is shown only to a customer buying at wholesale.
    void MostrarAtacado(bool atacado);
    // `custo` and the entry quantity with the right to see costs and
    // purchases; the entry quantity field with the product register's right.
    void AplicarDireitos(bool verCusto, bool cadastroDeProdutos);

    QLabel *precomin, *precoven, *saldoEst, *precopromo, *custo, *lbatac, *lbvlatac, *obsitem, *Label25;
    QLabel *lbQtdeEntrada, *DBText1; // "Qtde Entrada:"
    QLabel *DataEntrada, *SaldoEntrada, *UltAltpreco, *prvChe, *qtdChe, *lbncm, *lbclasfis, *CodDoFab, *DBText4,
        *DBText3;
    QPushButton *SpeedButton3; // the item's picture
    // The refinements of the results: by the observation or factory code
    // (beside the observation) and by the manufacturer (beside the factory
    // reference), as the grid's keys R and F.
    QPushButton *SpeedButton7, *SpeedButton8;

private:
    bool m_verCusto = false;
};

class ParteDoRodape final : public QWidget
{
public:
    ParteDoRodape(QObject *teclas, QWidget *dono);

    // The customer's limit, what of it is used and what is left.
    void MostrarLimite(const pedidos::PainelDeCredito &painel);
    // The item count, the products and grand totals, the weight and, unless
    // it is being typed, the discount value.
    void MostrarTotais(const pedidos::PedidoEmDigitacao &pedido);
    void MostrarDescontoValor(const pedidos::CabecalhoDoPedido &c);
    void MostrarDescontoPercentual(const pedidos::CabecalhoDoPedido &c);
    // Both discounts at zero.
    void ZerarDescontos();
    // The key hints: the grid's F1 to F9, or without the right to F1 the three the user has.
    void MostrarAtalhos(bool comF1);
    // The hints of the item shown: F1 with its right, F6 for a produced item.
    void MostrarAtalhosDoItem(bool comF1, bool produzido);
    CampoDaTela campo(const QObject *o) const;

    QLabel *qtditem, *limite, *usado, *disponivel, *dbedit183, *DBText2, *PesoTotal, *Label23;
    QComboBox *cbempcad;
    QLineEdit *DBEdit5, *DBEdit185;
    QPushButton *SpeedButton2, *SpeedButton5, *dbgvenEditButton, *BitBtn2, *bt_Concluir, *grafico, *SpeedButton9,
        *SpeedButton4;
    QPushButton *SpeedButton1; // the desktop calculator
    QPushButton *SpeedButton6; // "Excel": the order's rows to a spreadsheet
    QLabel *Image1;            // the logo; a click opens the maker's site
};

class ModeloDoPedido;
class ModeloDaPesquisa;

// The item grid and its two faces: the order's rows and a search's results.
class ParteDaGrade final : public QWidget
{
public:
    ParteDaGrade(QObject *teclas, pedidos::PedidoEmDigitacao &pedido, const pedidos::ResultadosDaPesquisa &pesquisa,
                 QWidget *dono);

    bool EmPesquisa() const;
    // Told each time the grid turns to the order's rows (false) or to the results (true).
    std::function<void(bool emPesquisa)> modoMudou;
    void MostrarPedido();
    // The results, the grid focused on the first one.
    void MostrarResultados();
    // The order's rows read again, whichever face is shown.
    void RecarregarPedido();
    // The next page of results read, its first row highlighted.
    void MostrarMaisResultados(int primeira);
    // The highlighted row; `semLinha` when none is.
    int linhaAtual(int semLinha = 0) const;
    // The first eight columns as wide as given, the last one the rest of the
    // grid less `margem`.
    void Dimensionar(const QList<int> &larguras, int margem);
    // The order's rows as the grid shows them, whichever face is shown.
    const QAbstractItemModel &modeloDoPedido() const;
    // The description column of the order's rows typed over (a double
    // click opens it) while a quote may change its descriptions.
    void DescricaoEditavel(bool editavel);
    bool DescricaoEditavel() const;
    // Told after a row's description was typed over.
    std::function<void()> descricaoAlterada;
    // The price column of the order's rows typed over (a double click or a
    // key on its cell opens it, a "." typed there is a ",") for who may
    // change prices.
    void PrecoEditavel(bool editavel);
    bool PrecoEditavel() const;
    // Asked with the row and the typed text; true when the price was taken.
    std::function<bool(int linha, const QString &texto)> precoDigitado;
    // The description of a produced row typed over too, whatever the quote
    // allows (the configuration lets composed items be renamed).
    void DescricaoDosProduzidosEditavel(bool editavel);
    // Told with the row the cursor moved to, on either face.
    std::function<void(int linha)> linhaMudou;

    QTableView *dbgven;

private:
    // The widths again after the grid changed face or was read anew.
    void reaplicarLarguras();
    void reaplicarEdicao();
    // The current-row signal of the model just set.
    void seguirALinha();
    QList<int> m_larguras;
    int m_margem = 0;
    ModeloDoPedido *m_modelo;
    ModeloDaPesquisa *m_modeloDaPesquisa;
};

} // namespace vx::sales
