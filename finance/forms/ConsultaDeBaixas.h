#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/payables/ContasPagas.h"
#include "finance/payables/RelatoriosDePagar.h"
#include "finance/receivables/ContasRecebidas.h"
#include "finance/receivables/RelatoriosDeRecebidas.h"

#include <QColor>

#include <functional>
#include <utility>

class QStandardItemModel;

namespace vx::finance::forms {

struct FeicaoDaConsultaDeBaixas;

// The query of settled titles, of either side: the settlements of a period
// under the filters, their count and total, a summary on a second page, the
// reversal of a settlement and the corrections an entitled user may make,
// the printouts and the export of either list.
//
// ".:: Contas Recebidas" (`Tf_ConsRelCtaRecebidas`) lists the settlements
// of receivable titles with the interest still to receive, the amounts by
// payment type and, with "Contas Recebidas - Alterar Observação", the
// correction of a remark; four printouts.
// "Consulta de Contas Pagas" (`Tf_ConsRelPagas`) lists the payments of
// payable titles, the paid amounts by account and, with "Contas Pagas -
// Extornar", the reversal and the change of a payment's account, type or
// carrier by Enter; corrections of the invoice number, observations and
// arrival date are stored as typed.
//
// What the two differ in, from captions and rights to the filters each
// offers and the names its boxes go by, is a row of data
// (`FeicaoDaConsultaDeBaixas`); a box the side does not offer is null.
class ConsultaDeBaixas : public TelaDaFinanca
{
    Q_OBJECT
public:
    ConsultaDeBaixas(const FeicaoDaConsultaDeBaixas &feicao, shell::IContextoDoMenu &contexto,
                     QWidget *parent = nullptr);

    // Both sides.
    QComboBox *cbemp, *cbempcad, *cbusu;
    QLineEdit *Edit1, *obs, *tit, *ini, *fin;
    QCheckBox *CheckBox1;
    QTabWidget *PageControl1;
    QTableWidget *DBGrid1;
    QPushButton *BitBtn1, *Button1, *SpeedButton1; // Imprimir, Excel, F2

    // One box each, named as each side names it: the invoice number, the
    // payment type, the carrier, the summary grid, the total and the count.
    QLineEdit *nota;
    QLineEdit *&nf = nota;
    QComboBox *tipo;
    QComboBox *&cbpg = tipo;
    QComboBox *portador;
    QComboBox *&cbban = portador;
    QTableWidget *GDTpg;
    QTableWidget *&DBGrid2 = GDTpg;
    QLabel *StaticText1;
    QLabel *&total = StaticText1;
    QLabel *StaticText2;
    QLabel *&qtde = StaticText2;

    // The buttons that query, reverse and close, under the names each side
    // gives them: received "BitBtn2", "BitBtn3", "BitBtn4"; paid "BitBtn3",
    // "BitBtn5", "BitBtn2".
    QPushButton *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr;

    // The received settlements only.
    QComboBox *cbven = nullptr, *cond = nullptr;
    QLineEdit *Edit2 = nullptr;
    QCheckBox *CheckBox4 = nullptr, *CheckBox3 = nullptr, *chkAgruparDtBaixa = nullptr, *CheckBox2 = nullptr,
              *cktotalizador = nullptr;
    QRadioButton *ordemNota = nullptr, *ordemCliente = nullptr;
    QLabel *JurRebr = nullptr, *lbobs = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // The paid ones only.
    QComboBox *cbcta = nullptr;
    QLabel *lbEmp1 = nullptr;
    // The date considered: Baixa, Movimento, Vencimento; the order: Baixa, Vencto, Fornecedor.
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QList<QRadioButton *> _ord;

    void consultar();
    void imprimir();
    void exportar();
    void estornar();
    // The received list's menu: the filters cleared and the query run by
    // the current row's title, invoice or customer, or for today.
    void Ttulo1Click();
    void Nota1Click();
    void Fornecedor1Click();
    void DeHoje1Click();
    // The paid list: the account, type or carrier of the current payment
    // changed by Enter on its column.
    void alterarPorEnter(int coluna);

    const FeicaoDaConsultaDeBaixas &feicao() const { return m_feicao; }
    const QList<BaixaRecebida> &baixas() const { return m_recebidas; }
    const QList<RecebidoPorTipo> &tipos() const { return m_tipos; }
    const QList<PagamentoListado> &pagamentos() const { return m_pagas; }

protected:
    void aoAbrir() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool pagas() const;
    void montarRecebidas();
    void montarPagas();
    // A pick list of the filters; on the paid side read again as it drops down.
    QComboBox *listaDaConsulta(const char *nome, bool editavel, std::function<void()> reler);
    void relerEmpresas();
    void ligar();
    void chaveDigitada(QLineEdit *chave);
    int quantas() const;
    bool temDireito() const;

    void consultarRecebidas();
    void consultarPagas();
    FiltroDeRecebidas filtroDasRecebidas() const;
    FiltroDePagas filtroDasPagas() const;
    // The list's rows into the grid, an open title's in its colour.
    void mostrarLista();
    QStringList celulas(int linha) const;
    void mostrarTipos();
    void linhaAtual();
    void gravarCelula(int linha, int coluna);
    void gravarRecebida(int linha, int coluna);
    void gravarPaga(int linha, int coluna);
    void limparParaAtalho();
    void pelaLinha(const std::function<void(const BaixaRecebida &)> &preencher);
    void encherVendedores();
    void imprimirRecebidas();
    void imprimirPagas();
    void exportarRecebidas(QStandardItemModel &modelo) const;
    CabecalhoDeRecebidas cabecalhoDasRecebidas() const;
    CabecalhoDePagar cabecalhoDasPagas() const;

    const FeicaoDaConsultaDeBaixas &m_feicao;
    QPushButton *m_consultar = nullptr, *m_estornar = nullptr;
    QList<BaixaRecebida> m_recebidas;
    QList<RecebidoPorTipo> m_tipos;
    QList<PagamentoListado> m_pagas;
    QList<ContaDoResumo> m_contas;
    FiltroDePagas m_filtroDasPagas;
    bool m_enchendo = false;
};

// The names the menu opens the two sides by, each the query on its own row.
class Tf_ConsRelCtaRecebidas final : public ConsultaDeBaixas
{
    Q_OBJECT
public:
    explicit Tf_ConsRelCtaRecebidas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

class Tf_ConsRelPagas final : public ConsultaDeBaixas
{
    Q_OBJECT
public:
    explicit Tf_ConsRelPagas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

// What the two sides of the query of settled titles differ in.
struct FeicaoDaConsultaDeBaixas
{
    enum class Lado { Pagas, Recebidas } lado;
    // Its form name and caption.
    QString objeto, titulo;
    // The settlement table whose users the user list offers.
    QString tabelaDasBaixas;
    // The menu item whose right the correction (and, of the paid ones, the
    // reversal) asks for.
    QString direito;
    QString perguntaDoEstorno;
    // The period's label a wrong date is told by.
    QString rotuloDoPeriodo;
    bool empresaEditavel;
    int larguraDaPessoa, larguraDaObs, larguraDoTitulo, larguraDaNota;
    // The title and invoice boxes turn what is typed to capitals.
    bool maiusculasNoTitulo;
    // After the title box the focus goes to the query even when it is empty.
    bool tituloSempreVaiAConsulta;
    const char *nomeDaNota, *nomeDoTipo, *nomeDoPortador, *nomeDoResumo, *nomeDoTotal, *nomeDaQtde;
    QString marca, dicaDaMarca; // "CheckBox1"
    struct Botao
    {
        QPushButton *ConsultaDeBaixas::*membro;
        const char *nome;
        QString texto, dica;
    };
    Botao consulta, estorno, fecha;
    // The bar's buttons from the left: 'i' print, 'x' export, 'e' reverse, 'f' close.
    const char *barra;
    QStringList colunas;
    QString abaDaLista, abaDoResumo;
    QStringList colunasDoResumo;
    // A colour of an open title's row.
    QColor corDoTituloEmAberto;
    // The header's filters and their labels.
    QList<LugarNaGrade> cabecalho;
    // The totals at the left of the bar: their labels and controls.
    QList<std::pair<QString, const char *>> totais;
    // The order Tab and Enter go through the filters, by object name.
    QList<const char *> ordemDoFoco;
};

} // namespace vx::finance::forms
